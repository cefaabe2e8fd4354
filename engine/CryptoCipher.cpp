// Block ciphers and the sealing cipher (engine/Crypto.h).
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>

#include "engine/Crypto.h"
#include "engine/Log.h"

namespace engine::crypto {
namespace {

// These deleters let the functions below return early at any step without leaking a fetched cipher
// or a context.
struct CipherFree {
    void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER, CipherFree>;
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// DES lives in OpenSSL 3's legacy provider. It is loaded into a library
// context of our own so that the process-wide default context (and with it
// every other user of OpenSSL in the process) keeps its usual algorithm set.
class LegacyContext {
  public:
    // Built on the first DES call. A failed load is not retried: it is logged once and DES stays
    // off for the life of the process.
    static LegacyContext& instance() {
        static LegacyContext ctx;
        return ctx;
    }
    // Null here means that DES is unavailable. Callers must stop on it and not pass it on, because
    // OpenSSL reads a null library context as the default one.
    OSSL_LIB_CTX* get() const { return legacy_ ? ctx_ : nullptr; }
    ~LegacyContext() {
        // The provider belongs to the context, so it is unloaded before the context is freed.
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        if (ctx_) OSSL_LIB_CTX_free(ctx_);
    }

  private:
    LegacyContext() {
        ctx_ = OSSL_LIB_CTX_new();
        if (ctx_) legacy_ = OSSL_PROVIDER_load(ctx_, "legacy");
        if (!legacy_) logText("crypto: the OpenSSL legacy provider is not available, DES is off");
    }
    OSSL_LIB_CTX* ctx_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
};

// The name is chosen by key length in bytes, so 32 gives AES-256. Other lengths give null, which
// runBlockCipher turns into nullopt.
const char* aesName(BlockMode mode, size_t keySize) {
    const bool ecb = mode == BlockMode::Ecb;
    switch (keySize) {
        case 16:
            return ecb ? "AES-128-ECB" : "AES-128-CBC";
        case 24:
            return ecb ? "AES-192-ECB" : "AES-192-CBC";
        case 32:
            return ecb ? "AES-256-ECB" : "AES-256-CBC";
        default:
            return nullptr;
    }
}

// One pass of a padded block cipher. Key and iv sizes are checked against
// the cipher so that a short key is never silently read past its end.
std::optional<std::string> runBlockCipher(OSSL_LIB_CTX* lib, const char* name, BlockMode mode,
                                          std::string_view key, std::string_view iv,
                                          std::string_view data, bool encrypt) {
    if (!name) return std::nullopt;
    // With a null lib the cipher comes from the default context, as for AES; DES passes the
    // private one.
    CipherPtr cipher(EVP_CIPHER_fetch(lib, name, nullptr));
    if (!cipher) return std::nullopt;
    if (key.size() != static_cast<size_t>(EVP_CIPHER_get_key_length(cipher.get()))) {
        return std::nullopt;
    }
    if (mode == BlockMode::Cbc &&
        iv.size() != static_cast<size_t>(EVP_CIPHER_get_iv_length(cipher.get()))) {
        return std::nullopt;
    }
    ContextPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    // ECB has no iv, so whatever the caller gave is dropped here instead of being checked.
    const auto* v =
        mode == BlockMode::Cbc ? reinterpret_cast<const unsigned char*>(iv.data()) : nullptr;
    if (EVP_CipherInit_ex2(ctx.get(), cipher.get(), k, v, encrypt ? 1 : 0, nullptr) != 1) {
        return std::nullopt;
    }
    const int block = EVP_CIPHER_get_block_size(cipher.get());
    // Padding adds between 1 byte and a whole block, so one spare block is enough. Encrypting 20
    // bytes with AES reserves 36: the update writes 16, the final call writes 16, and the result
    // is cut to 32.
    std::string out(data.size() + static_cast<size_t>(block), '\0');
    int n1 = 0;
    int n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(data.data()),
                         static_cast<int>(data.size())) != 1) {
        return std::nullopt;
    }
    // Encryption writes the last padded block here, so empty data still gives one full block.
    // Decryption checks the padding here, and fails on data that is empty or not a whole number of
    // blocks.
    if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

CipherPtr fetchGcm() { return CipherPtr(EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr)); }

}  // namespace

std::optional<std::string> aesEncrypt(BlockMode mode, std::string_view key, std::string_view iv,
                                      std::string_view data) {
    return runBlockCipher(nullptr, aesName(mode, key.size()), mode, key, iv, data, true);
}

std::optional<std::string> aesDecrypt(BlockMode mode, std::string_view key, std::string_view iv,
                                      std::string_view data) {
    return runBlockCipher(nullptr, aesName(mode, key.size()), mode, key, iv, data, false);
}

std::optional<std::string> desEncrypt(BlockMode mode, std::string_view key, std::string_view iv,
                                      std::string_view data) {
    OSSL_LIB_CTX* lib = LegacyContext::instance().get();
    if (!lib) return std::nullopt;
    return runBlockCipher(lib, mode == BlockMode::Ecb ? "DES-ECB" : "DES-CBC", mode, key, iv, data,
                          true);
}

std::optional<std::string> desDecrypt(BlockMode mode, std::string_view key, std::string_view iv,
                                      std::string_view data) {
    OSSL_LIB_CTX* lib = LegacyContext::instance().get();
    if (!lib) return std::nullopt;
    return runBlockCipher(lib, mode == BlockMode::Ecb ? "DES-ECB" : "DES-CBC", mode, key, iv, data,
                          false);
}

// Unlike its other failures, which return nullopt, a failing random source makes this throw,
// through randomBytes.
std::optional<std::string> aesGcmSeal(std::string_view key, std::string_view plaintext,
                                      std::string_view aad) {
    if (key.size() != kGcmKeySize) return std::nullopt;
    CipherPtr cipher = fetchGcm();
    ContextPtr ctx(EVP_CIPHER_CTX_new());
    if (!cipher || !ctx) return std::nullopt;
    // Drawn anew for each call, so sealing the same text twice gives different results. GCM must
    // not see one nonce twice under the same key.
    const std::string nonce = randomBytes(kGcmNonceSize);
    if (EVP_EncryptInit_ex2(ctx.get(), cipher.get(),
                            reinterpret_cast<const unsigned char*>(key.data()),
                            reinterpret_cast<const unsigned char*>(nonce.data()), nullptr) != 1) {
        return std::nullopt;
    }
    int n = 0;
    // A null output pointer tells OpenSSL that these bytes are aad, to be authenticated and not
    // encrypted. They must go in before the plaintext. The length put in n is not needed.
    if (!aad.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &n,
                                          reinterpret_cast<const unsigned char*>(aad.data()),
                                          static_cast<int>(aad.size())) != 1) {
        return std::nullopt;
    }
    // The nonce takes bytes 0 to 11, the tag 12 to 27 and the ciphertext starts at 28. GCM adds no
    // padding, so 5 bytes of plaintext seal to 33.
    std::string out(kGcmNonceSize + kGcmTagSize + plaintext.size(), '\0');
    auto* body = reinterpret_cast<unsigned char*>(out.data() + kGcmNonceSize + kGcmTagSize);
    int n1 = 0;
    int n2 = 0;
    if (EVP_EncryptUpdate(ctx.get(), body, &n1,
                          reinterpret_cast<const unsigned char*>(plaintext.data()),
                          static_cast<int>(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), body + n1, &n2) != 1) {
        return std::nullopt;
    }
    // The tag exists only after the final call, so it is read into its reserved place now.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTagSize),
                            out.data() + kGcmNonceSize) != 1) {
        return std::nullopt;
    }
    // Replaces 12 bytes with 12, so the tag and ciphertext keep their positions.
    out.replace(0, kGcmNonceSize, nonce);
    return out;
}

std::optional<std::string> aesGcmOpen(std::string_view key, std::string_view sealed,
                                      std::string_view aad) {
    // The shortest valid input is 28 bytes, a sealed empty plaintext. The check also keeps the
    // fixed offsets below in range.
    if (key.size() != kGcmKeySize || sealed.size() < kGcmNonceSize + kGcmTagSize) {
        return std::nullopt;
    }
    CipherPtr cipher = fetchGcm();
    ContextPtr ctx(EVP_CIPHER_CTX_new());
    if (!cipher || !ctx) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
    // Copied because the control call below takes a non-const pointer, while sealed is a read-only
    // view.
    std::string tag(sealed.substr(kGcmNonceSize, kGcmTagSize));
    std::string_view body = sealed.substr(kGcmNonceSize + kGcmTagSize);
    if (EVP_DecryptInit_ex2(ctx.get(), cipher.get(),
                            reinterpret_cast<const unsigned char*>(key.data()), nonce,
                            nullptr) != 1) {
        return std::nullopt;
    }
    int n = 0;
    // Must feed the same bytes as aesGcmSeal did, at the same point before the body, or the tag
    // will not match.
    if (!aad.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &n,
                                          reinterpret_cast<const unsigned char*>(aad.data()),
                                          static_cast<int>(aad.size())) != 1) {
        return std::nullopt;
    }
    std::string out(body.size(), '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n1 = 0;
    if (EVP_DecryptUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(body.data()),
                          static_cast<int>(body.size())) != 1) {
        return std::nullopt;
    }
    // The expected tag has to be set before the final call, which compares it with the computed
    // one.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagSize),
                            tag.data()) != 1) {
        return std::nullopt;
    }
    int n2 = 0;
    // The tag check happens here; nothing decrypted is handed out before it passes.
    if (EVP_DecryptFinal_ex(ctx.get(), o + n1, &n2) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

}  // namespace engine::crypto
