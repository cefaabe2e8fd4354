#pragma once
// TLS, as the client, over a connected non-blocking socket. The server's
// certificate chain is verified against the system's trust store, or
// against the CA file of the options, and its name against the gate's
// address (a host name, also sent as the server name, or an IP address).
// No peer that fails either check gets a byte of the payload.
#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace host {

struct TlsOptions {
    // Loopback gates speak plain TCP unless this is set; every other gate
    // speaks TLS.
    bool onLoopback = false;
    // A PEM file of trusted CAs; empty: the system's store.
    std::string caFile;
};

class TlsSession {
  public:
    enum class Io {
        Done,        // some bytes moved
        WouldBlock,  // try again when the socket is ready
        Closed,      // the peer ended the session
        Failed,      // a TLS or socket error
    };
    // Waits until the socket can do `events` (POLLIN / POLLOUT) or the
    // deadline; false when the wait is over without that.
    using Wait = std::function<bool(short events, std::chrono::steady_clock::time_point deadline)>;

    // Runs the handshake to the end or the deadline. nullptr when it fails;
    // `error` then says why (a verification failure names its reason).
    static std::unique_ptr<TlsSession> connect(int fd, const std::string& peerName,
                                               const TlsOptions& options,
                                               std::chrono::steady_clock::time_point deadline,
                                               const Wait& wait, std::string& error);
    ~TlsSession();
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    Io read(char* buf, std::size_t size, std::size_t& got);
    Io write(const char* buf, std::size_t size, std::size_t& put);
    // After WouldBlock: what the socket must become before that call can
    // go on (POLLIN or POLLOUT). A write may wait for a read, as in a
    // renegotiation, and a read for a write.
    short waitsFor() const { return waitsFor_; }
    // Decrypted bytes waiting to be read.
    bool pending() const { return SSL_pending(ssl_) > 0; }
    // Sends the closing alert when the socket takes it at once.
    void shutdown();

  private:
    TlsSession(SSL_CTX* context, SSL* ssl) : context_(context), ssl_(ssl) {}
    Io result(int ret);

    SSL_CTX* context_;
    SSL* ssl_;
    short waitsFor_ = 0;
};

}  // namespace host
