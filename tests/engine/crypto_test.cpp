// Digests, encodings and ciphers against fixed vectors (the cipher vectors
// were made once with the openssl command line tool).
#include "engine/Crypto.h"

#include <gtest/gtest.h>

#include <set>

namespace crypto = engine::crypto;
using crypto::BlockMode;

namespace {

// Checks the crypto functions in two ways: fixed inputs must give known outputs, and random or
// sealed data must survive a round trip. Decoders and ciphers return an optional, so the cases
// tell a refusal (no value) from a valid empty result. The block cipher vectors run through one
// parameterized fixture that picks AES or DES per vector, while the GCM cases share a fixture that
// holds a random key.
const std::string kFox = "The quick brown fox jumps over the lazy dog";

// A mistyped vector makes value() throw, which fails the test instead of letting it go on with
// wrong bytes.
std::string unhex(std::string_view hex) { return crypto::hexDecode(hex).value(); }

TEST(CryptoDigest, KnownVectors) {
    EXPECT_EQ(crypto::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(crypto::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(crypto::sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(crypto::sha256Hex(kFox),
              "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592");
}

TEST(CryptoHex, RoundTripAndBadInput) {
    // The explicit length is needed: the literal starts with a zero byte and would otherwise give
    // an empty string.
    const std::string bytes("\x00\x7f\x80\xff", 4);
    EXPECT_EQ(crypto::hexEncode(bytes), "007f80ff");
    EXPECT_EQ(crypto::hexDecode("007F80ff"), bytes);
    EXPECT_FALSE(crypto::hexDecode("abc"));
    EXPECT_FALSE(crypto::hexDecode("zz"));
}

TEST(CryptoBase64, KnownVectorsRoundTrip) {
    // RFC 4648 section 10.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    // For "f", the bits 01100110 split into 011001 (25, Z) and 10 padded to 100000 (32, g); two =
    // signs fill the group.
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(crypto::base64Encode(plain), encoded);
        // Comparing the optional with the text also covers the empty case: "" must decode to an
        // empty string, not to no value.
        EXPECT_EQ(crypto::base64Decode(encoded), plain) << encoded;
    }
    // Binary data longer than one internal chunk survives the trip.
    std::string big = crypto::randomBytes(200000);
    EXPECT_EQ(crypto::base64Decode(crypto::base64Encode(big)), big);
}

TEST(CryptoBase64, StrictDecodeRejectsBadInput) {
    // In "Zh==" the h is 33, binary 100001, and only its top two bits belong to the byte, so the
    // low 1 is a stray bit. In "Zm9=" the 9 is 61, binary 111101, whose low two bits must be zero.
    const char* bad[] = {
        "Zg",        // not a multiple of 4
        "Zg=",       // short padding
        "Z===",      // too much padding
        "Zm9v\n",    // white space
        " Zm9v",     // leading space
        "Zm=v",      // padding in the middle
        "Zm9v====",  // a group of padding only
        "Zh==",      // unused bits set (canonical form is Zg==)
        "Zm9=",      // unused bits set (canonical form is Zm8=)
        "Zm9*",      // not in the alphabet
        "Zm9v-_==",  // URL-safe alphabet is not accepted
    };
    for (const char* text : bad) EXPECT_FALSE(crypto::base64Decode(text)) << text;
}

TEST(CryptoUrlEncode, UnreservedKeptOthersEscaped) {
    EXPECT_EQ(crypto::urlEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(crypto::urlEncode("a b&c=d/e+f"), "a%20b%26c%3Dd%2Fe%2Bf");
    // With the flag set a space becomes +, so a literal + has to be escaped to stay distinct.
    EXPECT_EQ(crypto::urlEncode("a b+c", true), "a+b%2Bc");
    EXPECT_EQ(crypto::urlEncode("中"), "%E4%B8%AD");
    EXPECT_EQ(crypto::urlEncode(std::string("\0", 1)), "%00");
}

TEST(CryptoRandom, SizedAndNotRepeating) {
    EXPECT_EQ(crypto::randomBytes(0), "");
    std::set<std::string> seen;
    for (int i = 0; i < 32; ++i) seen.insert(crypto::randomBytes(16));
    EXPECT_EQ(seen.size(), 32u);
}

// Key, IV and cipher text are in hex, the plain text is raw. ECB takes no IV, so ivHex is empty
// there.
struct CipherVector {
    const char* name;
    bool des;
    BlockMode mode;
    const char* keyHex;
    const char* ivHex;
    std::string plain;
    const char* cipherHex;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CipherVector. Without it a failure would print the struct as raw bytes.
void PrintTo(const CipherVector& c, std::ostream* os) { *os << c.name; }

class CryptoCipherVector : public ::testing::TestWithParam<CipherVector> {
  protected:
    std::optional<std::string> encrypt(const CipherVector& v, std::string_view plain) {
        auto key = unhex(v.keyHex);
        auto iv = unhex(v.ivHex);
        return v.des ? crypto::desEncrypt(v.mode, key, iv, plain)
                     : crypto::aesEncrypt(v.mode, key, iv, plain);
    }
    std::optional<std::string> decrypt(const CipherVector& v, std::string_view data) {
        auto key = unhex(v.keyHex);
        auto iv = unhex(v.ivHex);
        return v.des ? crypto::desDecrypt(v.mode, key, iv, data)
                     : crypto::aesDecrypt(v.mode, key, iv, data);
    }
};

TEST_P(CryptoCipherVector, MatchesOpensslToolAndRoundTrips) {
    const CipherVector& v = GetParam();
    auto sealed = encrypt(v, v.plain);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(crypto::hexEncode(*sealed), v.cipherHex);
    // Decrypts the fixed vector rather than the output above, so an error shared by both
    // directions cannot cancel out.
    EXPECT_EQ(decrypt(v, unhex(v.cipherHex)), v.plain);
}

TEST_P(CryptoCipherVector, TruncatedCipherTextFails) {
    const CipherVector& v = GetParam();
    std::string data = unhex(v.cipherHex);
    // Padding makes even an empty text one full block, so there is a byte to remove. What is left,
    // such as 47 of 48 bytes, is no whole number of blocks.
    data.pop_back();
    EXPECT_FALSE(decrypt(v, data));
}

// The last argument turns each vector's name into a test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Vectors, CryptoCipherVector,
    ::testing::Values(
        CipherVector{"Aes128Ecb", false, BlockMode::Ecb, "000102030405060708090a0b0c0d0e0f", "",
                     kFox,
                     "f7021c01de43c8147cd2477a7eba55b3698dc29f6db0d5eda4eec682b3393abb021cf4d15412"
                     "037af882263fd186b880"},
        CipherVector{"Aes128EcbEmpty", false, BlockMode::Ecb, "000102030405060708090a0b0c0d0e0f",
                     "", "", "954f64f2e4e86e9eee82d20216684899"},
        CipherVector{"Aes256Cbc", false, BlockMode::Cbc,
                     "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                     "0f0e0d0c0b0a09080706050403020100", kFox,
                     "925c81ee81fae7d66040fade898963245afeab7af7697a0762fe3f72ebfe8a357f559f086177"
                     "f447d1b11bd60d670c35"},
        CipherVector{"DesEcb", true, BlockMode::Ecb, "3132333435363738", "", kFox,
                     "5e8933868425605186ed97d336a76faf440632c145db8a12679bfebec3c33653c0f866c9da97"
                     "8063ab3adbddb377e315"},
        CipherVector{"DesCbc", true, BlockMode::Cbc, "3132333435363738", "0102030405060708", kFox,
                     "a33b93fefcebd25091b12d07bcbe2ad310fb2181057f396c4a0ee0ecf1f626e3b34dfd3ce981"
                     "d3761a3f7a95c90c65ae"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CryptoCipher, WrongKeyOrIvSizeFails) {
    const std::string key16(16, 'k');
    EXPECT_FALSE(crypto::aesEncrypt(BlockMode::Ecb, std::string(15, 'k'), "", "x"));
    EXPECT_FALSE(crypto::aesEncrypt(BlockMode::Cbc, key16, std::string(8, 'i'), "x"));
    EXPECT_FALSE(crypto::desEncrypt(BlockMode::Ecb, std::string(16, 'k'), "", "x"));
    EXPECT_FALSE(crypto::desEncrypt(BlockMode::Cbc, "12345678", "", "x"));
    // A wrong key almost always breaks the padding check.
    auto sealed = crypto::aesEncrypt(BlockMode::Ecb, key16, "", kFox);
    ASSERT_TRUE(sealed);
    auto opened = crypto::aesDecrypt(BlockMode::Ecb, std::string(16, 'x'), "", *sealed);
    // Wrong-key output can end in valid padding by chance, roughly once in 256 keys. Comparing
    // with the text accepts both no value and garbage.
    EXPECT_NE(opened, kFox);
}

class CryptoGcm : public ::testing::Test {
  protected:
    const std::string key = crypto::randomBytes(crypto::kGcmKeySize);
};

TEST_F(CryptoGcm, SealOpenRoundTripWithFreshNonce) {
    auto a = crypto::aesGcmSeal(key, kFox, "ctx");
    auto b = crypto::aesGcmSeal(key, kFox, "ctx");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), crypto::kGcmNonceSize + crypto::kGcmTagSize + kFox.size());
    // The nonce leads the sealed data. GCM must not reuse one under the same key, so equal inputs
    // still have to give different nonces.
    EXPECT_NE(a->substr(0, crypto::kGcmNonceSize), b->substr(0, crypto::kGcmNonceSize));
    EXPECT_EQ(a->find(kFox), std::string::npos);
    EXPECT_EQ(crypto::aesGcmOpen(key, *a, "ctx"), kFox);
    EXPECT_EQ(crypto::aesGcmOpen(key, *crypto::aesGcmSeal(key, ""), ""), "");
}

TEST_F(CryptoGcm, AnyChangeFailsToOpen) {
    const std::string sealed = crypto::aesGcmSeal(key, kFox, "ctx").value();
    // Flips the lowest bit of each byte in turn, which covers the nonce, the encrypted text and
    // the tag.
    for (size_t i = 0; i < sealed.size(); ++i) {
        std::string bad = sealed;
        bad[i] = static_cast<char>(bad[i] ^ 0x01);
        EXPECT_FALSE(crypto::aesGcmOpen(key, bad, "ctx")) << "byte " << i;
    }
    EXPECT_FALSE(crypto::aesGcmOpen(key, sealed.substr(0, sealed.size() - 1), "ctx"));
    EXPECT_FALSE(crypto::aesGcmOpen(key, sealed.substr(0, 27), "ctx"));
    // The context is not stored in the sealed data, but it is authenticated, so opening needs the
    // same one.
    EXPECT_FALSE(crypto::aesGcmOpen(key, sealed, "other"));
    EXPECT_FALSE(crypto::aesGcmOpen(crypto::randomBytes(32), sealed, "ctx"));
    EXPECT_FALSE(crypto::aesGcmSeal(std::string(16, 'k'), kFox));
}

}  // namespace
