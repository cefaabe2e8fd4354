#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testkit {
namespace {

// Set by a handler that wants its connection closed without a reply; the
// stream of the connection served on this thread then sends nothing more.
thread_local bool t_dropReply = false;
// Set while the connection served on this thread carries a request the
// server recorded (not the probe), so that its end counts as an answer.
thread_local bool t_recorded = false;
// The record generation the request on this thread was recorded in: an
// answer to a request recorded before clearRequests() is not counted, or a
// straggler of an earlier step would pass for the answer of a later one.
thread_local uint64_t t_generation = 0;

// The path of the probe: answered at once, neither recorded nor counted.
constexpr const char* kProbePath = "/.testkit/probe";

// One accepted connection, read and written straight on the socket.
class ConnectionStream : public httplib::Stream {
  public:
    explicit ConnectionStream(int sock) : sock_(sock) {}

    bool is_readable() const override { return waitFor(POLLIN); }
    bool is_writable() const override { return waitFor(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override {
        if (!is_readable()) return -1;
        ssize_t n;
        do {
            n = ::recv(sock_, ptr, size, 0);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (t_dropReply) return -1;
        ssize_t n;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        address(::getsockname, ip, port);
    }
    ::socket_t socket() const override { return sock_; }

  private:
    bool waitFor(short events) const {
        pollfd p{sock_, events, 0};
        int rc;
        do {
            rc = ::poll(&p, 1, 5000);
        } while (rc < 0 && errno == EINTR);
        return rc > 0;
    }
    template <typename Query>
    void address(Query query, std::string& ip, int& port) const {
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        if (query(sock_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
        char buf[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &addr.sin_addr, buf, sizeof buf);
        ip = buf;
        port = ntohs(addr.sin_port);
    }

    int sock_;
};

// httplib's server with one request per connection on our own stream, so
// that a handler can end its connection without a reply, and so that a
// stopping server never waits on an idle kept-alive connection.
class RecordingServer : public httplib::Server {
  public:
    // Called once the connection of a recorded request is closed: its whole
    // answer (or none, for a dropped reply) is on its way to the client.
    std::function<void(uint64_t generation)> onAnswered;

  private:
    bool process_and_close_socket(::socket_t sock) override {
        ConnectionStream stream(sock);
        bool closed = false;
        t_dropReply = false;
        t_recorded = false;
        bool ok = process_request(stream, true, closed, [](httplib::Request&) {});
        t_dropReply = false;
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        if (t_recorded && onAnswered) onAnswered(t_generation);
        t_recorded = false;
        return ok;
    }
};

std::optional<std::string> findIn(const std::vector<std::pair<std::string, std::string>>& items,
                                  const std::string& name, bool ignoreCase) {
    for (const auto& [k, v] : items) {
        bool same = ignoreCase ? ::strcasecmp(k.c_str(), name.c_str()) == 0 : k == name;
        if (same) return v;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> RecordedRequest::param(const std::string& name) const {
    return findIn(query, name, false);
}

std::optional<std::string> RecordedRequest::header(const std::string& name) const {
    return findIn(headers, name, true);
}

class LoopbackHttpServer::Impl {
  public:
    Impl() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res);
        };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        server_.Put(".*", handle);
        server_.Delete(".*", handle);
        server_.onAnswered = [this](uint64_t generation) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (generation != generation_) return;
                ++answered_;
            }
            cv_.notify_all();
        };
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("loopback server cannot bind");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only works once the accept loop runs.
        while (!server_.is_running()) std::this_thread::yield();
    }

    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }

    void setHandler(const std::string& path, Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_[path] = std::move(handler);
    }

    std::vector<RecordedRequest> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    bool waitForRequests(size_t n, std::chrono::milliseconds timeout) const {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, timeout, [&] { return requests_.size() >= n; });
    }

    size_t answered() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return answered_;
    }

    void clearRequests() {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.clear();
        answered_ = 0;
        ++generation_;
    }

  private:
    static RecordedRequest record(const httplib::Request& req) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        r.body = req.body;
        for (const auto& [k, v] : req.params) r.query.emplace_back(k, v);
        for (const auto& [k, v] : req.headers) {
            // httplib adds these itself; they were not sent by the client.
            if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" ||
                k == "LOCAL_PORT") {
                continue;
            }
            r.headers.emplace_back(k, v);
        }
        return r;
    }

    void serve(const httplib::Request& req, httplib::Response& res) {
        if (req.path == kProbePath) {
            res.status = 204;
            return;
        }
        t_recorded = true;
        RecordedRequest rec = record(req);
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(rec);
            t_generation = generation_;
            auto it = handlers_.find(rec.path);
            if (it != handlers_.end()) handler = it->second;
        }
        cv_.notify_all();
        HttpReply reply = handler ? handler(rec) : HttpReply(404, "not found");
        if (reply.delay.count() > 0) {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait_for(lock, reply.delay, [&] { return stopping_; });
        }
        if (reply.closeWithoutReply) {
            t_dropReply = true;
            return;
        }
        res.status = reply.status;
        for (const auto& [k, v] : reply.headers) res.set_header(k, v);
        res.set_content(reply.body, reply.contentType);
    }

    RecordingServer server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    std::map<std::string, Handler> handlers_;
    std::vector<RecordedRequest> requests_;
    size_t answered_ = 0;
    uint64_t generation_ = 0;
    bool stopping_ = false;
};

LoopbackHttpServer::LoopbackHttpServer() : impl_(std::make_unique<Impl>()) {}

LoopbackHttpServer::~LoopbackHttpServer() = default;

int LoopbackHttpServer::port() const { return impl_->port(); }

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
}

void LoopbackHttpServer::setReply(const std::string& path, HttpReply reply) {
    impl_->setHandler(path, [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void LoopbackHttpServer::setHandler(const std::string& path, Handler handler) {
    impl_->setHandler(path, std::move(handler));
}

void LoopbackHttpServer::serveBytes(const std::string& path, std::string bytes,
                                    const std::string& contentType) {
    HttpReply reply;
    reply.body = std::move(bytes);
    reply.contentType = contentType;
    setReply(path, std::move(reply));
}

void LoopbackHttpServer::serveFile(const std::string& path, const std::filesystem::path& file,
                                   const std::string& contentType) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    serveBytes(path, std::string(std::istreambuf_iterator<char>(in), {}), contentType);
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const { return impl_->requests(); }

bool LoopbackHttpServer::waitForRequests(size_t n, std::chrono::milliseconds timeout) const {
    return impl_->waitForRequests(n, timeout);
}

size_t LoopbackHttpServer::answered() const { return impl_->answered(); }

std::string LoopbackHttpServer::probeUrl() const { return url(kProbePath); }

void LoopbackHttpServer::clearRequests() { impl_->clearRequests(); }

int refusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // Bound, never listened on, released: nothing answers on the port. The
    // system hands ports out in turn, so it is not given to another socket soon.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace testkit
