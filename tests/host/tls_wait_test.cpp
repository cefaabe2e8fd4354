// A TLS connection waits on what the TLS layer asks for. A server that
// starts a renegotiation and then stops reading leaves the client's write
// waiting on the server's handshake reply: the socket stays writable the
// whole time, so a loop that waits for "writable" runs hot. The client must
// sleep until the server speaks, then finish the handshake and deliver.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/TcpConnection.h"
#include "tests/support/TempDir.h"
#include "tools/web/SelfSignedCert.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A TLS 1.2 server on a non-blocking loopback socket, driven step by step
// from the test's thread so that it reads only when the test says so.
class StepServer {
  public:
    explicit StepServer(const tools::SelfSignedCert& cert) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(listen_, 1) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        context_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_set_max_proto_version(context_, TLS1_2_VERSION);
        SSL_CTX_use_certificate(context_, cert.cert());
        SSL_CTX_use_PrivateKey(context_, cert.key());
    }
    ~StepServer() {
        if (ssl_) SSL_free(ssl_);
        if (context_) SSL_CTX_free(context_);
        if (fd_ >= 0) ::close(fd_);
        if (listen_ >= 0) ::close(listen_);
    }
    int port() const { return port_; }

    bool accept() {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1) return false;
        fd_ = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd_ < 0) return false;
        ssl_ = SSL_new(context_);
        SSL_set_fd(ssl_, fd_);
        return step([this] { return SSL_accept(ssl_); });
    }
    // Sends the request to renegotiate and goes quiet: the client's hello
    // stays unread until finishRenegotiation().
    bool startRenegotiation() {
        if (SSL_renegotiate(ssl_) != 1) return false;
        const int ret = SSL_do_handshake(ssl_);
        return ret == 1 || SSL_get_error(ssl_, ret) == SSL_ERROR_WANT_READ;
    }
    // Reads (finishing the handshake on the way) until `want` has come.
    bool readUntil(const std::string& want) {
        const auto deadline = Clock::now() + 10s;
        while (received_.find(want) == std::string::npos) {
            char buf[4096];
            std::size_t got = 0;
            const int ret = SSL_read_ex(ssl_, buf, sizeof buf, &got);
            if (ret == 1) {
                received_.append(buf, got);
                continue;
            }
            if (!waitFor(SSL_get_error(ssl_, ret), deadline)) return false;
        }
        return true;
    }
    bool renegotiating() const { return SSL_renegotiate_pending(ssl_) == 1; }

  private:
    template <typename Op>
    bool step(Op op) {
        const auto deadline = Clock::now() + 10s;
        for (;;) {
            const int ret = op();
            if (ret == 1) return true;
            if (!waitFor(SSL_get_error(ssl_, ret), deadline)) return false;
        }
    }
    bool waitFor(int why, Clock::time_point deadline) {
        short events = 0;
        if (why == SSL_ERROR_WANT_READ) events = POLLIN;
        if (why == SSL_ERROR_WANT_WRITE) events = POLLOUT;
        if (events == 0 || Clock::now() >= deadline) return false;
        pollfd p{fd_, events, 0};
        ::poll(&p, 1, 100);
        return true;
    }

    int listen_ = -1;
    int fd_ = -1;
    int port_ = 0;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    std::string received_;
};

TEST(TlsWait, WriteThatWaitsOnTheServerSleepsAndIsDeliveredOnceItSpeaks) {
    auto cert = tools::SelfSignedCert::make();
    ASSERT_TRUE(cert);
    testkit::TempDir dir;
    const auto caFile = dir.path() / "ca.pem";
    std::ofstream(caFile) << cert->certificatePem();
    StepServer server(*cert);
    ASSERT_GT(server.port(), 0);

    std::atomic<bool> connected{false};
    std::atomic<bool> dropped{false};
    host::TcpConnection::Options options;
    options.tls.onLoopback = true;
    options.tls.caFile = caFile.string();
    host::TcpConnection::Events events;
    events.connected = [&](const host::Gate&) { connected = true; };
    events.connectFailed = [&](const host::Gate&) { dropped = true; };
    events.frame = [](std::string) { return host::TcpConnection::Verdict::Accept; };
    events.dropped = [&](host::TcpConnection::Drop) { dropped = true; };
    host::TcpConnection client({{"127.0.0.1", server.port()}}, options, events);

    ASSERT_TRUE(server.accept());
    for (auto until = Clock::now() + 10s; !connected && Clock::now() < until;)
        std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(connected);
    ASSERT_TRUE(server.startRenegotiation());
    // The client reads the request and answers with its hello; the write
    // queued next can only go once the server has answered that.
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(client.send("after the renegotiation"));

    const double cpuBefore = processCpuSeconds();
    const auto wallBefore = Clock::now();
    std::this_thread::sleep_for(400ms);
    const double cpu = processCpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    EXPECT_LT(cpu, 0.2 * wall) << "the connection's thread ran while it had nothing to do";

    EXPECT_TRUE(server.readUntil("after the renegotiation"));
    EXPECT_FALSE(server.renegotiating());
    EXPECT_FALSE(dropped);
    client.close();
}

}  // namespace
