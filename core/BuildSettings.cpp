/*
 * Looks a setting up in the current host first and then in a JSON object loaded once at
 * construction. Loading problems are logged and leave an empty object, so lookups need no error
 * path of their own.
 */
#include "core/BuildSettings.h"

#include <fstream>
#include <sstream>

#include "core/App.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "host/Host.h"

namespace core {
namespace {

nlohmann::json readDefaults(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::logLine("settings: no defaults file at %s", path.c_str());
        return nlohmann::json::object();
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions off, a syntax error yields a discarded value, which is not an object, so the
    // one check below covers broken text and a wrong top-level type alike.
    auto parsed = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (!parsed.is_object()) {
        engine::logLine("settings: defaults file %s is not a JSON object", path.c_str());
        return nlohmann::json::object();
    }
    return parsed;
}

}  // namespace

BuildSettings::BuildSettings() : defaults_(readDefaults(defaultsPath())) {}

BuildSettings::BuildSettings(nlohmann::json defaults) : defaults_(std::move(defaults)) {
    if (!defaults_.is_object()) defaults_ = nlohmann::json::object();
}

BuildSettings& BuildSettings::get() { return App::get().lazy<BuildSettings>(); }

std::string BuildSettings::defaultsPath() {
    // The app's own resource folder only: files on the search path can be
    // replaced by downloads, and settings name the hosts the client talks to.
    std::string root = engine::FileUtils::getInstance().getDefaultResourceRootPath();
    if (!root.empty() && root.back() != '/') root += '/';
    return root + "config/settings.json";
}

std::optional<std::string> BuildSettings::find(const std::string& key) const {
    if (host::hasCurrent()) {
        // An empty text from the host still counts as an answer and hides the default.
        if (auto fromHost = host::current().setting(key)) return fromHost;
    }
    auto found = defaults_.find(key);
    // A default that is not a JSON string counts as absent: 80 gives nullopt, "80" in quotes is
    // returned.
    if (found == defaults_.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Absent and empty look the same here; a caller that must tell them apart needs find().
std::string BuildSettings::value(const std::string& key) const { return find(key).value_or(""); }

}  // namespace core
