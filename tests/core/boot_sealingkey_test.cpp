// The device key from the host seals protected values; without one they are
// not stored at all.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/SealingKey.h"
#include "engine/UserDefault.h"
#include "tests/support/app/AppFixture.h"

namespace {

class SealingKeyTest : public testkit::AppFixture {};

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SealingKeyTest, BootSealsProtectedValuesWithTheHostKey) {
    boot();
    auto& store = engine::UserDefault::getInstance();
    store.setSealedStringForKey("Password", "secret-pass-123");
    // The store has to be written out before its file is read below.
    store.flush();
    // Reading the value back shows that it was stored, so its absence from the file means it was
    // sealed rather than dropped.
    EXPECT_EQ(store.getSealedStringForKey("Password", ""), "secret-pass-123");
    EXPECT_EQ(fileBytes(store.databasePath()).find("secret-pass-123"), std::string::npos);
}

TEST_F(SealingKeyTest, MissingOrMalformedKeyStoresNothingProtected) {
    // The last key has 64 characters but starts with two that are not hex digits, so a check of
    // the length alone would accept it.
    for (const char* key :
         {"", "abcd", "zz112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"}) {
        // Each pass needs a new store, or a key installed earlier could still be in use.
        engine::UserDefault::destroyInstance();
        script().settings[core::kSealingKeySetting] = key;
        EXPECT_FALSE(core::installSealingKey(host())) << key;
        auto& store = engine::UserDefault::getInstance();
        store.setSealedStringForKey("Password", "secret-pass-123");
        // Getting the default back shows that the set was refused.
        EXPECT_EQ(store.getSealedStringForKey("Password", "none"), "none") << key;
    }
    // The log may report a bad key but must not quote it.
    for (const std::string& line : logLines()) EXPECT_EQ(line.find("zz1122"), std::string::npos);
}

}  // namespace
