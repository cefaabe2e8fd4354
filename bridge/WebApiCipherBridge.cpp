#include "bridge/WebApiCipherBridge.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/WebApiCipher.h"

namespace bridge {

void offerWebApiCipher(core::App& app) {
    auto& cipher = app.lazy<core::WebApiCipher>();
    cipher.EncryptByDES = [](const std::string& text, const std::string& key) {
        return help::getInstance().EncryptByDES(text, key);
    };
    cipher.encryptUseDES = [](const host::BridgeDict& dict) {
        return help::getInstance().encryptUseDES(dict);
    };
}

}  // namespace bridge
