#pragma once
// The desktop host's settings: keys, secrets and deployment values. A value
// comes from the environment variable HALL_SETTING_<KEY> (the key in capital
// letters, every character other than a letter or digit as "_") when that is
// set, else from the settings of the host's config file. A deployment thus
// gives its own keys without editing shipped files.
// Values are never logged.
#include <map>
#include <optional>
#include <string>

namespace host {

class DesktopSettings {
  public:
    DesktopSettings() = default;
    explicit DesktopSettings(std::map<std::string, std::string> fromFile);

    std::optional<std::string> find(const std::string& key) const;

    // The environment variable that overrides `key`.
    static std::string environmentName(const std::string& key);

  private:
    std::map<std::string, std::string> fromFile_;
};

}  // namespace host
