#pragma once
// A small game server for tests and for running the client on this
// machine. It listens on 127.0.0.1, speaks the client's framing (a 4-byte
// big-endian length and a serialized bs.gate.TransferDataReq), answers a
// login (kind 13, sub 1) with a login reply (sub 2) from its test accounts,
// and records every message it receives. More answers are added with on(),
// or with serve() for answers that know their client, send later and keep
// per-client state (the loopback world of LoopbackWorld).
//
// A client that sends bad input (a frame over the limit, bytes that are not
// an envelope) is disconnected; the server keeps serving the others. A
// handler may also cut a client off on purpose (disconnect), as a network
// that fails would: what was queued for it is lost.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gate.pb.h"
#include "tools/TestAccounts.h"

namespace bs::client {
class LoginReq;
class LoginRsp;
}  // namespace bs::client

namespace tools {

class GameTestServer {
  public:
    using Envelope = bs::gate::TransferDataReq;
    // The answers to one message, sent back in order to the client that sent it.
    using Handler = std::function<std::vector<Envelope>(const Envelope& request)>;
    // An answer that knows its client: it sends with send() and after()
    // (server thread only, which is where handlers and timers run).
    using ClientHandler = std::function<void(int client, const Envelope& request)>;
    using Task = std::function<void()>;

    static constexpr const char* kLoginOk = "登录成功";
    static constexpr const char* kLoginFailed = "账号或密码错误";

    explicit GameTestServer(TestAccounts accounts, std::size_t maxFrameBytes = 1 << 20);
    ~GameTestServer();
    GameTestServer(const GameTestServer&) = delete;
    GameTestServer& operator=(const GameTestServer&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port) and serves on a thread
    // of its own. false when the port cannot be had.
    bool start(int port = 0);
    void stop();
    int port() const { return port_; }

    // Replaces the answer to messages of (kind, sub). Any thread, before
    // start() for serve().
    void on(int kind, int sub, Handler handler);
    void serve(int kind, int sub, ClientHandler handler);
    // Called on the server thread when a client has gone.
    void onClientLeft(std::function<void(int client)> left);
    // Called on the server thread after each message queued for a client
    // (before start). It may send and disconnect as a handler does; what it
    // sends itself is not watched again.
    void onSent(std::function<void(int client, const Envelope& message)> watcher);

    // Server thread only: sends to a client now, or runs a task for it
    // after a delay (dropped when the client leaves first).
    void send(int client, const Envelope& message);
    void after(int client, std::chrono::milliseconds delay, Task task);
    // Server thread only: a task of the server itself, which runs whether
    // or not the client it serves is still connected (a table that plays
    // on while a player is away). Its owner makes it lapse when it goes.
    void later(std::chrono::milliseconds delay, Task task);
    // Server thread only: closes the client's connection once the handler
    // or task under way has returned; queued output is discarded and the
    // client-left callback runs as for any client that goes.
    void disconnect(int client);
    // Server thread only: reads nothing more from the client and closes its
    // connection once what was queued for it has gone out.
    void closeAfterSending(int client);

    // Every message received, in order of arrival. Any thread.
    std::vector<Envelope> received() const;
    std::size_t receivedCount() const;

    // The login reply for a request, as the login handler sends it.
    bs::client::LoginRsp loginReply(const bs::client::LoginReq& request) const;
    // The whole answer to a login message (nothing when it does not parse).
    std::vector<Envelope> answerLogin(const Envelope& request) const;

  private:
    struct Client;

    void run();
    int pollTimeout() const;
    void runDueTasks();
    void dropClient(int id);
    void dropDisconnected();
    void acceptClients();
    bool serveClient(Client& client, short revents);
    bool handleFrame(Client& client, const std::string& payload);

    const TestAccounts accounts_;
    const std::size_t maxFrameBytes_;
    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;

    mutable std::mutex mutex_;
    std::map<std::pair<int, int>, ClientHandler> handlers_;
    std::function<void(int)> clientLeft_;
    std::function<void(int, const Envelope&)> sentWatcher_;
    bool watchingSent_ = false;  // server thread only
    std::vector<Envelope> received_;

    // Server thread only.
    std::map<int, Client> clients_;
    int nextClient_ = 1;
    std::multimap<std::chrono::steady_clock::time_point, Task> serverTasks_;
    std::vector<int> disconnecting_;
};

}  // namespace tools
