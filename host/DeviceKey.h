#pragma once
// The device key of this install: the key the client's store seals its
// protected values (saved passwords, tokens) under. A desktop has no key
// store of the system to ask, so the key is made once per install, 32
// random bytes in a file of the user's configuration folder, readable by
// the user alone. It lives outside the client's writable folder, so a copy
// of that folder does not carry the key that opens it.
//
// A key given by the environment (HALL_SETTING_<KEY>) or by the host's
// config file wins; the file is only read or made when neither gives one.
#include <cstddef>
#include <optional>
#include <string>

#include "host/DesktopHostConfig.h"

namespace host {

class DeviceKey {
  public:
    static constexpr std::size_t kKeyBytes = 32;

    // $XDG_CONFIG_HOME/gamehall/store.key, else ~/.config/gamehall/store.key
    // ($HOME); "" when neither variable is set.
    static std::string defaultPath();

    // The key kept in the file at `path`, as 64 lower-case hexadecimal
    // digits. A missing file is made first (its folder too): 32 random
    // bytes, mode 0600, written to a temporary file and linked into place,
    // so a reader never sees half a key and two clients starting together
    // end up with the same key. Nothing (with a log line that never holds
    // the key) when the file cannot be read or made, or holds no key; a file
    // that holds no key is left as it is.
    static std::optional<std::string> loadOrCreate(const std::string& path);

    // Hands the key out as the setting `settingKey` of `config` unless the
    // environment or the config give that setting already. False when no
    // key could be had.
    static bool provide(DesktopHostConfig& config, const std::string& settingKey,
                        const std::string& path = defaultPath());
};

}  // namespace host
