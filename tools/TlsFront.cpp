/*
 * Terminates TLS in front of a plain TCP port. One thread accepts connections and gives each its
 * own relay thread, which does the handshake, connects to the backend and copies bytes both ways
 * until either side ends. Sockets in use are listed in open_ under mutex_, so that stop() can shut
 * them down and wake relays blocked on them. The order in stop() matters: the accept thread goes
 * first, then the relays, then the listening socket and the pipe.
 */
#include "tools/TlsFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/Log.h"
#include "tools/web/SelfSignedCert.h"

namespace tools {
namespace {

SSL_CTX* ctx(void* p) { return static_cast<SSL_CTX*>(p); }

sockaddr_in loopback(int port, const char* address = "127.0.0.1") {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    inet_pton(AF_INET, address, &addr.sin_addr);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    return addr;
}

bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool sslWriteAll(SSL* ssl, const char* data, std::size_t size) {
    while (size > 0) {
        std::size_t put = 0;
        if (SSL_write_ex(ssl, data, size, &put) != 1) return false;
        data += put;
        size -= put;
    }
    return true;
}

}  // namespace

TlsFront::TlsFront(const SelfSignedCert& cert, int backendPort)
    : cert_(cert), backendPort_(backendPort) {}

TlsFront::~TlsFront() {
    stop();
    // stop() has joined the relays by now, and they make their SSL objects from this context.
    SSL_CTX_free(ctx(context_));
}

bool TlsFront::start(int port, const std::string& address) {
    if (acceptThread_.joinable()) return true;
    if (!context_) {
        SSL_CTX* c = SSL_CTX_new(TLS_server_method());
        if (!c || SSL_CTX_use_certificate(c, cert_.cert()) != 1 ||
            SSL_CTX_use_PrivateKey(c, cert_.key()) != 1) {
            engine::logText("TLS front: certificate or key unusable");
            SSL_CTX_free(c);
            ERR_clear_error();
            return false;
        }
        SSL_CTX_set_min_proto_version(c, TLS1_2_VERSION);
        context_ = c;
    }
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in addr = loopback(port, address.c_str());
    socklen_t len = sizeof addr;
    int fds[2];
    const int yes = 1;
    // The pipe comes last in the chain, so on any failure the listening socket is the one thing to
    // close. getsockname() puts the bound port into addr, which matters for port 0, where the
    // kernel picks it.
    if (listenFd_ < 0 || setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        engine::logLine("TLS front: cannot listen on %s:%d", address.c_str(), port);
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    port_ = ntohs(addr.sin_port);
    stop_.store(false);
    acceptThread_ = std::thread([this] { acceptLoop(); });
    engine::logLine("TLS front: %s:%d in front of port %d", address.c_str(), port_, backendPort_);
    return true;
}

void TlsFront::stop() {
    if (!acceptThread_.joinable()) return;
    stop_.store(true);
    const char byte = 1;
    // The byte wakes acceptLoop() from a poll() without timeout; the flag is set before it, so the
    // loop sees it on waking.
    [[maybe_unused]] auto n = ::write(wakeWrite_, &byte, 1);
    acceptThread_.join();
    std::vector<std::thread> relays;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A relay blocked in a read wakes up with an error and ends.
        for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
        relays.swap(relays_);
    }
    // Joined outside the lock, since a relay takes mutex_ in forget() on its way out and would
    // otherwise deadlock with this thread.
    for (std::thread& t : relays) t.join();
    for (int* fd : {&listenFd_, &wakeRead_, &wakeWrite_}) {
        ::close(*fd);
        *fd = -1;
    }
}

void TlsFront::acceptLoop() {
    while (!stop_.load()) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (stop_.load()) return;
        if (!(fds[0].revents & POLLIN)) continue;
        // The listening socket is non-blocking, so a client that left after poll() gives an error
        // here and not a wait. The accepted socket blocks, as the relay's handshake and writes
        // expect.
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        open_.insert(client);
        relays_.emplace_back([this, client] { relay(client); });
    }
}

int TlsFront::connectBackend() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_in addr = loopback(backendPort_);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void TlsFront::forget(int fd) {
    // Erase and close share one lock; otherwise stop() could shut down a number the system had
    // already given to another socket.
    std::lock_guard<std::mutex> lock(mutex_);
    open_.erase(fd);
    ::close(fd);
}

void TlsFront::relay(int client) {
    // A client gone mid-write is an error return here, not a SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    SSL* ssl = SSL_new(ctx(context_));
    if (!ssl || SSL_set_fd(ssl, client) != 1 || SSL_accept(ssl) != 1) {
        ++failedHandshakes_;
        ERR_clear_error();
        SSL_free(ssl);
        forget(client);
        return;
    }
    ++handshakes_;
    // The backend is dialled after the handshake, so a client that fails it causes no connection
    // there.
    int backend = connectBackend();
    if (backend >= 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        // stop() sets the flag before it walks open_ under this lock: either the backend is listed
        // in time to be shut down, or the flag is seen here and it is closed.
        if (stop_.load()) {
            ::close(backend);
            backend = -1;
        } else {
            open_.insert(backend);
        }
    }
    char buf[16 * 1024];
    while (backend >= 0 && !stop_.load()) {
        pollfd fds[2] = {{client, POLLIN, 0}, {backend, POLLIN, 0}};
        // poll() sees just the socket; bytes OpenSSL has already decrypted must be read first, or
        // they could wait there for the client's next message.
        if (SSL_pending(ssl) == 0 && ::poll(fds, 2, -1) < 0 && errno != EINTR) break;
        if (SSL_pending(ssl) > 0 || fds[0].revents) {
            std::size_t got = 0;
            if (SSL_read_ex(ssl, buf, sizeof buf, &got) != 1) {
                const int why = SSL_get_error(ssl, 0);
                if (why == SSL_ERROR_WANT_READ || why == SSL_ERROR_WANT_WRITE) continue;
                break;
            }
            if (!sendAll(backend, buf, got)) break;
            continue;
        }
        if (fds[1].revents) {
            const ssize_t n = ::recv(backend, buf, sizeof buf, 0);
            if (n <= 0 || !sslWriteAll(ssl, buf, static_cast<std::size_t>(n))) break;
        }
    }
    SSL_shutdown(ssl);
    ERR_clear_error();
    SSL_free(ssl);
    if (backend >= 0) forget(backend);
    forget(client);
}

}  // namespace tools
