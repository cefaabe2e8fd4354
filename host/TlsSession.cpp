/*
 * Wraps an OpenSSL client session around a descriptor that the caller owns and closes. connect()
 * builds a context, sets the expected peer name and drives the handshake, handing each wait to the
 * caller's callback. After that read() and write() make one attempt each, and result() turns
 * OpenSSL's answer into an Io value and records which readiness to wait for. OpenSSL keeps its
 * errors in a queue per thread, so failure paths empty it before a later call can misread old
 * entries.
 */
#include "host/TlsSession.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <poll.h>

namespace host {
namespace {

std::string lastError(const char* what) {
    // Takes the oldest queued error, usually the root cause, and drops the rest. With an empty
    // queue the caller's own words stand alone.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

bool isIpAddress(const std::string& name) {
    unsigned char buf[sizeof(in6_addr)];
    return inet_pton(AF_INET, name.c_str(), buf) == 1 ||
           inet_pton(AF_INET6, name.c_str(), buf) == 1;
}

// The caller owns the context returned. On failure nothing is left allocated and `error` is set.
SSL_CTX* makeContext(const TlsOptions& options, std::string& error) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (!context) {
        error = lastError("no TLS context");
        return nullptr;
    }
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // Without a callback, a chain that does not verify makes the handshake itself fail.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    // A peer that closes without the closing alert ends the stream like a
    // plain close; the framing above still tells a cut-off frame.
    SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
    // A write may take part of the buffer, and a retry may come from another address: the caller's
    // string can reallocate as more frames are appended.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    const bool trusted =
        options.caFile.empty()
            ? SSL_CTX_set_default_verify_paths(context) == 1
            : SSL_CTX_load_verify_locations(context, options.caFile.c_str(), nullptr) == 1;
    if (!trusted) {
        error = lastError(options.caFile.empty() ? "no system trust store" : "CA file unusable");
        SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

// The name the certificate must carry: an address as an address, a host
// name as a name (and as the server name of the hello).
bool expectPeer(SSL* ssl, const std::string& peerName) {
    if (isIpAddress(peerName))
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), peerName.c_str()) == 1;
    return SSL_set1_host(ssl, peerName.c_str()) == 1 &&
           SSL_set_tlsext_host_name(ssl, peerName.c_str()) == 1;
}

}  // namespace

std::unique_ptr<TlsSession> TlsSession::connect(int fd, const std::string& peerName,
                                                const TlsOptions& options,
                                                std::chrono::steady_clock::time_point deadline,
                                                const Wait& wait, std::string& error) {
    SSL_CTX* context = makeContext(options, error);
    if (!context) return nullptr;
    SSL* ssl = SSL_new(context);
    // The session owns both from here; it frees them when it goes.
    std::unique_ptr<TlsSession> session(ssl ? new TlsSession(context, ssl) : nullptr);
    // Without a session nobody has taken over the context, so it is freed by hand.
    if (!session) {
        SSL_CTX_free(context);
        error = lastError("no TLS session");
        return nullptr;
    }
    // The name must be set before the handshake, because that is when the certificate is checked
    // against it.
    if (SSL_set_fd(ssl, fd) != 1 || !expectPeer(ssl, peerName)) {
        error = lastError("TLS set-up failed");
        return nullptr;
    }
    for (;;) {
        // Calling again on the same object resumes the handshake where it stopped.
        const int ret = SSL_connect(ssl);
        if (ret == 1) return session;
        const int why = SSL_get_error(ssl, ret);
        short events = 0;
        if (why == SSL_ERROR_WANT_READ) events = POLLIN;
        if (why == SSL_ERROR_WANT_WRITE) events = POLLOUT;
        if (events == 0) {
            // Asked first, because a refused certificate has a more exact reason here than in the
            // error queue. That branch does not read the queue, hence the clearing below.
            const long verify = SSL_get_verify_result(ssl);
            error = verify != X509_V_OK ? std::string("certificate refused: ") +
                                              X509_verify_cert_error_string(verify)
                                        : lastError("TLS handshake failed");
            ERR_clear_error();
            return nullptr;
        }
        if (!wait(events, deadline)) {
            error = "TLS handshake did not complete in time";
            return nullptr;
        }
    }
}

TlsSession::~TlsSession() {
    SSL_free(ssl_);
    SSL_CTX_free(context_);
}

TlsSession::Io TlsSession::result(int ret) {
    // Must directly follow the failed call on the same thread, as the answer depends on that
    // call's return value and on the error queue.
    switch (SSL_get_error(ssl_, ret)) {
        case SSL_ERROR_WANT_READ:
            waitsFor_ = POLLIN;
            return Io::WouldBlock;
        case SSL_ERROR_WANT_WRITE:
            waitsFor_ = POLLOUT;
            return Io::WouldBlock;
        // The peer's closing alert, or a bare close, which the context option treats alike.
        case SSL_ERROR_ZERO_RETURN:
            return Io::Closed;
        default:
            ERR_clear_error();
            return Io::Failed;
    }
}

TlsSession::Io TlsSession::read(char* buf, std::size_t size, std::size_t& got) {
    got = 0;
    // Success means at least one byte, so a zero count is not mistaken for a close.
    const int ret = SSL_read_ex(ssl_, buf, size, &got);
    return ret == 1 ? Io::Done : result(ret);
}

TlsSession::Io TlsSession::write(const char* buf, std::size_t size, std::size_t& put) {
    put = 0;
    const int ret = SSL_write_ex(ssl_, buf, size, &put);
    return ret == 1 ? Io::Done : result(ret);
}

void TlsSession::shutdown() {
    // One call sends our alert without waiting for the peer's. Its result is ignored, as the
    // connection is ending anyway.
    SSL_shutdown(ssl_);
    ERR_clear_error();
}

}  // namespace host
