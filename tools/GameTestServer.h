#pragma once
// A small game server for tests and for running the client on this
// machine. It listens on 127.0.0.1, speaks the client's framing (a 4-byte
// big-endian length and a serialized bs.gate.TransferDataReq), answers a
// login (kind 13, sub 1) with a login reply (sub 2) from its test accounts,
// and records every message it receives. More answers are added with on().
//
// A client that sends bad input (a frame over the limit, bytes that are not
// an envelope) is disconnected; the server keeps serving the others.
#include <atomic>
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

namespace testkit {

class GameTestServer {
  public:
    using Envelope = bs::gate::TransferDataReq;
    // The answers to one message, sent back in order to the client that sent it.
    using Handler = std::function<std::vector<Envelope>(const Envelope& request)>;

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

    // Replaces the answer to messages of (kind, sub). Any thread.
    void on(int kind, int sub, Handler handler);

    // Every message received, in order of arrival. Any thread.
    std::vector<Envelope> received() const;
    std::size_t receivedCount() const;

    // The login reply for a request, as the login handler sends it.
    bs::client::LoginRsp loginReply(const bs::client::LoginReq& request) const;

  private:
    struct Client;

    void run();
    void acceptClients(std::vector<Client>& clients);
    bool serveClient(Client& client, short revents);
    bool handleFrame(Client& client, const std::string& payload);
    std::vector<Envelope> answer(const Envelope& request);
    std::vector<Envelope> answerLogin(const Envelope& request) const;

    const TestAccounts accounts_;
    const std::size_t maxFrameBytes_;
    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;

    mutable std::mutex mutex_;
    std::map<std::pair<int, int>, Handler> handlers_;
    std::vector<Envelope> received_;
};

}  // namespace testkit
