#pragma once
// The native host of the desktop app: a real TCP connection to the game
// server, the host's own login, channel definitions, gates and settings
// from its config, the host notice queue, DES and AES under keys of the
// settings, QR codes, and crash reports appended to a log file. It presents
// the desktop ("windows") profile of the client.
//
// Connection. postLoginReq (or postToken) opens the connection when none is
// up: the gates given by the client (postIpAndPort + postSaveIpAndPort), else
// the configured gates of the live or the test servers, tried in order. The
// connection's thread hands every server message to reveDataFromC on the
// main thread, in order and once each, and reports what happens to the
// connection through the client's onSocketStateToKel:
//   "KelLogonView_OnConnected"      a gate accepted the connection
//   "KelLogonView_OnConnectTimeout" no gate accepted it in time
//   "KelLogonView_ServerTimeOut"    no login reply in time, or the connection
//                                   ended before the login reply
//   "KelGameView_OnConnected"       a successful login reply arrived
//   "KelGameView_OnDisconnected"    the connection ended after the login
//   "KelGameView_OnConnectTimeout"  a reconnect found no gate
//   "KelGameView_WaitingTimeout"    a reconnect got no login reply in time
// Bad input from the server (a frame over the limit, one that does not
// complete in time or is cut off, bytes that are not an envelope) ends the
// connection; what came before it has been delivered, nothing after it is.
//
// Reconnect. When the connection of a logged-in session ends by itself, the
// host opens a new one to the same gates after a bounded back-off (the
// config's ReconnectPolicy) and sends the session's login again; a login
// reply that succeeds ends the back-off ("KelGameView_OnConnected" again),
// one that fails ends the session. The session's login is held in memory
// only, for this, and is wiped when the session ends. A login posted by
// the client, another_login or the host's end stops a reconnect under way;
// a logout reply from the server (LogoutRsp, e.g. the account logged on
// elsewhere) ends the session, so that no reconnect follows the close.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/ConnectionStatus.h"
#include "host/DesktopCipher.h"
#include "host/DesktopHostConfig.h"
#include "host/DesktopSettings.h"
#include "host/EntryRelay.h"
#include "host/NativeHost.h"
#include "host/TcpConnection.h"

namespace bs::client {
class LoginReq;
}

namespace host {

class DesktopHost : public NativeHost {
  public:
    static constexpr const char* kLogonConnected = "KelLogonView_OnConnected";
    static constexpr const char* kLogonConnectTimeout = "KelLogonView_OnConnectTimeout";
    static constexpr const char* kLogonServerTimeout = "KelLogonView_ServerTimeOut";
    static constexpr const char* kGameConnected = "KelGameView_OnConnected";
    static constexpr const char* kGameDisconnected = "KelGameView_OnDisconnected";
    static constexpr const char* kGameConnectTimeout = "KelGameView_OnConnectTimeout";
    static constexpr const char* kGameWaitingTimeout = "KelGameView_WaitingTimeout";
    static constexpr const char* kStateCallback = "onSocketStateToKel";

    explicit DesktopHost(DesktopHostConfig config);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // What the host shows of the connection (any thread): its bar while
    // reconnect attempts run, its notice when they ended or a login failed.
    ConnectionStatus connectionStatus() const;
    static constexpr const char* kBackToLogon = "kelGlobalFunction_exitU8Logon";

    // The platform profile for the boot chain (the config's "platform").
    const std::string& platform() const { return config_.platform; }

    // --- What the desktop app hands in (any thread) ---
    // A host notice (a JSON text) for the logon view's poll.
    void queueNotice(std::string json);
    // A global of the client that the host calls by name, e.g.
    // "win32OnFocusUpdateFund" when the window gets the focus.
    void callGlobal(std::string name, BridgeArgs args = {});

    // --- NativeHost ---
    std::string getReceiveMsg() override;
    void postLoginReq(const std::string& account, const std::string& password, int n) override;
    void popLogonUI(bool show) override;
    void LoginByWXQRCodeScan() override;
    void changeTestEnvironment(bool test) override;
    void u8IsGameCheck() override;
    void postToken(const std::string& token, int kind) override;
    void postIpAndPort(const std::string& ip, int port) override;
    void postSaveIpAndPort() override;

    void send_msg(const MobileBase& record) override;
    std::int64_t getUserID() override;
    std::string getUserInfo() override;
    std::optional<std::string> getChannelDef(const std::string& key) override;
    int ChangeUsePublishMode() override;
    bool offers(OptionalOp op) const override;
    void setPublishMode(int mode) override;
    std::optional<std::string> getDesStr(const std::string& text) override;
    std::optional<std::string> getDesWebStr(const std::string& text) override;
    std::string getWin32MacAddress() override;
    int getMillisecond() override;
    void MessageBox(const std::string& title, const std::string& text) override;
    void another_login() override;
    void PushGameScene(const BridgeValue& a, const BridgeValue& b) override;
    engine::render::QrCode getQRCode(const std::string& url) override;
    std::optional<std::string> getITEventServerInfo() override;
    std::optional<std::int64_t> getITEventStartTime() override;
    std::optional<std::int64_t> getITEventEndTime() override;
    void connectVintoro() override;
    void saveInfosForBeatZombies(std::int64_t matchId, std::int64_t groupId, std::int64_t appId,
                                 std::int64_t minimum, std::int64_t moneyType) override;

    std::string EncryptionAES(const std::string& text, const std::string& key) override;
    std::string DecryptionAES(const std::string& text, const std::string& key) override;
    void buglyReportKelException(const std::string& message, const std::string& traceback) override;
    std::string TGBK(const std::string& path) override;

    BridgeValue callAndroidStatic(const std::string& className, const std::string& method,
                                  const std::string& descriptor, const BridgeArgs& args) override;
    BridgeValue callIosKelHelp(const std::string& method,
                               const std::optional<BridgeDict>& dict) override;
    BridgeValue callWindows(const std::string& object, const std::string& method,
                            const BridgeArgs& args) override;

    std::optional<std::string> setting(const std::string& key) override;
    void setScriptEntry(ScriptEntry* entry) override { relay_.setEntry(entry); }

  private:
    // Main thread.
    void sendLogin(const bs::client::LoginReq& request, int loginType);
    // Sends a login envelope on the live connection, or on a new one to
    // `gates`; connectionMutex_ held.
    void loginOn(std::vector<Gate> gates, const std::string& loginBytes);
    void openConnection(std::vector<Gate> gates);
    void stopReconnecting();  // mutex_ held
    std::vector<Gate> gatesInUse() const;
    std::string crashLogPath() const;
    static void notOnDesktop(const char* what);

    // The connection's thread.
    TcpConnection::Verdict onFrame(std::string payload);
    bool keepLoginReply(const std::string& bytes);
    void endSessionByServer();
    void onConnected(const Gate& gate);
    void onConnectFailed(const Gate& lastTried);
    void onDropped(TcpConnection::Drop drop);
    void reportState(const char* state);
    // mutex_ held; true when the attempts are used up and the session is over.
    bool scheduleReconnect();
    // The session is gone for good: the client goes back to its logon screen.
    void sessionLost();
    void loginFailed(std::string reason);
    void endSession();  // mutex_ held

    // The reconnect thread.
    void runReconnects();
    void reconnect(std::uint64_t epoch);

    const DesktopHostConfig config_;
    const DesktopSettings settings_;
    const DesktopCipher cipher_;
    EntryRelay relay_;

    // Main thread only.
    bool testEnvironment_;
    int publishMode_;
    std::vector<Gate> givenGates_;  // postIpAndPort since the last save
    std::vector<Gate> keptGates_;   // postSaveIpAndPort
    std::optional<int> loginType_;  // "nLoginType" of the last login posted

    // Shared with the connection's thread.
    mutable std::mutex mutex_;
    std::deque<std::string> notices_;
    std::string loginReply_;
    std::int64_t userId_ = 0;
    bool loggedIn_ = false;  // the connection's login succeeded
    std::optional<Gate> serverGate_;
    std::optional<std::int64_t> connectStartMs_;
    std::optional<std::int64_t> connectEndMs_;
    std::string pendingLogin_;  // the login envelope awaiting its reply
    std::string sessionLogin_;  // the login of the live session, for a reconnect
    std::vector<Gate> sessionGates_;
    bool reconnecting_ = false;  // the connection up or coming is a reconnect
    ConnectionStatus status_;
    std::string tlsRefusal_;    // why the last gate's TLS peer was refused
    int reconnectAttempt_ = 0;  // attempts made since the drop
    std::optional<std::chrono::steady_clock::time_point> reconnectAt_;
    std::uint64_t reconnectEpoch_ = 0;  // moves on when a reconnect is called off
    bool stopping_ = false;
    std::condition_variable reconnectWake_;
    std::thread reconnectThread_;

    // Guards connection_ (the main thread and the reconnect thread replace
    // it). Taken before mutex_, never while a connection's thread is joined
    // under mutex_.
    std::mutex connectionMutex_;

    // Declared last: it ends, and its thread stops, before the state above goes.
    std::unique_ptr<TcpConnection> connection_;
};

}  // namespace host
