#include "core/RequiredSetting.h"

#include "core/BuildSettings.h"

namespace core {

MissingSetting::MissingSetting(const std::string& key)
    : std::runtime_error("the build setting \"" + key + "\" is missing"), key_(key) {}

std::string requiredSetting(const std::string& key) {
    std::string value = BuildSettings::get().value(key);
    if (value.empty()) throw MissingSetting(key);
    return value;
}

}  // namespace core
