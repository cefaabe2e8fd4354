#pragma once
// The host's DES cipher for the bodies of phone web-API posts. On Windows
// the core asks the host's MsgManger directly (getDesStr, under the host's
// own key); on phones the cipher is one of the `help` bridge's wrappers,
// which sits above the core, so the bridge fills these hooks when it is
// created. An unset hook is a host without that cipher.
#include <functional>
#include <optional>
#include <string>

#include "host/BridgeValue.h"

namespace core {

struct WebApiCipher {
    // The build setting that holds the body key handed to the phone hosts.
    static constexpr const char* kBodyKeySetting = "phone_api_body_key";

    // Android: EncryptByDES of `help` with the text and the body key.
    std::function<host::BridgeValue(const std::string& text, const std::string& key)> EncryptByDES;
    // iOS: encryptUseDES of `help` with "kAuthKey" (the body key) and "kPlainText".
    std::function<host::BridgeValue(const host::BridgeDict& dict)> encryptUseDES;

    // The running App's hooks, created on first use.
    static WebApiCipher& get();

    // The cipher text of the body on the current platform; nothing when the
    // platform has no cipher or the host gave none back.
    std::optional<std::string> encipher(const std::string& plain) const;
};

}  // namespace core
