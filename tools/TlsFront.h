#pragma once
// A TLS front for the loopback game server, as a deployment puts one before
// its gates: it listens on 127.0.0.1, completes each client's handshake with
// the world's own certificate (SelfSignedCert, made at run time, which
// the clients are given as the one CA they trust), and relays the client's bytes to the
// game server's plain port and the answers back, a thread per client. The
// game server sees an ordinary client; when either side closes, so does
// the other.
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tools {

class SelfSignedCert;

class TlsFront {
  public:
    // The certificate must outlive start().
    TlsFront(const SelfSignedCert& cert, int backendPort);
    ~TlsFront();
    TlsFront(const TlsFront&) = delete;
    TlsFront& operator=(const TlsFront&) = delete;

    // Listens on address:port of the loopback (0 picks a free port). false
    // when the port or the certificate cannot be had.
    bool start(int port = 0, const std::string& address = "127.0.0.1");
    void stop();
    int port() const { return port_; }

    // Clients that finished / failed the handshake so far. Any thread.
    int handshakes() const { return handshakes_.load(); }
    int failedHandshakes() const { return failedHandshakes_.load(); }

  private:
    void acceptLoop();
    void relay(int client);
    int connectBackend() const;
    void forget(int fd);

    const SelfSignedCert& cert_;
    const int backendPort_;
    void* context_ = nullptr;  // SSL_CTX, kept out of this header
    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> handshakes_{0};
    std::atomic<int> failedHandshakes_{0};
    std::thread acceptThread_;

    std::mutex mutex_;
    std::set<int> open_;  // sockets of running relays, shut down by stop()
    std::vector<std::thread> relays_;
};

}  // namespace tools
