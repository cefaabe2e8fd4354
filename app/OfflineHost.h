#pragma once
// The native host of the desktop client while it has no server connection:
// channel definitions come from a JSON file of the shipped resources, sends
// are written to the log (their address and size, never their bytes), and
// every other operation answers "nothing". It keeps no game logic.
#include <map>
#include <string>

#include "host/NativeHost.h"

namespace host {

class OfflineHost : public NativeHost {
  public:
    // Reads the channel definitions: one JSON object of texts (numbers are
    // taken as their text). A missing or broken file gives none, with a log line.
    explicit OfflineHost(const std::string& channelFile);

    std::string getReceiveMsg() override { return ""; }
    void postLoginReq(const std::string&, const std::string&, int n) override;
    void popLogonUI(bool) override {}
    void LoginByWXQRCodeScan() override {}
    void changeTestEnvironment(bool) override {}
    void u8IsGameCheck() override {}
    void postToken(const std::string&, int) override {}
    void postIpAndPort(const std::string&, int) override {}
    void postSaveIpAndPort() override {}

    void send_msg(const MobileBase& record) override;
    std::int64_t getUserID() override { return 0; }
    std::string getUserInfo() override { return ""; }
    std::optional<std::string> getChannelDef(const std::string& key) override;
    int ChangeUsePublishMode() override { return 1; }
    bool offers(OptionalOp) const override { return false; }
    void setPublishMode(int) override {}
    std::optional<std::string> getDesStr(const std::string&) override { return std::nullopt; }
    std::optional<std::string> getDesWebStr(const std::string&) override { return std::nullopt; }
    std::string getWin32MacAddress() override { return ""; }
    int getMillisecond() override;
    void MessageBox(const std::string& title, const std::string& text) override;
    void another_login() override {}
    void PushGameScene(const BridgeValue&, const BridgeValue&) override {}
    engine::render::QrCode getQRCode(const std::string&) override { return {}; }
    std::optional<std::string> getITEventServerInfo() override { return std::nullopt; }
    std::optional<std::int64_t> getITEventStartTime() override { return std::nullopt; }
    std::optional<std::int64_t> getITEventEndTime() override { return std::nullopt; }
    void connectVintoro() override {}
    void saveInfosForBeatZombies(std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                                 std::int64_t) override {}

    std::string EncryptionAES(const std::string&, const std::string&) override { return ""; }
    std::string DecryptionAES(const std::string&, const std::string&) override { return ""; }
    void buglyReportKelException(const std::string& message, const std::string& traceback) override;
    std::string TGBK(const std::string& path) override { return path; }

    BridgeValue callAndroidStatic(const std::string&, const std::string&, const std::string&,
                                  const BridgeArgs&) override {
        return {};
    }
    BridgeValue callIosKelHelp(const std::string&, const std::optional<BridgeDict>&) override {
        return {};
    }
    BridgeValue callWindows(const std::string&, const std::string&, const BridgeArgs&) override {
        return {};
    }

    std::optional<std::string> setting(const std::string&) override { return std::nullopt; }
    void setScriptEntry(ScriptEntry* entry) override { entry_ = entry; }
    ScriptEntry* scriptEntry() const { return entry_; }

  private:
    std::map<std::string, std::string> channelDefs_;
    ScriptEntry* entry_ = nullptr;
};

}  // namespace host
