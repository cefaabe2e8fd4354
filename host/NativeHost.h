#pragma once
// Everything the client asks of the native host: the logon view, MsgManger,
// the desktop AES object, the crash reporter, the path conversion, the three
// platform bridges and the host's settings. Client code reaches the running
// host through host::current() (host/Host.h) and never keeps it.
//
// All operations are called on the main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/QrCode.h"
#include "host/BridgeValue.h"
#include "host/MobileBase.h"

namespace host {

class ScriptEntry;

// Operations a host may or may not have. The client probes with offers()
// and skips a missing one without a message.
enum class OptionalOp {
    setPublishMode,
    getITEventServerInfo,
    getITEventStartTime,
    getITEventEndTime,
};

class NativeHost {
  public:
    virtual ~NativeHost();

    // --- Logon view (KelLogonView) ---
    // One pending host notice (a JSON text), the empty text when none.
    virtual std::string getReceiveMsg() = 0;
    // Logs in; the answer comes later as the server's login reply.
    virtual void postLoginReq(const std::string& account, const std::string& password, int n) = 0;
    // Shows (true) or hides (false) the host's own login view.
    virtual void popLogonUI(bool show) = 0;
    virtual void LoginByWXQRCodeScan() = 0;
    // true: test servers, false: live servers.
    virtual void changeTestEnvironment(bool test) = 0;
    virtual void u8IsGameCheck() = 0;
    // kind 1 account login, 6 after Weibo, 7 after Alipay.
    virtual void postToken(const std::string& token, int kind) = 0;
    // Adds one game gate; postSaveIpAndPort keeps the gates given so far.
    virtual void postIpAndPort(const std::string& ip, int port) = 0;
    virtual void postSaveIpAndPort() = 0;

    // --- MsgManger ---
    // The only socket send of the client.
    virtual void send_msg(const MobileBase& record) = 0;
    // 0 or less before login.
    virtual std::int64_t getUserID() = 0;
    // The serialized login reply.
    virtual std::string getUserInfo() = 0;
    // A channel definition; nothing when the host has none of that name.
    virtual std::optional<std::string> getChannelDef(const std::string& key) = 0;
    // 1 live.
    virtual int ChangeUsePublishMode() = 0;
    virtual bool offers(OptionalOp op) const = 0;
    // Optional (OptionalOp::setPublishMode).
    virtual void setPublishMode(int mode) = 0;
    // Desktop DES of a web request body / of the pay-page query, under the
    // host's own key; nothing on failure.
    virtual std::optional<std::string> getDesStr(const std::string& text) = 0;
    virtual std::optional<std::string> getDesWebStr(const std::string& text) = 0;
    virtual std::string getWin32MacAddress() = 0;
    // The milliseconds part of the current time.
    virtual int getMillisecond() = 0;
    virtual void MessageBox(const std::string& title, const std::string& text) = 0;
    virtual void another_login() = 0;
    virtual void PushGameScene(const BridgeValue& a, const BridgeValue& b) = 0;
    // The QR code of a URL, for the engine to draw as the child "QRCode";
    // an empty code when the host cannot make one.
    virtual engine::render::QrCode getQRCode(const std::string& url) = 0;
    // Optional: address and port joined by "|", and the hall socket's
    // connect start and end in milliseconds. Nothing when not offered.
    virtual std::optional<std::string> getITEventServerInfo() = 0;
    virtual std::optional<std::int64_t> getITEventStartTime() = 0;
    virtual std::optional<std::int64_t> getITEventEndTime() = 0;
    // Games the host runs itself.
    virtual void connectVintoro() = 0;
    virtual void saveInfosForBeatZombies(std::int64_t matchId, std::int64_t groupId,
                                         std::int64_t appId, std::int64_t minimum,
                                         std::int64_t moneyType) = 0;

    // --- AesTool of my (desktop) ---
    virtual std::string EncryptionAES(const std::string& text, const std::string& key) = 0;
    virtual std::string DecryptionAES(const std::string& text, const std::string& key) = 0;

    // --- Crash reporter and path conversion ---
    virtual void buglyReportKelException(const std::string& message,
                                         const std::string& traceback) = 0;
    // A UTF-8 path as the desktop's GBK code page text.
    virtual std::string TGBK(const std::string& path) = 0;

    // --- Platform bridges ---
    // A static method of an Android host class. The descriptor is the JNI
    // type descriptor, e.g. "(Ljava/lang/String;II)V". The answer is the
    // method's result as the bridge gives it, also after a failed call.
    virtual BridgeValue callAndroidStatic(const std::string& className, const std::string& method,
                                          const std::string& descriptor,
                                          const BridgeArgs& args) = 0;
    // A class method of the iOS class KelHelp with at most one dictionary.
    virtual BridgeValue callIosKelHelp(const std::string& method,
                                       const std::optional<BridgeDict>& dict) = 0;
    // A method of a desktop host object.
    virtual BridgeValue callWindows(const std::string& object, const std::string& method,
                                    const BridgeArgs& args) = 0;

    // --- Settings of the build (keys and secrets live here) ---
    virtual std::optional<std::string> setting(const std::string& key) = 0;

    // --- Entry side ---
    // The client's entry points that the host calls on the main thread;
    // nullptr detaches them. The entry must outlive its registration.
    virtual void setScriptEntry(ScriptEntry* entry) = 0;
};

}  // namespace host
