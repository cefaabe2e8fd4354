// DesktopHost: the connection, the login and the client's messages.
#include "host/DesktopHost.h"

#include <openssl/crypto.h>

#include <chrono>

#include "client.pb.h"
#include "engine/Log.h"
#include "gate.pb.h"

namespace host {
namespace {

// Addresses of the login messages: command kind Client, its login request
// and reply, sent to the login server application.
constexpr int kKindClient = 13;
constexpr int kSubLoginReq = 1;
constexpr int kSubLoginRsp = 2;
constexpr int kSubLogoutRsp = 4;
constexpr int kAppTypeLogin = 7;

// Why a login failed, for the host's notice.
constexpr const char* kNoGate = "无法连接服务器";
constexpr const char* kCertificateRefused = "服务器证书不可信";
constexpr const char* kNoReply = "服务器没有响应";
constexpr const char* kNoUserReply = "登录回复没有用户";
constexpr const char* kUnreadableReply = "登录回复无法读取";

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A login request holds a password: its bytes are overwritten before they go.
void wipe(std::string& secret) {
    if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

std::string envelope(int appType, int appId, int kind, int sub, const std::string& data) {
    bs::gate::TransferDataReq req;
    req.set_data(data);
    req.set_att_apptype(appType);
    req.set_att_appid(appId);
    req.set_data_cmd_kind(kind);
    req.set_data_cmd_subid(sub);
    return req.SerializeAsString();
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostConfig config)
    : config_(std::move(config)),
      settings_(config_.settings),
      cipher_([this](const std::string& key) { return setting(key); }),
      testEnvironment_(config_.testEnvironment),
      publishMode_(config_.publishMode) {
    reconnectThread_ = std::thread([this] { runReconnects(); });
}

DesktopHost::~DesktopHost() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        stopReconnecting();
    }
    reconnectWake_.notify_all();
    reconnectThread_.join();
    {
        // The connection's thread calls back into this object; it stops first.
        std::lock_guard<std::mutex> lock(connectionMutex_);
        connection_.reset();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    endSession();
}

// --- Host notices and named calls ---

void DesktopHost::queueNotice(std::string json) {
    std::lock_guard<std::mutex> lock(mutex_);
    notices_.push_back(std::move(json));
}

void DesktopHost::callGlobal(std::string name, BridgeArgs args) {
    relay_.postGlobalCall(std::move(name), std::move(args));
}

ConnectionStatus DesktopHost::connectionStatus() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

std::string DesktopHost::getReceiveMsg() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (notices_.empty()) return "";
    std::string next = std::move(notices_.front());
    notices_.pop_front();
    return next;
}

// --- Login ---

void DesktopHost::postLoginReq(const std::string& account, const std::string& password, int n) {
    bs::client::LoginReq request;
    request.set_account(account);
    request.set_password(password);
    request.set_login_mode(n);
    // Neither the account nor the password goes to the log.
    engine::logLine("desktop host: account login (mode %d)", n);
    sendLogin(request, 0);
}

void DesktopHost::postToken(const std::string& token, int kind) {
    bs::client::LoginReq request;
    request.set_token(token);
    request.set_token_kind(kind);
    engine::logLine("desktop host: token login (kind %d)", kind);
    // Kinds 6 and 7 are the Weibo and Alipay logins; 1 is an account's token.
    sendLogin(request, kind == 1 ? 0 : kind);
}

void DesktopHost::sendLogin(const bs::client::LoginReq& request, int loginType) {
    loginType_ = loginType;
    std::string bytes =
        envelope(kAppTypeLogin, 0, kKindClient, kSubLoginReq, request.SerializeAsString());
    {
        // The client's own login replaces whatever a reconnect was doing.
        std::lock_guard<std::mutex> lock(mutex_);
        stopReconnecting();
        status_ = {};
        tlsRefusal_.clear();
    }
    std::lock_guard<std::mutex> lock(connectionMutex_);
    loginOn(gatesInUse(), bytes);
    wipe(bytes);
}

void DesktopHost::loginOn(std::vector<Gate> gates, const std::string& loginBytes) {
    if (!connection_ || !connection_->alive()) openConnection(std::move(gates));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wipe(pendingLogin_);
        pendingLogin_ = loginBytes;
    }
    // Armed before the request leaves: a quick reply must find the wait to end.
    connection_->awaitReply(config_.replyTimeout);
    if (!connection_->send(loginBytes)) engine::logText("desktop host: login request not sent");
}

void DesktopHost::openConnection(std::vector<Gate> gates) {
    // The old connection's thread has ended (or ends now) before a new one starts.
    connection_.reset();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loggedIn_ = false;
        serverGate_.reset();
        connectStartMs_ = nowMs();
        connectEndMs_.reset();
        sessionGates_ = gates;
    }
    TcpConnection::Events events;
    events.connected = [this](const Gate& gate) { onConnected(gate); };
    events.connectFailed = [this](const Gate& gate) { onConnectFailed(gate); };
    events.tlsRefused = [this](const std::string& why) {
        std::lock_guard<std::mutex> lock(mutex_);
        tlsRefusal_ = why;
    };
    events.frame = [this](std::string payload) { return onFrame(std::move(payload)); };
    events.dropped = [this](TcpConnection::Drop drop) { onDropped(drop); };
    connection_ =
        std::make_unique<TcpConnection>(std::move(gates), config_.connection, std::move(events));
}

std::vector<Gate> DesktopHost::gatesInUse() const {
    if (!keptGates_.empty()) return keptGates_;
    return testEnvironment_ ? config_.testGates : config_.liveGates;
}

void DesktopHost::changeTestEnvironment(bool test) {
    // Takes effect with the next connection.
    testEnvironment_ = test;
    engine::logLine("desktop host: %s servers", test ? "test" : "live");
}

void DesktopHost::postIpAndPort(const std::string& ip, int port) {
    const Gate gate{ip, port};
    if (!gate.usable()) {
        engine::logLine("desktop host: a gate without a usable address or port (%d), skipped",
                        port);
        return;
    }
    givenGates_.push_back(gate);
}

void DesktopHost::postSaveIpAndPort() {
    if (givenGates_.empty()) return;
    keptGates_ = std::move(givenGates_);
    givenGates_.clear();
    engine::logLine("desktop host: %zu gates kept", keptGates_.size());
}

void DesktopHost::another_login() {
    // The account logged on elsewhere: this session is over.
    engine::logText("desktop host: logged on elsewhere, connection closed");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopReconnecting();
        endSession();
    }
    {
        std::lock_guard<std::mutex> lock(connectionMutex_);
        connection_.reset();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    loggedIn_ = false;
    loginReply_.clear();
    userId_ = 0;
}

// --- The client's messages ---

void DesktopHost::send_msg(const MobileBase& record) {
    if (record.nSize < 0 || static_cast<std::size_t>(record.nSize) != record.buff.size()) {
        engine::logLine("desktop host: kind %d sub %d not sent, size %d does not match %zu bytes",
                        record.kind_id, record.sub_id, record.nSize, record.buff.size());
        return;
    }
    const std::string bytes =
        envelope(record.app_type, record.app_id, record.kind_id, record.sub_id, record.buff);
    std::lock_guard<std::mutex> lock(connectionMutex_);
    if (!connection_ || !connection_->send(bytes)) {
        engine::logLine("desktop host: kind %d sub %d not sent, no connection or too large",
                        record.kind_id, record.sub_id);
    }
}

std::int64_t DesktopHost::getUserID() {
    std::lock_guard<std::mutex> lock(mutex_);
    return userId_;
}

std::string DesktopHost::getUserInfo() {
    std::lock_guard<std::mutex> lock(mutex_);
    return loginReply_;
}

// --- The connection's thread ---

TcpConnection::Verdict DesktopHost::onFrame(std::string payload) {
    bs::gate::TransferDataReq message;
    if (!message.ParseFromString(payload)) {
        engine::logLine("desktop host: %zu bytes from the server are not a message",
                        payload.size());
        return TcpConnection::Verdict::Reject;
    }
    const bool loginReply =
        message.data_cmd_kind() == kKindClient && message.data_cmd_subid() == kSubLoginRsp;
    if (message.data_cmd_kind() == kKindClient && message.data_cmd_subid() == kSubLogoutRsp)
        endSessionByServer();
    // The reply is kept before the client sees it: its handler reads it back.
    const bool loggedIn = loginReply && keepLoginReply(message.data());
    // Handed on as read: the client does not parse the envelope again.
    relay_.postServerEnvelope(std::move(message));
    if (loggedIn) reportState(kGameConnected);
    return loginReply ? TcpConnection::Verdict::Reply : TcpConnection::Verdict::Accept;
}

bool DesktopHost::keepLoginReply(const std::string& bytes) {
    bs::client::LoginRsp reply;
    // A reply that does not parse is the client's to report; the host keeps
    // the last one it could read.
    if (!reply.ParseFromString(bytes)) {
        bool lost = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            wipe(pendingLogin_);
            lost = reconnecting_;
            if (lost) endSession();
        }
        if (lost)
            sessionLost();
        else
            loginFailed(kUnreadableReply);
        return false;
    }
    std::int64_t id = reply.base_info().user_id();
    if (id <= 0) id = reply.extra_info().user_id();
    // A success that names no user is no session: nothing is sent for user 0.
    const bool ok = reply.login_result() == 0 && id > 0;
    if (reply.login_result() == 0 && id <= 0) {
        engine::logText("desktop host: a login reply without a user id, taken as failed");
    }
    bool lost = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loginReply_ = bytes;
        userId_ = ok ? id : 0;
        loggedIn_ = ok;
        if (ok) status_ = {};
        lost = !ok && reconnecting_;
        if (ok) {
            // This login is the one a dropped session logs in with again.
            wipe(sessionLogin_);
            sessionLogin_ = std::move(pendingLogin_);
            pendingLogin_.clear();
            if (reconnecting_) engine::logText("desktop host: session back after a reconnect");
            reconnecting_ = false;
            reconnectAttempt_ = 0;
        } else {
            if (reconnecting_)
                engine::logText("desktop host: login refused on reconnect, session over");
            wipe(pendingLogin_);
            endSession();
        }
    }
    if (lost) {
        sessionLost();
    } else if (!ok) {
        loginFailed(reply.login_result() != 0 ? reply.login_info() : kNoUserReply);
    }
    return ok;
}

// The server ended the session (a logout, or the account logged on
// elsewhere): logging in again by itself when the connection then goes would
// take the account back from the other login, and that one from this again.
void DesktopHost::endSessionByServer() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!sessionLogin_.empty())
        engine::logText("desktop host: the server ended the session, no reconnect after it");
    endSession();
}

void DesktopHost::onConnected(const Gate& gate) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        serverGate_ = gate;
        connectEndMs_ = nowMs();
    }
    engine::logLine("desktop host: connected to %s:%d", gate.ip.c_str(), gate.port);
    reportState(kLogonConnected);
}

void DesktopHost::onConnectFailed(const Gate& lastTried) {
    bool reconnecting = false;
    bool lost = false;
    std::string refusal;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (lastTried.usable()) serverGate_ = lastTried;
        connectEndMs_ = nowMs();
        reconnecting = reconnecting_;
        if (reconnecting) lost = scheduleReconnect();
        refusal = tlsRefusal_;
    }
    engine::logText("desktop host: no gate accepted the connection");
    reportState(reconnecting ? kGameConnectTimeout : kLogonConnectTimeout);
    if (lost) sessionLost();
    if (!reconnecting) loginFailed(refusal.empty() ? kNoGate : kCertificateRefused);
}

void DesktopHost::onDropped(TcpConnection::Drop drop) {
    const char* state = kLogonServerTimeout;
    bool lost = false;
    bool loginCut = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const bool wasLoggedIn = loggedIn_;
        loggedIn_ = false;
        if (wasLoggedIn) {
            state = kGameDisconnected;
        } else if (reconnecting_) {
            state =
                drop == TcpConnection::Drop::ReplyTimeout ? kGameWaitingTimeout : kGameDisconnected;
        }
        // A login of the client's own that got no reply.
        loginCut = !wasLoggedIn && !reconnecting_ && !pendingLogin_.empty();
        if (wasLoggedIn || reconnecting_) lost = scheduleReconnect();
    }
    engine::logLine("desktop host: connection ended: %s", TcpConnection::dropName(drop));
    reportState(state);
    if (lost) sessionLost();
    if (loginCut) loginFailed(kNoReply);
}

void DesktopHost::reportState(const char* state) {
    relay_.postGlobalCall(kStateCallback, {std::string(state)});
}

// --- Reconnect ---

bool DesktopHost::scheduleReconnect() {
    if (stopping_ || sessionLogin_.empty()) {
        reconnecting_ = false;
        return false;
    }
    const ReconnectPolicy& policy = config_.reconnect;
    if (reconnectAttempt_ >= policy.attempts) {
        engine::logLine("desktop host: no reconnect after %d attempts, session over",
                        reconnectAttempt_);
        endSession();
        return true;
    }
    const auto delay = policy.delayBefore(reconnectAttempt_);
    ++reconnectAttempt_;
    reconnecting_ = true;
    reconnectAt_ = std::chrono::steady_clock::now() + delay;
    engine::logLine("desktop host: reconnect %d of %d in %lld ms", reconnectAttempt_,
                    policy.attempts, static_cast<long long>(delay.count()));
    status_ = {ConnectionStatus::Kind::Reconnecting, reconnectAttempt_, policy.attempts, ""};
    reconnectWake_.notify_all();
    return false;
}

void DesktopHost::sessionLost() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = {ConnectionStatus::Kind::Lost, 0, 0, ""};
    }
    // The client takes its own way back to the logon screen; the bar says why.
    relay_.postGlobalCall(kBackToLogon, {});
}

void DesktopHost::loginFailed(std::string reason) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = {ConnectionStatus::Kind::LoginFailed, 0, 0, std::move(reason)};
}

void DesktopHost::stopReconnecting() {
    reconnectAt_.reset();
    reconnecting_ = false;
    reconnectAttempt_ = 0;
    ++reconnectEpoch_;
}

void DesktopHost::endSession() {
    stopReconnecting();
    wipe(sessionLogin_);
}

void DesktopHost::runReconnects() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (!reconnectAt_) {
            reconnectWake_.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < *reconnectAt_) {
            reconnectWake_.wait_until(lock, *reconnectAt_);
            continue;
        }
        reconnectAt_.reset();
        const std::uint64_t epoch = reconnectEpoch_;
        lock.unlock();
        reconnect(epoch);
        lock.lock();
    }
}

void DesktopHost::reconnect(std::uint64_t epoch) {
    std::lock_guard<std::mutex> connectionLock(connectionMutex_);
    std::string login;
    std::vector<Gate> gates;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Called off meanwhile (a new login, another_login, the end): the
        // connection there now is not the dropped one.
        if (epoch != reconnectEpoch_ || stopping_ || sessionLogin_.empty()) return;
        login = sessionLogin_;
        gates = sessionGates_;
    }
    // The dropped connection's thread has ended; it goes before a new one.
    connection_.reset();
    loginOn(std::move(gates), login);
    wipe(login);
}

}  // namespace host
