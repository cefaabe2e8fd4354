#pragma once
// The desktop host's ciphers, over OpenSSL (engine/Crypto.h):
// - DES-CBC of a web request body and of the pay-page query, under keys
//   and initialisation vectors of the settings (8 bytes each); the cipher
//   text is Base64;
// - AES-CBC of AesTool under the caller's key (16, 24 or 32 bytes) and the
//   initialisation vector of the settings (16 bytes); the cipher text is
//   Base64.
// Keys are read from the settings at each call and never logged.
#include <functional>
#include <optional>
#include <string>

namespace host {

class DesktopCipher {
  public:
    using Setting = std::function<std::optional<std::string>(const std::string& key)>;

    // Setting names.
    static constexpr const char* kDesKey = "desktop_des_key";
    static constexpr const char* kDesIv = "desktop_des_iv";
    static constexpr const char* kDesWebKey = "desktop_des_web_key";
    static constexpr const char* kDesWebIv = "desktop_des_web_iv";
    static constexpr const char* kAesIv = "desktop_aes_iv";

    explicit DesktopCipher(Setting setting);

    // Nothing when a key is missing or of the wrong size.
    std::optional<std::string> desBody(const std::string& text) const;
    std::optional<std::string> desWeb(const std::string& text) const;
    // The empty text on any failure, as AesTool answers.
    std::string aesEncrypt(const std::string& text, const std::string& key) const;
    std::string aesDecrypt(const std::string& cipherText, const std::string& key) const;

  private:
    std::optional<std::string> des(const std::string& text, const char* keyName,
                                   const char* ivName) const;
    std::optional<std::string> required(const char* name) const;

    Setting setting_;
};

}  // namespace host
