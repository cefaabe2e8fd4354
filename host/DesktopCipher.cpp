/*
 * Encrypts and decrypts text with settings looked up by name. Encryption runs from lookup through
 * the cipher to Base64, and decryption undoes the Base64 first. DES takes its key and iv from the
 * settings, while AES takes only the iv there. A failed step is logged and ends the call without a
 * result.
 */
#include "host/DesktopCipher.h"

#include "engine/Crypto.h"
#include "engine/Log.h"

namespace host {

using engine::crypto::BlockMode;

DesktopCipher::DesktopCipher(Setting setting) : setting_(std::move(setting)) {}

std::optional<std::string> DesktopCipher::required(const char* name) const {
    // An empty function would throw when called; the test makes each setting count as missing
    // instead.
    auto value = setting_ ? setting_(name) : std::nullopt;
    // Only the name of a missing setting is logged, never a value.
    if (!value || value->empty()) engine::logLine("desktop host: setting %s is not set", name);
    return value && !value->empty() ? value : std::nullopt;
}

std::optional<std::string> DesktopCipher::des(const std::string& text, const char* keyName,
                                              const char* ivName) const {
    // Both are looked up before either is tested, so one call logs both names when both are
    // missing.
    const auto key = required(keyName);
    const auto iv = required(ivName);
    if (!key || !iv) return std::nullopt;
    auto cipher = engine::crypto::desEncrypt(BlockMode::Cbc, *key, *iv, text);
    if (!cipher) {
        engine::logLine("desktop host: DES failed (key %s and iv %s must be 8 bytes)", keyName,
                        ivName);
        return std::nullopt;
    }
    // Cipher bytes can hold any value, zero included; Base64 turns them into printable text.
    return engine::crypto::base64Encode(*cipher);
}

std::optional<std::string> DesktopCipher::desBody(const std::string& text) const {
    return des(text, kDesKey, kDesIv);
}

std::optional<std::string> DesktopCipher::desWeb(const std::string& text) const {
    return des(text, kDesWebKey, kDesWebIv);
}

std::string DesktopCipher::aesEncrypt(const std::string& text, const std::string& key) const {
    const auto iv = required(kAesIv);
    if (!iv) return "";
    auto cipher = engine::crypto::aesEncrypt(BlockMode::Cbc, key, *iv, text);
    if (!cipher) {
        engine::logText("desktop host: AES encryption failed (key or iv of the wrong size)");
        return "";
    }
    return engine::crypto::base64Encode(*cipher);
}

std::string DesktopCipher::aesDecrypt(const std::string& cipherText, const std::string& key) const {
    const auto iv = required(kAesIv);
    if (!iv) return "";
    const auto raw = engine::crypto::base64Decode(cipherText);
    // Text that does not decode skips the cipher and shares the failure path below.
    auto plain = raw ? engine::crypto::aesDecrypt(BlockMode::Cbc, key, *iv, *raw) : std::nullopt;
    if (!plain) {
        engine::logText("desktop host: AES decryption failed");
        return "";
    }
    return *plain;
}

}  // namespace host
