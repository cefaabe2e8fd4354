#pragma once
// The settings of the build: web hosts, app secrets and other values that a
// deployment supplies. A value comes from the host's settings when the host
// has it, else from the defaults file shipped with the client
// (config/settings.json in the app's resource folder, never a downloaded
// copy), read once when the settings are first used.
// Values here are never logged.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace core {

class BuildSettings {
  public:
    // Reads the defaults file (a missing or broken file gives no defaults).
    BuildSettings();
    // Defaults given directly, as a JSON object of texts.
    explicit BuildSettings(nlohmann::json defaults);

    // The running App's settings.
    static BuildSettings& get();
    // Where the defaults file is looked for.
    static std::string defaultsPath();

    std::optional<std::string> find(const std::string& key) const;
    // find(), or the empty text.
    std::string value(const std::string& key) const;

  private:
    nlohmann::json defaults_;
};

}  // namespace core
