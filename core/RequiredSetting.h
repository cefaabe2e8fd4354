#pragma once
// Build settings without which a web request cannot be made (signing keys,
// cipher keys, app secrets). A missing one is a fault of the deployment, so
// asking for it throws with the setting's name (never its value); the error
// boundary reports it like any other script error.
#include <stdexcept>
#include <string>

namespace core {

class MissingSetting : public std::runtime_error {
  public:
    explicit MissingSetting(const std::string& key);
    const std::string& key() const { return key_; }

  private:
    std::string key_;
};

// The value of the build setting; throws MissingSetting when it is absent or empty.
std::string requiredSetting(const std::string& key);

}  // namespace core
