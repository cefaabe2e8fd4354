#pragma once
// A certificate and key made at start for the loopback web stand-in, so
// the client can speak TLS to 127.0.0.1 and still verify its peer: the
// client is given this certificate as the only one it trusts. Valid for
// 127.0.0.1 and localhost for a day; nothing of it is kept on disk but the
// certificate's PEM text where the caller writes it.
#include <memory>
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace tools {

class SelfSignedCert {
  public:
    // Nothing when OpenSSL cannot make one.
    static std::unique_ptr<SelfSignedCert> make();
    ~SelfSignedCert();
    SelfSignedCert(const SelfSignedCert&) = delete;
    SelfSignedCert& operator=(const SelfSignedCert&) = delete;

    X509* cert() const { return cert_; }
    EVP_PKEY* key() const { return key_; }
    std::string certificatePem() const;

  private:
    SelfSignedCert(X509* cert, EVP_PKEY* key) : cert_(cert), key_(key) {}
    X509* cert_;
    EVP_PKEY* key_;
};

}  // namespace tools
