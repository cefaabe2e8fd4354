/*
 * Makes a P-256 key and a certificate signed by that same key through OpenSSL, and gives the
 * certificate out as PEM text. make() allocates both, fill() sets the fields and signs as its last
 * step, and on success one object takes the pair and frees it in its destructor. If a step that is
 * checked fails, both are freed and the caller gets a null pointer.
 */
#include "tools/web/SelfSignedCert.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace tools {
namespace {

bool addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    // X509_add_ext stores a copy, so ext is still ours to free on either result; -1 appends it.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

bool fill(X509* cert, EVP_PKEY* key) {
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) return false;
    // Clearing the top bit keeps the serial positive in DER without a 17th byte: 0xff becomes
    // 0x7f.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    // Version numbers count from zero: 2 means X.509 v3, which extensions require.
    if (!serialSet || X509_set_version(cert, 2) != 1) return false;
    // Starting an hour back lets a peer whose clock runs slightly behind accept the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("loopback test world"), -1,
                               -1, 0);
    // Signing comes last because the signature covers the names, key and extensions; X509_sign
    // returns the signature's length, hence > 0.
    return X509_set_issuer_name(cert, name) == 1 && X509_set_pubkey(cert, key) == 1 &&
           addExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
           addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
           addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
           X509_sign(cert, key, EVP_sha256()) > 0;
}

}  // namespace

std::unique_ptr<SelfSignedCert> SelfSignedCert::make() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert || !fill(cert, key)) {
        X509_free(cert);
        EVP_PKEY_free(key);
        return nullptr;
    }
    return std::unique_ptr<SelfSignedCert>(new SelfSignedCert(cert, key));
}

SelfSignedCert::~SelfSignedCert() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
}

std::string SelfSignedCert::certificatePem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio) return {};
    std::string pem;
    if (PEM_write_bio_X509(bio, cert_) == 1) {
        char* data = nullptr;
        // data points into the BIO's own buffer, so it is copied before BIO_free.
        const long size = BIO_get_mem_data(bio, &data);
        if (size > 0) pem.assign(data, static_cast<std::size_t>(size));
    }
    BIO_free(bio);
    return pem;
}

}  // namespace tools
