#pragma once
// The native host of the tests. It records every operation the client asks
// for, in order, answers from the script the test fills in, keeps a queue of
// host notices for the logon view's poll, and injects server messages and
// named host calls the way a real host does: queued for the main thread and
// delivered to the registered entry when engine::MainThreadQueue drains.
// It has no logic of its own. offers() and setScriptEntry() are plumbing and
// are not recorded.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/EntryRelay.h"
#include "host/FakeHostScript.h"
#include "host/HostCall.h"
#include "host/NativeHost.h"

namespace host {

class FakeHost : public NativeHost {
  public:
    // The record starts with room for a few hundred calls: the client asks
    // the host on every message (its user id on each balance), and the
    // record is read only by the test.
    FakeHost() { calls_.reserve(kReservedCalls); }

    // --- What the test sets ---
    FakeHostScript& script() { return script_; }
    // A notice for a later getReceiveMsg; notices come back first in, first out.
    void queueNotice(std::string json);
    size_t pendingNotices() const { return notices_.size(); }
    // As the host's network thread would: reveDataFromC on the main thread.
    void injectServerMessage(std::string bytes);
    // A global the host calls by name, on the main thread.
    void injectGlobalCall(std::string name, BridgeArgs args = {});

    // --- What the client did ---
    const std::vector<HostCall>& calls() const { return calls_; }
    std::vector<HostCall> callsNamed(std::string_view name) const;
    std::vector<MobileBase> sends() const;
    std::optional<MobileBase> lastSend() const;
    std::vector<BridgeCall> bridgeCalls() const;
    ScriptEntry* scriptEntry() const { return relay_.entry(); }
    // Forgets the calls; the script and the notices stay.
    void clear() { calls_.clear(); }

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
    static constexpr size_t kReservedCalls = 256;
    // A call without arguments, the common one, is recorded in place.
    template <size_t N>
    void record(const char (&name)[N]) {
        calls_.emplace_back(std::string(name, N - 1), BridgeArgs(), std::nullopt, std::nullopt);
    }
    void record(std::string name, BridgeArgs args);
    BridgeValue recordBridge(BridgeCall call, const BridgeValue* answer);
    template <class T>
    std::optional<T> ifOffered(OptionalOp op, const std::optional<T>& value) const {
        return offers(op) ? value : std::nullopt;
    }

    FakeHostScript script_;
    std::vector<HostCall> calls_;
    std::deque<std::string> notices_;
    EntryRelay relay_;
};

}  // namespace host
