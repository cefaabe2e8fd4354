#pragma once
// The hall's entry work on an Android device: the booted client enters the
// real hall with its real main screen, against one loopback server that
// plays the phone web API (by "action=") and the user centre (by path, in
// test mode over plain HTTP). The web bodies are enciphered by the fake
// host's DES, whose plain texts the host's bridge calls keep, so that a test
// reads what was sent. Every request is logged by its action or path in
// arrival order, beside the pop-ups the fakes saw opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/HelpCallTable.h"
#include "client.pb.h"
#include "common/PlatformBusiness.h"
#include "hall/PlazaNeighbours.h"
#include "hall/RewardsTargets.h"
#include "hub/DataTransWeb.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LoopbackHttpServer.h"

namespace hall {

// The new-player notice or the activity centre as a test sees them: each
// writes its name into the shared log when it is added and can be closed.
class FakePopUp : public engine::Node, public XinshouGiftTarget, public ActiveViewTarget {
  public:
    explicit FakePopUp(std::function<void(const std::string&)> note) : note_(std::move(note)) {}
    void onEnter() override {
        engine::Node::onEnter();
        if (!entered_) note_(getName());
        entered_ = true;
    }
    // Closes as the real one does: its callback first, then it goes.
    void close() {
        auto fn = std::move(onClose_);
        onClose_ = nullptr;
        removeFromParent();
        if (fn) fn();
    }
    void refreshData(const nlohmann::json& reply) override { data = reply; }
    void setCloseCallback(std::function<void()> fn) override { onClose_ = std::move(fn); }
    void setJumpToDDZMatch(std::function<void()>) override {}
    void setGotoGameByPageid(std::function<void(int64_t)>) override {}
    void setCloseCallBack(std::function<void()> fn) override { onClose_ = std::move(fn); }
    void setAutoPop(bool flag) override { autoPop = flag; }
    void show() override {}
    void hideLoading() override {}
    void setActiveItems(const std::vector<hub::PanicBuyingRow>& list) override { rows = list; }
    void onPanicBuyVerity(const core::Value&, const core::Value&, const core::Value&,
                          const core::Value&) override {}

    nlohmann::json data;
    std::vector<hub::PanicBuyingRow> rows;
    bool autoPop = false;

  private:
    std::function<void(const std::string&)> note_;
    std::function<void()> onClose_;
    bool entered_ = false;
};

class StartupFixture : public HallScreenFixture {
  protected:
    static constexpr const char* kApi = "/do.aspx";

    void SetUp() override {
        HallScreenFixture::SetUp();
        bootConfig.os = "android";
        const std::string activity(bridge::android::AppActivity);
        script().androidAnswers[{activity, "getChanel"}] = channel;
        script().androidAnswers[{std::string(bridge::android::DesUtil), "encryptDES"}] = "CIPHER";
        // The user centre in test mode, over plain HTTP to this server.
        script().channelDefs["test"] = "1";
        script().settings["user_centre_test_host"] = "127.0.0.1:" + std::to_string(server.port());
        script().androidAnswers[{std::string(bridge::android::AesUtil), "encryptAES"}] = "AES";
        bs::client::LoginRsp login;
        login.mutable_base_info()->set_user_id(kUserId);
        login.mutable_base_info()->set_nick_name("玩家");
        login.mutable_extra_info()->set_account("player1");
        login.mutable_extra_info()->set_login_pass("secret");
        script().loginReply = login.SerializeAsString();
        server.setHandler(kApi, [this](const testkit::RecordedRequest& r) {
            return answer(r.param("action").value_or("?"));
        });
        for (const char* path :
             {"/v1/fudai/activity/activitystatus", "/v1/fudai/reward/goodsrewardstatus",
              "/v1/user/external/authorize", "/v1/user-profile/tag/get-user-single-tag"})
            server.setHandler(path, [this, path](const testkit::RecordedRequest&) {
                return answer(std::string(path).substr(1));
            });
    }

    // Boots and enters the hall with the web roots on this server and the
    // pop-ups of the chain played by fakes.
    void enter(const std::function<void()>& beforeEntering = {}) {
        bootRealHall([this, beforeEntering] {
            hub::DataTransWeb::getInstance().setRoots(
                {server.url(std::string(kApi) + "?"), server.url("/"), server.url("")});
            common::PlatformBusiness::setRoot(server.url(std::string(kApi) + "?"));
            auto& slots = PlazaNeighbours::get();
            auto make = [this](const std::string& name) {
                auto node = std::make_shared<FakePopUp>([this](const std::string& n) { note(n); });
                node->setName(name);
                popUps.push_back(node);
                return node;
            };
            if (withNotice) slots.mjhall_xinshouGift = [make] { return make("xinshouGiftLayer"); };
            if (withCentre)
                slots.mjhall_active = [make](std::function<void(const engine::NodePtr&)>) {
                    return make("ActiveView");
                };
            if (beforeEntering) beforeEntering();
        });
        // The entry's requests, the last ones it sends among them, all
        // answered before the test goes on.
        ASSERT_TRUE(awaitSeen({"getistakereward", "newregpackage", "getgoodstabs",
                               "v1/fudai/activity/activitystatus",
                               "v1/user-profile/tag/get-user-single-tag"}));
        clearLog();
    }

    // Runs main-thread work until the server has seen each of these (as
    // often as listed) and every request so far was answered and handled.
    ::testing::AssertionResult awaitSeen(const std::vector<std::string>& names) {
        auto all = testkit::runUntil(
            [&] {
                const auto now = seen();
                std::vector<std::string> left = now;
                for (const auto& name : names) {
                    auto it = std::find(left.begin(), left.end(), name);
                    if (it == left.end()) return false;
                    left.erase(it);
                }
                return true;
            },
            "requests seen");
        if (!all) return all;
        return settle();
    }

    // ---- the server's answers and what it saw ----

    void reply(const std::string& what, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        replies[what] = body;
    }
    testkit::HttpReply answer(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        log.push_back(what);
        auto found = replies.find(what);
        if (found == replies.end()) return testkit::HttpReply(404);
        const bool xml = !found->second.empty() && found->second[0] == '<';
        return testkit::HttpReply(200, found->second, xml ? "text/xml" : "application/json");
    }
    void note(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        log.push_back(what);
    }
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }
    // What was seen of these names, in order.
    std::vector<std::string> seenOf(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& entry : seen())
            if (std::find(names.begin(), names.end(), entry) != names.end()) out.push_back(entry);
        return out;
    }
    size_t countOf(const std::string& name) {
        const auto all = seen();
        return static_cast<size_t>(std::count(all.begin(), all.end(), name));
    }
    void clearLog() {
        std::lock_guard<std::mutex> lock(mutex);
        log.clear();
    }
    // Runs main-thread work until every request so far has been answered
    // and handled; the virtual clock stands still meanwhile, so that the
    // hall's timers step only where a test advances them.
    ::testing::AssertionResult settle() { return testkit::awaitAllDelivered(server); }
    // The plain texts of the enciphered web bodies, in order.
    std::vector<std::string> plainBodies() {
        std::vector<std::string> out;
        for (const host::BridgeCall& call : host().bridgeCalls())
            if (call.method == "encryptDES" && !call.args.empty())
                out.push_back(call.args[0].asString().value_or(""));
        return out;
    }

    std::string channel = "164-7";
    bool withNotice = true;
    bool withCentre = true;
    std::vector<std::shared_ptr<FakePopUp>> popUps;
    std::mutex mutex;
    std::vector<std::string> log;
    std::map<std::string, std::string> replies;
    // Declared last: its handler thread ends before what it writes goes.
    testkit::LoopbackHttpServer server;
};

}  // namespace hall
