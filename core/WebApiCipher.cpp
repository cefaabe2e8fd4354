#include "core/WebApiCipher.h"

#include "core/App.h"
#include "core/RequiredSetting.h"
#include "host/Host.h"

namespace core {
namespace {

// An empty answer is no cipher text: posting it would send an empty body.
std::optional<std::string> cipherText(const host::BridgeValue& answer) {
    auto text = answer.asString();
    if (!text || text->empty()) return std::nullopt;
    return text;
}

}  // namespace

WebApiCipher& WebApiCipher::get() { return App::get().lazy<WebApiCipher>(); }

std::optional<std::string> WebApiCipher::encipher(const std::string& plain) const {
    const Globals& g = App::get().globals();
    if (g.isAndroid()) {
        if (!EncryptByDES) return std::nullopt;
        return cipherText(EncryptByDES(plain, requiredSetting(kBodyKeySetting)));
    }
    if (g.isIOS()) {
        if (!encryptUseDES) return std::nullopt;
        host::BridgeDict dict{{"kAuthKey", requiredSetting(kBodyKeySetting)},
                              {"kPlainText", plain}};
        return cipherText(encryptUseDES(dict));
    }
    if (g.isWindows()) {
        auto text = host::current().getDesStr(plain);
        if (!text || text->empty()) return std::nullopt;
        return text;
    }
    return std::nullopt;
}

}  // namespace core
