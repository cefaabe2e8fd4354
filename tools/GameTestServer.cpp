/*
 * Runs a poll loop on one thread that owns the connections, their output buffers and their timers.
 * Bytes read are cut into frames by the client's codec, parsed as envelopes, recorded, and given
 * to the handler for their kind and sub id; send() only queues, and the loop writes when the
 * socket takes data. Handlers, tasks and the two callbacks run on that thread with the mutex
 * released, so they may call back into the server. Disconnects asked for there are put off until
 * the call has returned, since the loop still holds a reference to the client.
 */
#include "tools/GameTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "client.pb.h"
#include "engine/Crypto.h"
#include "engine/Log.h"
#include "host/FrameCodec.h"

namespace tools {
namespace {

constexpr int kKindClient = 13;
constexpr int kSubLoginReq = 1;
constexpr int kSubLoginRsp = 2;
constexpr int kAppTypeLogin = 7;
constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

struct GameTestServer::Client {
    int fd = -1;
    host::FrameCodec codec;
    std::string out;
    bool cut = false;      // disconnect() was called: nothing more in or out
    bool closing = false;  // closeAfterSending() was called: nothing more in
    // Tasks by the time they are due; equal times keep their order.
    std::multimap<std::chrono::steady_clock::time_point, Task> tasks;
};

GameTestServer::GameTestServer(TestAccounts accounts, std::size_t maxFrameBytes)
    : accounts_(std::move(accounts)), maxFrameBytes_(maxFrameBytes) {
    // The login is an ordinary entry in handlers_, so a later on() or serve() for the same kind
    // and sub id replaces it.
    on(kKindClient, kSubLoginReq, [this](const Envelope& request) { return answerLogin(request); });
}

GameTestServer::~GameTestServer() { stop(); }

bool GameTestServer::start(int port) {
    if (thread_.joinable()) return true;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return false;
    const int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t len = sizeof addr;
    int fds[2];
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        engine::logLine("test server: cannot listen on 127.0.0.1:%d", port);
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    // The pipe lets stop() interrupt a poll that may have no timeout.
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    // With port 0 the system picked the port at bind, and getsockname above has written it into
    // addr.
    port_ = ntohs(addr.sin_port);
    stop_.store(false);
    thread_ = std::thread([this] { run(); });
    engine::logLine("test server: listening on 127.0.0.1:%d", port_);
    return true;
}

void GameTestServer::stop() {
    if (!thread_.joinable()) return;
    // The flag is set before the byte is written, so the woken loop finds it. The descriptors may
    // be closed only after the join, as the loop polls them until then. A thread can't join
    // itself, so stop() must not be called from a handler or task.
    stop_.store(true);
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(wakeWrite_, &byte, 1);
    thread_.join();
    for (int* fd : {&listenFd_, &wakeRead_, &wakeWrite_}) {
        ::close(*fd);
        *fd = -1;
    }
}

void GameTestServer::on(int kind, int sub, Handler handler) {
    serve(kind, sub, [this, handler = std::move(handler)](int client, const Envelope& request) {
        for (const Envelope& reply : handler(request)) send(client, reply);
    });
}

void GameTestServer::serve(int kind, int sub, ClientHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[{kind, sub}] = std::move(handler);
}

void GameTestServer::onClientLeft(std::function<void(int client)> left) {
    std::lock_guard<std::mutex> lock(mutex_);
    clientLeft_ = std::move(left);
}

void GameTestServer::onSent(std::function<void(int client, const Envelope& message)> watcher) {
    std::lock_guard<std::mutex> lock(mutex_);
    sentWatcher_ = std::move(watcher);
}

void GameTestServer::send(int client, const Envelope& message) {
    auto it = clients_.find(client);
    if (it == clients_.end() || it->second.cut) return;
    auto frame = it->second.codec.encode(message.SerializeAsString());
    if (!frame) return;
    it->second.out += *frame;
    if (!sentWatcher_ || watchingSent_) return;
    // The flag keeps the watcher from being called for its own sends, which could otherwise
    // recurse. The frame is already queued here, so what the watcher sends goes out behind it.
    watchingSent_ = true;
    sentWatcher_(client, message);
    watchingSent_ = false;
}

void GameTestServer::after(int client, std::chrono::milliseconds delay, Task task) {
    auto it = clients_.find(client);
    if (it == clients_.end() || it->second.cut) return;
    it->second.tasks.emplace(std::chrono::steady_clock::now() + delay, std::move(task));
}

void GameTestServer::later(std::chrono::milliseconds delay, Task task) {
    serverTasks_.emplace(std::chrono::steady_clock::now() + delay, std::move(task));
}

void GameTestServer::disconnect(int client) {
    auto it = clients_.find(client);
    if (it == clients_.end() || it->second.cut) return;
    // Marked now and dropped later, because handlers and loops further up the call still use this
    // client. From here on send(), after() and a second disconnect() do nothing for it.
    it->second.cut = true;
    it->second.out.clear();
    it->second.tasks.clear();
    disconnecting_.push_back(client);
}

void GameTestServer::closeAfterSending(int client) {
    auto it = clients_.find(client);
    if (it == clients_.end() || it->second.cut) return;
    // With nothing queued no write would follow, and it is the finished write that ends a closing
    // client, so the cut is made here.
    if (it->second.out.empty()) return disconnect(client);
    it->second.closing = true;
}

std::vector<GameTestServer::Envelope> GameTestServer::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::size_t GameTestServer::receivedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_.size();
}

void GameTestServer::run() {
    while (!stop_.load()) {
        std::vector<pollfd> fds{{listenFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        std::vector<int> ids;
        for (const auto& [id, c] : clients_) {
            // POLLOUT is asked for only with output waiting; an idle socket is nearly always
            // writable and would make poll return at once, over and over.
            fds.push_back({c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
            ids.push_back(id);
        }
        if (::poll(fds.data(), fds.size(), pollTimeout()) < 0 && errno != EINTR) break;
        if (stop_.load()) break;
        // Clients are served before new ones join, so fds[i + 2] is ids[i].
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // A client served earlier in this pass may have had this one cut off, so it is looked
            // up afresh by id.
            auto it = clients_.find(ids[i]);
            if (it == clients_.end() || !fds[i + 2].revents) continue;
            if (!serveClient(it->second, fds[i + 2].revents)) dropClient(ids[i]);
            dropDisconnected();
        }
        runDueTasks();
        dropDisconnected();
        if (fds[0].revents & POLLIN) acceptClients();
    }
    // On shutdown the client-left callback isn't called, and tasks still waiting are destroyed
    // without being run. handlers_, received_ and the id counter stay, so a second start() goes on
    // from them.
    for (const auto& [id, c] : clients_) ::close(c.fd);
    clients_.clear();
    serverTasks_.clear();
    disconnecting_.clear();
}

void GameTestServer::dropClient(int id) {
    auto it = clients_.find(id);
    if (it == clients_.end()) return;
    ::close(it->second.fd);
    // Erased before the callback runs, so a send() to this id from there finds nothing. The
    // callback is copied out under the lock and called without it, as it may use functions that
    // lock the same mutex.
    clients_.erase(it);
    std::function<void(int)> left;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        left = clientLeft_;
    }
    if (left) left(id);
}

void GameTestServer::dropDisconnected() {
    // The callback may ask for more disconnects; each is taken out first.
    while (!disconnecting_.empty()) {
        const int id = disconnecting_.back();
        disconnecting_.pop_back();
        // The id may be gone already, when serveClient() failed after the cut; dropClient() then
        // does nothing, and the client-left callback isn't called twice.
        if (clients_.count(id)) engine::logLine("test server: client cut off");
        dropClient(id);
    }
}

// Until the next task is due; for ever without tasks.
int GameTestServer::pollTimeout() const {
    std::optional<std::chrono::steady_clock::time_point> next;
    if (!serverTasks_.empty()) next = serverTasks_.begin()->first;
    for (const auto& [id, c] : clients_) {
        if (!c.tasks.empty() && (!next || c.tasks.begin()->first < *next))
            next = c.tasks.begin()->first;
    }
    if (!next) return -1;
    // Rounded up: with 0.4 ms left, rounding down would give 0 and the loop would spin until the
    // task is due. An overdue task gives a negative wait, which becomes 0.
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(*next - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, wait.count()));
}

void GameTestServer::runDueTasks() {
    while (!serverTasks_.empty() &&
           serverTasks_.begin()->first <= std::chrono::steady_clock::now()) {
        Task task = std::move(serverTasks_.begin()->second);
        serverTasks_.erase(serverTasks_.begin());
        task();
    }
    for (auto& [id, c] : clients_) {
        // A task may add tasks, also due ones; each is taken out before it runs.
        while (!c.tasks.empty() && c.tasks.begin()->first <= std::chrono::steady_clock::now()) {
            // If the task cuts this client off, c.tasks is cleared, which ends the inner loop; the
            // running task survives because it was moved out. The client itself stays in clients_
            // until dropDisconnected(), so the outer iteration remains valid.
            Task task = std::move(c.tasks.begin()->second);
            c.tasks.erase(c.tasks.begin());
            task();
        }
    }
}

void GameTestServer::acceptClients() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        clients_.emplace(nextClient_++,
                         Client{fd, host::FrameCodec(maxFrameBytes_), {}, false, false, {}});
        engine::logLine("test server: client connected");
    }
}

// false: the client is gone or misbehaved and is dropped.
bool GameTestServer::serveClient(Client& client, short revents) {
    if (revents & (POLLIN | POLLHUP | POLLERR)) {
        char buf[kReadChunk];
        const ssize_t n = ::recv(client.fd, buf, sizeof buf, 0);
        if (n == 0) {
            engine::logLine("test server: client left");
            return false;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (n > 0 && !client.codec.feed(std::string_view(buf, static_cast<std::size_t>(n)))) {
            engine::logLine("test server: frame over the limit, client dropped");
            return false;
        }
        // One read may bring several frames or part of one. Both flags are tested each round
        // because a handler can set them: a client cut off by its first frame gets no answer to
        // the second.
        while (!client.cut && !client.closing) {
            auto payload = client.codec.next();
            if (!payload) break;
            if (!handleFrame(client, *payload)) return false;
        }
        if (client.codec.failed()) {
            engine::logLine("test server: frame over the limit, client dropped");
            return false;
        }
    }
    if (!client.out.empty() && (revents & POLLOUT)) {
        const ssize_t n = ::send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        // A partial send is normal; the rest stays at the front for the next POLLOUT.
        if (n > 0) client.out.erase(0, static_cast<std::size_t>(n));
        // false here is the planned end of closeAfterSending(), not a failure.
        if (client.closing && client.out.empty()) return false;
    }
    return true;
}

bool GameTestServer::handleFrame(Client& client, const std::string& payload) {
    Envelope request;
    if (!request.ParseFromString(payload)) {
        engine::logLine("test server: %zu bytes that are not a message, client dropped",
                        payload.size());
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(request);
    }
    ClientHandler handler;
    {
        // The handler is copied out because it must run without the lock: received() or serve()
        // called from it would otherwise lock a mutex its own thread already holds.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = handlers_.find({request.data_cmd_kind(), request.data_cmd_subid()});
        if (it != handlers_.end()) handler = it->second;
    }
    if (!handler) {
        engine::logLine("test server: nothing answers kind %d sub %d", request.data_cmd_kind(),
                        request.data_cmd_subid());
        return true;
    }
    // Finds the id by address, since a Client doesn't hold its own; map nodes don't move.
    for (const auto& [id, c] : clients_) {
        if (&c == &client) {
            handler(id, request);
            break;
        }
    }
    return true;
}

std::vector<GameTestServer::Envelope> GameTestServer::answerLogin(const Envelope& request) const {
    bs::client::LoginReq login;
    // An unreadable login gets no reply, yet the client stays connected, unlike one whose envelope
    // doesn't parse.
    if (!login.ParseFromString(request.data())) return {};
    const bs::client::LoginRsp reply = loginReply(login);
    engine::logLine("test server: login answered with result %d", reply.login_result());
    Envelope out;
    out.set_data(reply.SerializeAsString());
    out.set_att_apptype(kAppTypeLogin);
    out.set_att_appid(request.att_appid());
    out.set_data_cmd_kind(kKindClient);
    out.set_data_cmd_subid(kSubLoginRsp);
    return {out};
}

bs::client::LoginRsp GameTestServer::loginReply(const bs::client::LoginReq& request) const {
    // A token decides alone: when one is given, account name and password aren't looked at, and an
    // unknown token fails even beside a correct password.
    const TestAccount* account = request.token().empty() ? accounts_.byAccount(request.account())
                                                         : accounts_.byToken(request.token());
    const bool ok =
        account && (!request.token().empty() || account->password == request.password());
    bs::client::LoginRsp reply;
    if (!ok) {
        // One text for both cases: a login must not tell which accounts exist.
        reply.set_login_result(1);
        reply.set_login_info(kLoginFailed);
        return reply;
    }
    reply.set_login_result(0);
    reply.set_login_info(kLoginOk);
    auto* base = reply.mutable_base_info();
    base->set_user_id(account->userId);
    base->set_game_id(account->gameId);
    base->set_nick_name(account->nickName);
    base->set_custom_face(account->customFace);
    base->set_gender(account->gender);
    base->set_face_id(account->faceId);
    base->set_vip_level(account->vipLevel);
    base->set_noble_level(account->nobleLevel);
    auto* extra = reply.mutable_extra_info();
    // The server hands back the password's digest, never the password.
    extra->set_login_pass(engine::crypto::md5Hex(account->password));
    extra->set_account(account->account);
    extra->set_user_id(account->userId);
    return reply;
}

}  // namespace tools
