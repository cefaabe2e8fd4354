/*
 * Runs a framed client connection on one worker thread. run() finds a gate through connectAny(),
 * then serve() loops over poll until a stop or a drop reason ends it. Other threads reach the
 * worker through the mutex-guarded queue and reply wait, the atomic flags, and a pipe whose read
 * end is polled beside the socket. Incoming bytes go through receive() into the FrameCodec and
 * whole frames on to the owner's callback; queued frames are joined into one buffer that
 * transmit() empties. The functions below serve() return an empty optional to go on, or a Drop
 * that ends the loop.
 */
#include "host/TcpConnection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

#include "engine/Log.h"
#include "host/FrameCodec.h"

namespace host {
namespace {

// One receive takes at most 65536 bytes, so the codec puts a longer frame together from several
// reads.
constexpr std::size_t kReadChunk = 64 * 1024;

struct AddrInfoFree {
    void operator()(addrinfo* a) const { freeaddrinfo(a); }
};

int remainingMs(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    // The cast drops the fraction: 2.4 ms left becomes 2, and the added one makes it 3. A deadline
    // 5 ms past gives -4, clamped to 0, because poll takes a negative timeout as a wait without
    // end.
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    // Rounded up so that a wake-up never comes just before the deadline.
    return static_cast<int>(std::clamp<long long>(left + 1, 0, INT_MAX));
}

// A loopback peer address (127/8, ::1 or an IPv4-mapped 127/8).
bool isLoopback(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        if (IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr)) return true;
        return IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr) && v6->sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

}  // namespace

TcpConnection::TcpConnection(std::vector<Gate> gates, Options options, Events events)
    : gates_(std::move(gates)), options_(options), events_(std::move(events)) {
    int fds[2];
    // Both ends are non-blocking: wake() must not stall its caller on a full pipe, and drainWake()
    // relies on a failing read to end its loop.
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
    // Started last, since run() uses the pipe and the fields at once.
    thread_ = std::thread([this] { run(); });
}

TcpConnection::~TcpConnection() {
    // The join in close() comes before the pipe is closed, so the worker no longer polls these
    // descriptors when their numbers become free for reuse.
    close();
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

const char* TcpConnection::dropName(Drop drop) {
    switch (drop) {
        case Drop::PeerClosed:
            return "peer closed";
        case Drop::ClosedMidFrame:
            return "peer closed in the middle of a frame";
        case Drop::FrameTooLarge:
            return "frame over the size limit";
        case Drop::FrameTimeout:
            return "frame did not complete in time";
        case Drop::BadFrame:
            return "frame rejected";
        case Drop::ReplyTimeout:
            return "no reply in time";
        case Drop::IoError:
            return "socket error";
    }
    return "unknown";
}

// True means queued, not sent: a connection that ends later takes the frame with it. Encoding is
// done before the lock is taken, which keeps the worker's wait for the queue short.
bool TcpConnection::send(const std::string& payload) {
    if (!alive_.load() || payload.size() > options_.maxFrameBytes) return false;
    FrameCodec codec(options_.maxFrameBytes);
    auto frame = codec.encode(payload);
    if (!frame) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        outgoing_.push_back(std::move(*frame));
    }
    wake();
    return true;
}

void TcpConnection::awaitReply(std::chrono::milliseconds timeout) {
    {
        // connected_ is read under the same lock that run() holds to set it, so a wait armed
        // during the connect is either turned into a deadline by run() or set as one here. A 3000
        // ms wait armed two seconds before the connect completes runs out 3000 ms after it.
        std::lock_guard<std::mutex> lock(mutex_);
        if (connected_) {
            replyDeadline_ = Clock::now() + timeout;
        } else {
            replyWait_ = timeout;
        }
    }
    // The worker may be in a poll without a timeout; waking it makes it work out a new one that
    // includes this deadline.
    wake();
}

// Called on the worker while it handles a frame. No wake-up is needed, as the next poll timeout is
// computed afterwards.
void TcpConnection::endReplyWait() {
    std::lock_guard<std::mutex> lock(mutex_);
    replyWait_.reset();
    replyDeadline_.reset();
}

void TcpConnection::close() {
    // The flag is set before the wake-up. In the other order the worker could drain the byte, see
    // no stop and go back to sleep. A call on the worker itself skips the join, since a thread
    // cannot join itself.
    stop_.store(true);
    wake();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TcpConnection::wake() {
    if (wakeWrite_ < 0) return;
    const char byte = 1;
    // A full pipe already holds a pending wake-up, so a failed write loses nothing.
    [[maybe_unused]] auto n = ::write(wakeWrite_, &byte, 1);
}

void TcpConnection::drainWake() {
    char buf[64];
    // Several wake-ups may be drained as one. Nothing is lost, because send() queues before it
    // wakes and serve() looks at the queue again before its next poll.
    while (::read(wakeRead_, buf, sizeof buf) > 0) {
    }
}

void TcpConnection::run() {
    // TLS writes with write(2), which raises SIGPIPE on a closed peer; on
    // this thread that is an error return, never the end of the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    Gate tried;
    const int fd = connectAny(tried);
    if (fd < 0) {
        // Cleared before the event, so a handler that asks alive() or calls send() already gets
        // false. A stop during the connect is the owner's own doing and raises no event.
        alive_.store(false);
        if (!stop_.load()) events_.connectFailed(tried);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connected_ = true;
        // The waiting time turns into a deadline only now, so the time spent connecting does not
        // count against the reply.
        if (replyWait_) replyDeadline_ = Clock::now() + *replyWait_;
        replyWait_.reset();
    }
    if (!stop_.load()) events_.connected(tried);
    const std::optional<Drop> drop = serve(fd);
    if (tls_) {
        // The closing alert is sent only when the owner ended the connection; after a drop the
        // session is just freed. Either way it goes before the descriptor it works on is closed.
        if (!drop) tls_->shutdown();
        tls_.reset();
    }
    ::close(fd);
    alive_.store(false);
    if (drop && !stop_.load()) events_.dropped(*drop);
}

int TcpConnection::connectAny(Gate& tried) {
    for (const Gate& gate : gates_) {
        if (stop_.load()) return -1;
        if (!gate.usable()) continue;
        // Set before the attempt, so connectFailed names the last usable gate tried; with no
        // usable gate it gets a default Gate.
        tried = gate;
        bool loopback = false;
        const int fd = connectTo(gate, loopback);
        if (fd < 0) continue;
        if (loopback && !options_.tls.onLoopback) return fd;
        if (startTls(fd, gate)) return fd;
        ::close(fd);
    }
    return -1;
}

bool TcpConnection::startTls(int fd, const Gate& gate) {
    std::string error;
    const auto wait = [this, fd](short events, Clock::time_point deadline) {
        return waitFor(fd, events, deadline);
    };
    // The handshake has a time allowance of its own: with the default 5000 ms, one address may
    // take 5 s to connect and 5 s more for TLS. A failure leaves tls_ null, which receive() and
    // transmit() take as plain TCP if a later gate is on loopback.
    tls_ = TlsSession::connect(fd, gate.ip, options_.tls, Clock::now() + options_.connectTimeout,
                               wait, error);
    if (tls_) return true;
    // close() also makes the wait fail, and that is not reported as a refusal.
    if (!stop_.load()) {
        engine::logLine("connection: no TLS with %s:%d: %s", gate.ip.c_str(), gate.port,
                        error.c_str());
        if (events_.tlsRefused) events_.tlsRefused(error);
    }
    return false;
}

int TcpConnection::connectTo(const Gate& gate, bool& loopback) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // A host name is looked up here, on the connection's thread; close()
    // waits for a lookup under way.
    const std::string port = std::to_string(gate.port);
    if (getaddrinfo(gate.ip.c_str(), port.c_str(), &hints, &found) != 0) return -1;
    std::unique_ptr<addrinfo, AddrInfoFree> list(found);
    // Each address gets the full connect timeout, so a name with three silent addresses can hold
    // up the next gate for 15 s by default.
    for (addrinfo* a = list.get(); a && !stop_.load(); a = a->ai_next) {
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        bool up = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        // A non-blocking connect ends by making the socket writable, whether it worked or not;
        // SO_ERROR tells which.
        if (!up && errno == EINPROGRESS &&
            waitFor(fd, POLLOUT, Clock::now() + options_.connectTimeout)) {
            int error = 0;
            socklen_t len = sizeof error;
            up = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
        }
        if (up) {
            loopback = isLoopback(a->ai_addr);
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

bool TcpConnection::waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd fds[2] = {{fd, events, 0}, {wakeRead_, POLLIN, 0}};
        const int n = ::poll(fds, 2, remainingMs(deadline));
        // After EINTR the revents are still 0, so the loop falls through to the deadline check and
        // polls again.
        if (n < 0 && errno != EINTR) return false;
        if (fds[1].revents) drainWake();
        // Tested before readiness, so a close() wins over a socket that became ready in the same
        // round.
        if (stop_.load()) return false;
        if (fds[0].revents) return true;
        // A send() while connecting also wakes us; only the deadline ends the wait.
        if (Clock::now() >= deadline) return false;
    }
}

std::optional<TcpConnection::Drop> TcpConnection::serve(int fd) {
    FrameCodec codec(options_.maxFrameBytes);
    std::string out;
    std::optional<Clock::time_point> frameStart;
    while (!stop_.load()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Frames are appended behind whatever an earlier write left over, which keeps their
            // order. The socket is used only after the lock is released.
            for (; !outgoing_.empty(); outgoing_.pop_front()) out += outgoing_.front();
        }
        // Each side waits on what its last try asked for: under TLS a write
        // can wait for bytes to read and a read for room to write.
        const short readOn = readWaitsFor_;
        // With nothing to send, POLLOUT is not asked for on the writer's behalf: an idle socket is
        // nearly always writable, and poll would return at once, over and over.
        const short writeOn = out.empty() ? 0 : writeWaitsFor_;
        pollfd fds[2] = {{fd, static_cast<short>(readOn | writeOn), 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(fds, 2, pollTimeout(frameStart)) < 0 && errno != EINTR) return Drop::IoError;
        if (fds[1].revents) drainWake();
        if (stop_.load()) break;
        const short ready = fds[0].revents;
        // Hang-ups and errors go to the read, which first takes any bytes still buffered and then
        // tells a close from a failure.
        if (ready & (readOn | POLLHUP | POLLERR)) {
            if (auto drop = readSome(fd, codec, frameStart)) return drop;
        }
        if (ready & writeOn) {
            if (auto drop = writeSome(fd, out)) return drop;
        }
        // Checked after the read, so a reply handled in this round has already cleared its
        // deadline.
        if (auto drop = checkDeadlines(frameStart)) return drop;
    }
    return std::nullopt;
}

std::optional<TcpConnection::Drop> TcpConnection::readSome(
    int fd, FrameCodec& codec, std::optional<Clock::time_point>& frameStart) {
    // TLS may hold decrypted bytes the socket no longer signals: read until
    // it has none.
    do {
        if (auto drop = readChunk(fd, codec, frameStart)) return drop;
    } while (tls_ && tls_->pending());
    return std::nullopt;
}

std::optional<TcpConnection::Drop> TcpConnection::readChunk(
    int fd, FrameCodec& codec, std::optional<Clock::time_point>& frameStart) {
    char buf[kReadChunk];
    const long n = receive(fd, buf, sizeof buf);
    if (n == 0) return codec.midFrame() ? Drop::ClosedMidFrame : Drop::PeerClosed;
    if (n == -1) return std::nullopt;
    if (n < 0) return Drop::IoError;
    // Noted before feed() changes the codec's state; the frame clock below needs both the old and
    // the new state.
    const bool wasMidFrame = codec.midFrame();
    if (!codec.feed(std::string_view(buf, static_cast<std::size_t>(n)))) return Drop::FrameTooLarge;
    bool completed = false;
    while (auto payload = codec.next()) {
        completed = true;
        // A stop set while a batch is being handed out discards the frames left in it.
        if (stop_.load()) return std::nullopt;
        const Verdict verdict = events_.frame(std::move(*payload));
        if (verdict == Verdict::Reject) return Drop::BadFrame;
        if (verdict == Verdict::Reply) endReplyWait();
    }
    // Whole frames ahead of the oversized one have been handed out by now.
    if (codec.failed()) return Drop::FrameTooLarge;
    // The frame clock runs from the first byte of the frame now unfinished.
    if (!codec.midFrame()) {
        frameStart.reset();
    } else if (!wasMidFrame || completed || !frameStart) {
        // A chunk that ends frame A and begins B restarts the clock for B. One that only adds to A
        // leaves it running, so a peer sending a byte at a time still has to finish within
        // frameTimeout.
        frameStart = Clock::now();
    }
    return std::nullopt;
}

std::optional<TcpConnection::Drop> TcpConnection::writeSome(int fd, std::string& out) {
    const long n = transmit(fd, out.data(), out.size());
    if (n > 0) {
        // If 400 of 1000 bytes were taken, the other 600 stay in front for the next round. After a
        // blocked try nothing is erased, so the retry starts with the same bytes, as TLS requires.
        out.erase(0, static_cast<std::size_t>(n));
        return std::nullopt;
    }
    if (n == -1) return std::nullopt;
    return Drop::IoError;
}

long TcpConnection::receive(int fd, char* buf, std::size_t size) {
    // Reset on every try, so a wait for the other direction lasts only until the next attempt.
    readWaitsFor_ = POLLIN;
    if (tls_) {
        std::size_t got = 0;
        switch (tls_->read(buf, size, got)) {
            case TlsSession::Io::Done:
                return static_cast<long>(got);
            case TlsSession::Io::WouldBlock:
                readWaitsFor_ = tls_->waitsFor();
                return -1;
            case TlsSession::Io::Closed:
                return 0;
            case TlsSession::Io::Failed:
                return -2;
        }
    }
    const ssize_t n = ::recv(fd, buf, size, 0);
    // Here 0 is the peer's orderly close, which readChunk() tells apart from "try later".
    if (n >= 0) return n;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : -2;
}

long TcpConnection::transmit(int fd, const char* buf, std::size_t size) {
    writeWaitsFor_ = POLLOUT;
    if (tls_) {
        std::size_t put = 0;
        switch (tls_->write(buf, size, put)) {
            case TlsSession::Io::Done:
                return static_cast<long>(put);
            case TlsSession::Io::WouldBlock:
                writeWaitsFor_ = tls_->waitsFor();
                return -1;
            case TlsSession::Io::Closed:
            case TlsSession::Io::Failed:
                return -2;
        }
    }
    const ssize_t n = ::send(fd, buf, size, MSG_NOSIGNAL);
    // The buffer is not empty when serve() gets here, so a result of 0 is no progress and counts
    // as a failure.
    if (n > 0) return n;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? -1 : -2;
}

int TcpConnection::pollTimeout(std::optional<Clock::time_point> frameStart) const {
    std::optional<Clock::time_point> next;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        next = replyDeadline_;
    }
    if (frameStart) {
        const auto frameDeadline = *frameStart + options_.frameTimeout;
        // The nearer deadline wins: a reply due in 3000 ms and a frame due in 8000 ms give about
        // 3000. With neither, -1 leaves the socket or the wake pipe to end the poll.
        next = next ? std::min(*next, frameDeadline) : frameDeadline;
    }
    return next ? remainingMs(*next) : -1;
}

std::optional<TcpConnection::Drop> TcpConnection::checkDeadlines(
    std::optional<Clock::time_point> frameStart) const {
    const auto now = Clock::now();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // When both deadlines have passed, the missing reply is the reason reported.
        if (replyDeadline_ && now >= *replyDeadline_) return Drop::ReplyTimeout;
    }
    if (frameStart && now >= *frameStart + options_.frameTimeout) return Drop::FrameTimeout;
    return std::nullopt;
}

}  // namespace host
