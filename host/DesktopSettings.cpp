/*
 * Looks a setting up in the process environment first and in the map given at construction second,
 * reading the environment afresh on each lookup.
 */
#include "host/DesktopSettings.h"

#include <cctype>
#include <cstdlib>

namespace host {

DesktopSettings::DesktopSettings(std::map<std::string, std::string> fromFile)
    : fromFile_(std::move(fromFile)) {}

std::string DesktopSettings::environmentName(const std::string& key) {
    std::string name = "HALL_SETTING_";
    for (unsigned char c : key) name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    return name;
}

std::optional<std::string> DesktopSettings::find(const std::string& key) const {
    // A variable that is set but empty still wins, since getenv returns null only for an unset
    // name.
    if (const char* env = std::getenv(environmentName(key).c_str())) return std::string(env);
    auto it = fromFile_.find(key);
    if (it == fromFile_.end()) return std::nullopt;
    return it->second;
}

}  // namespace host
