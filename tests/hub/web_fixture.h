#pragma once
// The hub's web calls against a loopback phone web API: the booted hall on
// the fake host with a recording hall controller and hall screen, a
// logged-on user, real DES for every platform's body cipher (the desktop
// host's own key, the body key handed to the phone hosts), and a loopback
// server that deciphers each body, checks its sign with its own
// computation and answers from replies set per action or page.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ManualClock.h"
#include "engine/Layer.h"
#include "hub/DataTransHooksTarget.h"
#include "hub/HallController.h"
#include "hub/HallScreen.h"
#include "hub/LogonScreen.h"
#include "tests/hub/HubFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace hub {

// Records every operation the hub asks of it, as "name(arguments)".
class RecordingTarget : public DataTransHooksTarget {
  public:
    bool offers(HookOp op) const override { return offered.count(op) != 0; }
    void doSomethingAfterShareAndCharge() override { calls.push_back("doSomething()"); }
    void onVertifyClick() override { calls.push_back("onVertifyClick()"); }
    void refreshFundInfo() override { calls.push_back("refreshFundInfo()"); }
    void showChiperCard(const std::string& number, const std::string& password) override {
        calls.push_back("showChiperCard(" + number + "," + password + ")");
    }
    void whenGetShareUrl(const std::string& url) override {
        calls.push_back("whenGetShareUrl(" + url + ")");
    }
    void ShowFirstRedBag(const core::Value& redPackage) override {
        calls.push_back("ShowFirstRedBag(" + redPackage.toText() + ")");
    }
    void CheckFirstGift(const FirstGiftRecord& record) override {
        calls.push_back("CheckFirstGift()");
        firstGift = record;
    }
    void onGetPanicBuyingListRsp(const std::vector<PanicBuyingRow>& rows, bool onSale, bool autoPop,
                                 std::function<void()>) override {
        calls.push_back(std::string("onGetPanicBuyingListRsp(") + (onSale ? "on" : "off") + "," +
                        (autoPop ? "pop" : "nopop") + ")");
        panicRows = rows;
    }
    void onPanicBuyVerity(const core::Value& itemType, const core::Value& itemPrice,
                          const core::Value& sysId, const core::Value& presentPrice) override {
        calls.push_back("onPanicBuyVerity(" + itemType.toText() + "," + itemPrice.toText() + "," +
                        sysId.toText() + "," + presentPrice.toText() + ")");
    }
    void ontouch_event(const engine::NodePtr& button) override {
        calls.push_back("ontouch_event(" + button->getName() + ")");
    }
    void setGameTaskShow(const std::vector<bs::clientex::AmuseTaskItem>& tasks) override {
        calls.push_back("setGameTaskShow(" + std::to_string(tasks.size()) + ")");
    }
    const nlohmann::json* datalist() const override { return gameList ? &*gameList : nullptr; }
    engine::NodePtr hall_bottom() const override { return bottom; }
    SharePanel* shareView() override { return share; }

    std::set<HookOp> offered;
    std::vector<std::string> calls;
    FirstGiftRecord firstGift;
    std::vector<PanicBuyingRow> panicRows;
    std::optional<nlohmann::json> gameList;
    engine::NodePtr bottom;
    SharePanel* share = nullptr;
};

// Every operation of the hooks interface.
std::set<HookOp> allHookOps();

class FakeHallScreen : public engine::Layer, public HallScreen, public RecordingTarget {
  public:
    bool offers(HookOp op) const override { return RecordingTarget::offers(op); }
    void refreshFirstPay(int level) override {
        calls.push_back("refreshFirstPay(" + std::to_string(level) + ")");
    }
};

class FakeHall : public engine::Layer, public HallController, public RecordingTarget {
  public:
    FakeHall();
    void onReadData(int, int, int, int, const std::string&, int64_t) override {}
    void hideLoadingView() override { calls.push_back("hideLoadingView()"); }
    void sendSignUp(int64_t, bool) override {}
    HallScreen* newPlazaView() override { return screen.get(); }

    std::shared_ptr<FakeHallScreen> screen = std::make_shared<FakeHallScreen>();
};

// A logon screen that only waits: these tests start the hall themselves.
class QuietLogon : public engine::Layer, public LogonScreen {
  public:
    void onClientMessage(int, int, int, const std::string&, int64_t) override {}
};

// One request as the phone web API read it.
struct Seen {
    std::string method;
    std::string path;
    std::string action;  // the "action" query key of the web-API root
    std::vector<std::pair<std::string, std::string>> fields;  // body or query, in order
    std::string body;                                         // as it arrived

    std::optional<std::string> field(const std::string& name) const;
    std::vector<std::string> names() const;
};

class WebFixture : public HubFixture {
  public:
    static constexpr const char* kSigningKey = "0123456789abcdef0123456789abcdef";

  protected:
    static constexpr int64_t kUser = 10086;
    static constexpr const char* kBodyKey = "Bk7Qx2Lm";
    static constexpr const char* kDesktopKey = "Dsk8Host";
    static constexpr const char* kDevice = "dev-77";
    static constexpr const char* kVersion = "2.3.1.5";
    static constexpr const char* kOsVersion = "9";
    static constexpr const char* kLoginPass = "secret";
    static constexpr const char* kAndroidChannel = "164-7";

    void SetUp() override;
    void TearDown() override;

    // Boots the client for `os` ("windows", "android", "iphone", "linux")
    // to the hall with the user logged on and the web calls pointed at
    // the loopback server.
    void bootOn(const std::string& os = "windows");

    // Answers for an action of the web-API root, or a path of the site.
    void reply(const std::string& actionOrPath, testkit::HttpReply answer);
    void replyJson(const std::string& actionOrPath, const nlohmann::json& body) {
        reply(actionOrPath, {200, body.dump(), "application/json"});
    }
    // Waits until `n` requests in all have been answered and their
    // replies handled on the main thread.
    ::testing::AssertionResult settle(size_t n);
    std::vector<Seen> seen();
    // The requests of one action (or site path).
    std::vector<Seen> seen(const std::string& actionOrPath);

    std::vector<std::string> tipTexts();
    std::vector<std::string> toasts();
    // The sends of the host after `from`, as (kind, sub id).
    std::vector<std::pair<int, int>> sendsSince(size_t from) const;

    // The recording parts of the running client.
    std::shared_ptr<FakeHall> hall() { return hall_.lock(); }
    RecordingTarget& screen() { return *hall()->screen; }
    // A downloaded game's view with its rooms layer on the running scene.
    RecordingTarget& addTarnRooms();
    core::ManualClock& clock() { return *clock_; }

  private:
    void record(const testkit::RecordedRequest& request);

    std::weak_ptr<FakeHall> hall_;
    // The desktop host enciphers with its own key, the phone hosts with the body key.
    std::atomic<bool> desktop_{false};
    core::ManualClock* clock_ = nullptr;
    std::mutex mutex_;
    std::vector<Seen> seen_;
    std::map<std::string, testkit::HttpReply> replies_;

  public:
    // Last, so that it is destroyed first: its handler thread writes the
    // members above until it is joined.
    testkit::LoopbackHttpServer server;
};

// The phone web API's own check of a sign: the values of every field but
// "sign" (and the unsigned ones) in name order, then the key.
std::string expectedSign(std::vector<std::pair<std::string, std::string>> fields,
                         const std::set<std::string>& unsignedNames = {});

}  // namespace hub
