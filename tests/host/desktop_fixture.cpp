/*
 * Drives the desktop host from the test's own thread and plays the peers it talks to. Work the
 * host queues for the main thread runs only while drainUntil or drainUntilWithin is looping, and
 * the resulting calls end up in RecordingEntry::got. On the network side, Listener and Socket
 * exchange frames with the host, each a 4-byte big-endian length followed by the payload, which
 * header and frame build and readFrame takes apart. A Socket owns its descriptor and closes it on
 * destruction, so sockets can be moved but not copied.
 */
#include "tests/host/desktop_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "client.pb.h"
#include "engine/MainThreadQueue.h"
#include "gate.pb.h"
#include "host/FrameCodec.h"

namespace testkit {

// The thread id is taken at the moment of the call, which lets a test prove where it was made. got
// has no lock, so calls must come on the thread that reads it.
void RecordingEntry::reveDataFromC(const std::string& bytes) {
    got.push_back({"reveDataFromC", bytes, std::this_thread::get_id()});
}

void RecordingEntry::onresult(const std::string& json) {
    got.push_back({"onresult", json, std::this_thread::get_id()});
}

void RecordingEntry::callGlobal(const std::string& name, const host::BridgeArgs& args) {
    // Only the first argument is kept; a call without arguments is recorded with empty text.
    got.push_back({name, args.empty() ? "" : args[0].toText(), std::this_thread::get_id()});
}

std::vector<std::string> RecordingEntry::messages() const {
    std::vector<std::string> out;
    for (const auto& g : got)
        if (g.what == "reveDataFromC") out.push_back(g.bytes);
    return out;
}

std::vector<std::string> RecordingEntry::states() const {
    std::vector<std::string> out;
    for (const auto& g : got)
        if (g.what == "onSocketStateToKel") out.push_back(g.bytes);
    return out;
}

bool drainUntil(const std::function<bool()>& pred) { return drainUntilWithin(pred, 60s); }

bool drainUntilWithin(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // pred is checked before the deadline, so a condition that already holds succeeds without
    // running the queue, even with a timeout of zero.
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        engine::MainThreadQueue::instance().waitAndDrain(5ms);
    }
    return true;
}

// --- Sockets ---

Socket::~Socket() { close(); }

Socket& Socket::operator=(Socket&& other) noexcept {
    // Without this check a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

int Socket::release() {
    const int fd = fd_;
    // The caller now owns the descriptor; at -1 this object's destructor leaves it alone.
    fd_ = -1;
    return fd;
}

void Socket::close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second close harmless: the system may already have given the same number to another
    // file.
    fd_ = -1;
}

bool Socket::writeAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        // send may take only part of the bytes, so the loop drops what was sent and goes on.
        // MSG_NOSIGNAL turns a closed peer into an error return where SIGPIPE would end the test
        // process.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

namespace {

bool readable(int fd, std::chrono::milliseconds timeout) {
    pollfd p{fd, POLLIN, 0};
    // poll also reports 1 for a hangup or an error, so only the recv that follows tells data from
    // a closed peer.
    return ::poll(&p, 1, static_cast<int>(timeout.count())) == 1;
}

std::optional<std::string> readExactly(int fd, size_t n, std::chrono::milliseconds timeout) {
    std::string out;
    while (out.size() < n) {
        // The timeout applies to each wait for more bytes, not to the whole read.
        if (!readable(fd, timeout)) return std::nullopt;
        char buf[4096];
        // Never asks for more than is still due, so the start of a following frame stays in the
        // socket.
        const ssize_t got = ::recv(fd, buf, std::min(sizeof buf, n - out.size()), 0);
        if (got <= 0) return std::nullopt;
        out.append(buf, static_cast<size_t>(got));
    }
    return out;
}

}  // namespace

std::optional<std::string> Socket::readFrame(std::chrono::milliseconds timeout) const {
    auto head = readExactly(fd_, host::FrameCodec::kHeaderSize, timeout);
    if (!head) return std::nullopt;
    // Read as unsigned, since a plain char of 0x80 or more could turn negative and spoil the sum.
    // Bytes 00 00 01 02 give 258. A length of 0 yields an empty string, which is distinct from
    // nullopt.
    const auto* p = reinterpret_cast<const unsigned char*>(head->data());
    const size_t length = (size_t{p[0]} << 24) | (size_t{p[1]} << 16) | (size_t{p[2]} << 8) | p[3];
    return readExactly(fd_, length, timeout);
}

bool Socket::peerClosed(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Waits in 50 ms slices so that the deadline is looked at again.
        if (!readable(fd_, 50ms)) continue;
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        // Pending data is read and dropped until the end of the stream; an error such as a reset
        // counts as closed too.
        if (n <= 0) return true;
    }
    return false;
}

Listener::Listener() {
    socket_ = Socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is still 0, so the system picks a free one and getsockname reads it back.
    // On failure port_ stays 0.
    if (::bind(socket_.fd(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(socket_.fd(), 8) != 0 ||
        getsockname(socket_.fd(), reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ADD_FAILURE() << "no loopback listener";
        return;
    }
    port_ = ntohs(addr.sin_port);
}

Socket Listener::accept(std::chrono::milliseconds timeout) const {
    // On a timeout the caller gets an invalid Socket, so valid() has to be checked.
    if (!readable(socket_.fd(), timeout)) return Socket();
    return Socket(::accept4(socket_.fd(), nullptr, nullptr, SOCK_CLOEXEC));
}

Socket connectLoopback(int port) {
    Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(s.fd(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return Socket();
    return s;
}

int closedPort() {
    // Bound and released again: nothing listens there for the rest of the test.
    Listener probe;
    // The port is copied out before probe is destroyed and its socket closed.
    return probe.port();
}

std::string header(std::uint32_t n) {
    // Most significant byte first: 258 becomes 00 00 01 02. The list makes a string of exactly
    // four characters, zero bytes included.
    return {static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xff),
            static_cast<char>((n >> 8) & 0xff), static_cast<char>(n & 0xff)};
}

std::string frame(std::string_view payload) {
    return header(static_cast<std::uint32_t>(payload.size())) + std::string(payload);
}

std::string envelope(int kind, int sub, const std::string& data, int appType, int appId) {
    bs::gate::TransferDataReq e;
    e.set_data(data);
    e.set_data_cmd_kind(kind);
    e.set_data_cmd_subid(sub);
    e.set_att_apptype(appType);
    e.set_att_appid(appId);
    return e.SerializeAsString();
}

std::string loginReplyEnvelope(int result, std::int64_t userId) {
    bs::client::LoginRsp reply;
    reply.set_login_result(result);
    // mutable_base_info creates the nested message, so it is present even for a refused login.
    reply.mutable_base_info()->set_user_id(userId);
    return envelope(13, 2, reply.SerializeAsString());
}

host::DesktopHostConfig localConfig(std::vector<int> livePorts, std::vector<int> testPorts) {
    host::DesktopHostConfig config;
    for (int p : livePorts) config.liveGates.push_back({"127.0.0.1", p});
    for (int p : testPorts) config.testGates.push_back({"127.0.0.1", p});
    config.connection.connectTimeout = 1000ms;
    config.connection.frameTimeout = 300ms;
    config.connection.maxFrameBytes = 64 * 1024;
    // Tests that wait for a missing reply lower this value, so that they finish quickly.
    config.replyTimeout = 3000ms;
    return config;
}

}  // namespace testkit
