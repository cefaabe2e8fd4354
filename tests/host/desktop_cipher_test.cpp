// DES and AES of the desktop host: cipher texts that OpenSSL deciphers back
// under the keys of the settings, nothing (never a weak fallback) when a key
// is missing or of the wrong size, and no key in the log.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Crypto.h"
#include "host/DesktopCipher.h"
#include "host/DesktopHost.h"
#include "tests/host/desktop_fixture.h"

namespace {

using engine::crypto::BlockMode;
using host::DesktopCipher;
using host::DesktopHost;

// Settings under which every cipher of the desktop host works, and the base the tests spoil one
// entry at a time. DES takes keys and ivs of 8 bytes and the AES iv has 16; the AES key is not
// among them, because the caller passes it. All values differ, so a mixed-up key or iv shows as a
// wrong text. The tests build a DesktopHost through withSettings(), encrypt with it and decrypt
// with engine::crypto directly, or expect nothing back when a key or iv is unusable.
const std::map<std::string, std::string> kSettings = {
    {DesktopCipher::kDesKey, "Body-Key"},        {DesktopCipher::kDesIv, "Body--Iv"},
    {DesktopCipher::kDesWebKey, "Web--Key"},     {DesktopCipher::kDesWebIv, "Web---Iv"},
    {DesktopCipher::kAesIv, "0123456789abcdef"},
};

host::DesktopHostConfig withSettings(std::map<std::string, std::string> settings) {
    host::DesktopHostConfig config;
    config.settings = std::move(settings);
    return config;
}

TEST(DesktopCipher, DesUsesTheKeyOfEachPurpose) {
    DesktopHost desktop(withSettings(kSettings));
    struct Case {
        const char* name;
        std::function<std::optional<std::string>(const std::string&)> cipher;
        const char* key;
        const char* iv;
    };
    // Pairs each call with the key and iv it must use; a host that swapped the two purposes would
    // fail both rows.
    const Case cases[] = {
        {"body", [&](const std::string& t) { return desktop.getDesStr(t); }, "Body-Key",
         "Body--Iv"},
        {"pay page", [&](const std::string& t) { return desktop.getDesWebStr(t); }, "Web--Key",
         "Web---Iv"},
    };
    // As UTF-8 this is 33 bytes, 27 plain characters and two of three bytes each. That is no
    // multiple of the 8-byte DES block, so padding is covered as well.
    const std::string text = "userid=1&password=abc&sign=中文";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cipher = c.cipher(text);
        ASSERT_TRUE(cipher);
        // The cipher text is handed out as base64 and has to be decoded before it can be
        // decrypted.
        auto raw = engine::crypto::base64Decode(*cipher);
        ASSERT_TRUE(raw);
        EXPECT_EQ(engine::crypto::desDecrypt(BlockMode::Cbc, c.key, c.iv, *raw), text);
    }
}

TEST(DesktopCipher, DesWithoutAUsableKeyGivesNothing) {
    struct Case {
        const char* name;
        const char* setting;
        std::optional<std::string> value;  // nothing: the setting is left out
    };
    // Each row spoils one setting and leaves the rest usable. The wrong sizes lie just beside the
    // right one: 7 bytes and 9 bytes against the 8 that DES needs.
    const Case cases[] = {
        {"no key", DesktopCipher::kDesKey, std::nullopt},
        {"empty key", DesktopCipher::kDesKey, ""},
        {"short key", DesktopCipher::kDesKey, "7-bytes"},
        {"long iv", DesktopCipher::kDesIv, "nine-byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the host, so messages logged while the host is built are searched too.
        testkit::LogCapture logs;
        auto settings = kSettings;
        // Erased first and written back only if the row has a value, which keeps "left out" apart
        // from "present but empty".
        settings.erase(c.setting);
        if (c.value) settings[c.setting] = *c.value;
        DesktopHost desktop(withSettings(settings));
        EXPECT_EQ(desktop.getDesStr("a=1"), std::nullopt);
        // A missing or empty value leaves nothing to look for in the log.
        if (c.value && !c.value->empty()) {
            EXPECT_FALSE(logs.contains(*c.value));
        }
    }
}

TEST(DesktopCipher, AesRoundTripsUnderTheCallersKey) {
    DesktopHost desktop(withSettings(kSettings));
    // Exactly 16 characters, one full AES block, and shaped like base64 itself: decryption must
    // return it as it stands and not decode it a second time.
    const std::string text = "eyJhcHBJZCI6MX0=";
    // The three key lengths AES defines, in bytes.
    for (size_t size : {16, 24, 32}) {
        const std::string key(size, 'k');
        const std::string cipher = desktop.EncryptionAES(text, key);
        ASSERT_NE(cipher, "") << size;
        EXPECT_EQ(desktop.DecryptionAES(cipher, key), text) << size;
        auto raw = engine::crypto::base64Decode(cipher);
        ASSERT_TRUE(raw) << size;
        // Decrypting with the iv written out shows that the host used the one from its settings;
        // the round trip above would also pass with another iv used both ways.
        EXPECT_EQ(engine::crypto::aesDecrypt(BlockMode::Cbc, key, "0123456789abcdef", *raw), text);
    }
}

TEST(DesktopCipher, AesFailuresGiveTheEmptyText) {
    testkit::LogCapture logs;
    DesktopHost desktop(withSettings(kSettings));
    const std::string key(16, 'k');
    // Nine bytes is none of the AES key lengths, and the key must not turn up in the log either.
    EXPECT_EQ(desktop.EncryptionAES("x", "short-key"), "");
    EXPECT_EQ(desktop.DecryptionAES("not base64!", key), "");
    // Valid base64 this time, but the 5 bytes inside do not fill a 16-byte block.
    EXPECT_EQ(desktop.DecryptionAES(engine::crypto::base64Encode("12345"), key), "");
    EXPECT_FALSE(logs.contains("short-key"));

    // Key and text are both usable here, so the missing iv alone has to stop the encryption.
    auto noIv = kSettings;
    noIv.erase(DesktopCipher::kAesIv);
    DesktopHost withoutIv(withSettings(noIv));
    EXPECT_EQ(withoutIv.EncryptionAES("x", key), "");
}

}  // namespace
