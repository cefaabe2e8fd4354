// The voucher mall, its commodity detail, claim dialog and history, with
// the exchange requests going over real HTTP to a loopback user centre that
// records the parameters and answers per operation (the user centre's own
// envelope is the user-centre client's business and tested with it).
#include <gtest/gtest.h>

#include <mutex>

#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "hub/DataTransWebForwards.h"
#include "personal/redBag_bindPhone.h"
#include "personal/redBag_verifyID.h"
#include "shop/ExchangeApi.h"
#include "shop/mjhall_market.h"
#include "shop/mjhall_market_detail.h"
#include "shop/mjhall_market_history.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace shop {
namespace {

using nlohmann::json;

// A null node and a node of another type both give "<no text>", so a missing label fails a
// comparison instead of crashing the test.
std::string textOf(const engine::NodePtr& node) {
    auto text = std::dynamic_pointer_cast<engine::ui::Text>(node);
    return text ? text->getString() : "<no text>";
}

engine::NodePtr runningScene() { return engine::Director::getInstance().getRunningScene(); }

// Looks at the scene's direct children and returns the first of type T, or null, which tests use
// to assert that a dialog is not open.
template <class T>
std::shared_ptr<T> sceneChild() {
    for (const auto& child : runningScene()->getChildren())
        if (auto found = std::dynamic_pointer_cast<T>(child)) return found;
    return nullptr;
}

std::shared_ptr<mjhall_market_detail> childDetail() { return sceneChild<mjhall_market_detail>(); }

// Type and subType decide the tab a commodity belongs to: the tests use 10/1 for tab 1, 6/2 for
// tab 3 and 6/1 for tab 4.
json commodity(int id, int type, int subType, int price = 10, int stock = 5) {
    return {{"commodityId", id}, {"name", "商品" + std::to_string(id)}, {"price", price},
            {"stock", stock},    {"type", type},                       {"subType", subType},
            {"imgUrl", ""},      {"desc", "<font>说明</font>"}};
}

// A body that is not valid JSON leaves params as a discarded value instead of throwing, so test
// is_object() before indexing it.
struct UcRequest {
    std::string operation;
    json params;
};

// Adds a scripted user centre to the booted shop. The transport set in SetUp posts each exchange
// call to the loopback server; answer() records it on the server's thread and picks the reply, and
// settleUc or waitFor then runs the reply's callback from the main thread queue.
class VoucherMallTest : public ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        bootOn("android");
        core::UserInfo::getInstance().setUserID(kUser);
        // The handlers sit at "/uc/" + kPath + operation and the transport posts to "/uc/" + path,
        // so the two meet when the path it is given begins with kPath. A new operation needs an
        // entry in this list.
        for (const char* op : {"querycommoditiespaged", "queryOrder", "getlatelyinfo", "createorder"})
            server.setHandler(std::string("/uc/") + ExchangeApi::kPath + op,
                              [this, op](const testkit::RecordedRequest& r) { return answer(op, r); });
        ExchangeApi::get().setTransport([this](const std::string& path, const ExchangeApi::Params& params,
                                               ExchangeApi::Callback callback) {
            // Starts as an object so that a call without parameters sends {} and not null. Numbers
            // stay JSON numbers and other values become strings, which is why tests compare
            // typeList with 10 but appId with "100005".
            json body = json::object();
            for (const auto& [name, value] : params)
                body[name] = value.isNumber() ? json(value.number()) : json(value.toText());
            engine::HttpRequest request;
            request.method = engine::HttpRequest::Method::Post;
            request.url = server.url("/uc/" + path);
            request.body = body.dump();
            request.onComplete = [callback](const engine::HttpResponse& response) {
                // A failed request, a status other than 200 or an undecodable body ends here
                // without a callback. An operation with no reply set gets a 404, so its caller
                // hears nothing; to test an error the caller handles, send status 200 with another
                // code in the envelope.
                if (!response.succeed || response.responseCode != 200) return;
                auto reply = bridge::UserCenterReply::decode(response.body, "json");
                if (reply && callback) callback(*reply);
            };
            engine::HttpClient::getInstance().send(std::move(request));
        });
        // A default for the requests the mall makes on opening; tests that need an account replace
        // it.
        replyUc("getlatelyinfo", R"({"code":"10000","data":null})");
    }
    testkit::HttpReply answer(const std::string& op, const testkit::RecordedRequest& r) {
        std::lock_guard<std::mutex> lock(ucMutex_);
        UcRequest seen{op, json::parse(r.body, nullptr, false)};
        // Recorded before the lookup below, whose operator[] would add missing keys as null, so
        // tests see the parameters as they were sent.
        ucSeen_.push_back(seen);
        // A commodity query answers by the tab it asks for.
        std::string key = op;
        // A query with typeList 6 and subType 2 looks for "querycommoditiespaged:6:2" first and
        // falls back to the bare operation name. typeList may be a number or a string; a subType
        // that is not a number counts as 0.
        if (op == "querycommoditiespaged" && seen.params.is_object()) {
            const json& types = seen.params["typeList"];
            const json& sub = seen.params["subType"];
            key += ":" +
                   (types.is_number() ? std::to_string(types.get<long long>())
                                      : types.get<std::string>()) +
                   ":" + std::to_string(sub.is_number() ? sub.get<long long>() : 0);
        }
        auto found = ucReplies_.find(key);
        if (found == ucReplies_.end()) found = ucReplies_.find(op);
        return found == ucReplies_.end() ? testkit::HttpReply(404) : found->second;
    }
    // The key is an operation name, or name:typeList:subType for one tab. A later call with the
    // same key replaces the reply. The delay holds back the answer, not the recording, so a slow
    // request is counted by settleUc before its reply comes.
    void replyUc(const std::string& key, const std::string& body, int delayMs = 0) {
        std::lock_guard<std::mutex> lock(ucMutex_);
        testkit::HttpReply reply(200, body, "application/json");
        reply.delay = std::chrono::milliseconds(delayMs);
        ucReplies_[key] = reply;
    }
    std::vector<UcRequest> ucSeen(const std::string& op = "") {
        std::lock_guard<std::mutex> lock(ucMutex_);
        std::vector<UcRequest> out;
        for (const auto& r : ucSeen_)
            if (op.empty() || r.operation == op) out.push_back(r);
        return out;
    }
    // Waits until `n` user-centre requests arrived in all, then handles
    // every reply that came.
    bool settleUc(size_t n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ucSeen().size() < n && std::chrono::steady_clock::now() < deadline)
            engine::MainThreadQueue::instance().waitAndDrain(std::chrono::milliseconds(10));
        if (ucSeen().size() < n) {
            ADD_FAILURE() << "awaited " << n << " user-centre requests, saw " << ucSeen().size();
            return false;
        }
        // Stops after the first 150 ms in which nothing was handled. A reply delayed for longer
        // can still be on its way when this returns; use waitFor for such a reply.
        while (engine::MainThreadQueue::instance().waitAndDrain(std::chrono::milliseconds(150)) > 0) {
        }
        return true;
    }
    // Handles replies until the condition holds; false (with the awaited
    // thing named) at the time limit.
    bool waitFor(const std::function<bool()>& done, const char* what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            engine::MainThreadQueue::instance().waitAndDrain(std::chrono::milliseconds(10));
        if (!done()) ADD_FAILURE() << "awaited " << what;
        return done();
    }
    std::shared_ptr<mjhall_market> openMall() {
        hub::DataTransWebForwards::onMarketClick();
        auto mall = runningScene()->getChildByName<mjhall_market>("market");
        EXPECT_NE(mall, nullptr);
        advance(0.5);  // the pop-in, then the first query
        return mall;
    }
    static std::string list(const std::vector<json>& items) {
        return json{{"code", "10000"}, {"data", {{"list", items}}}}.dump();
    }
    std::vector<int> ids(const std::vector<json>& items) {
        std::vector<int> out;
        for (const auto& item : items) out.push_back(item["commodityId"].get<int>());
        return out;
    }
    // Tabs count from 1 and the views from 0, so tab 4 reads scrollViews[3]. A tab whose view has
    // not been built counts as 0 cells.
    size_t cellsOf(const std::shared_ptr<mjhall_market>& mall, int tab) {
        auto view = mall->scrollViews[tab - 1];
        if (!view) return 0;
        size_t n = 0;
        for (const auto& child : view->getChildren())
            if (child->findChildByName("btn_detail")) ++n;
        return n;
    }

    // Guards both members below, which the server's thread and the test's thread share.
    std::mutex ucMutex_;
    std::vector<UcRequest> ucSeen_;
    std::map<std::string, testkit::HttpReply> ucReplies_;
};

TEST_F(VoucherMallTest, OpeningAsksForTheLastDeliveriesAndTheCoinsTabOnce) {
    core::UserInfo::getInstance().rewardPaper = 123456;
    replyUc("getlatelyinfo", R"({"code":"10000","data":{"account":"13900000000"}})");
    replyUc("querycommoditiespaged", list({commodity(1, 10, 1), commodity(2, 10, 1, 20, -1)}));
    auto mall = openMall();
    // Three getlatelyinfo calls and one commodity query make the 4.
    ASSERT_TRUE(settleUc(4));
    EXPECT_EQ(ucSeen("getlatelyinfo").size(), 3u);
    const auto queries = ucSeen("querycommoditiespaged");
    // Fatal, because the lines below index queries[0].
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].params["typeList"], 10);
    EXPECT_EQ(queries[0].params["subType"], 1);
    EXPECT_EQ(queries[0].params["pageSize"], 100);
    EXPECT_EQ(queries[0].params["appId"], "100005");
    EXPECT_EQ(queries[0].params["gameId"], 0);
    // The two halves of the fixture's Android channel, "164-7".
    EXPECT_EQ(queries[0].params["unionId"], "164");
    EXPECT_EQ(queries[0].params["siteId"], "7");
    EXPECT_EQ(mall->crr_index, 1);
    EXPECT_FALSE(mall->tabButtons[0]->isEnabled());
    EXPECT_EQ(cellsOf(mall, 1), 2u);
    // The amount is cut, not rounded: 123456 / 10000 is 12.3456, which rounding would show as
    // 12.35.
    EXPECT_EQ(textOf(mall->coin_bg_1->getChildByName("jinbishuliang")), "12.34万");
    EXPECT_EQ(core::UserInfo::getInstance().marketInfo["phone"], "13900000000");
    EXPECT_TRUE(core::UserInfo::getInstance().marketInfo["orderinfo"].is_object());
    // A second opening while it is there does nothing.
    hub::DataTransWebForwards::onMarketClick();
    size_t malls = 0;
    for (const auto& child : runningScene()->getChildren()) malls += child->getName() == "market";
    EXPECT_EQ(malls, 1u);
    testkit::snapshot(*runningScene(), "shop_voucher_mall");
}

// With both switches on, the test ids win; with TEST_MODE back at "0", the edition's ids appear.
// The second pair of calls also shows that commonFields reads the globals anew each time.
TEST_F(VoucherMallTest, TheTestSwitchWinsOverTheEditionForAppAndGame) {
    globals().TEST_MODE = "1";
    globals().Global_ENABLE_TARNDDZ = "1";
    const auto fields = ExchangeApi::commonFields();
    EXPECT_EQ(fields.at("appId").toText(), "100035");
    EXPECT_EQ(fields.at("gameId").toText(), "14");
    globals().TEST_MODE = "0";
    EXPECT_EQ(ExchangeApi::commonFields().at("appId").toText(), "100007");
    EXPECT_EQ(ExchangeApi::commonFields().at("gameId").toText(), "2");
}

TEST_F(VoucherMallTest, AReplyFillsTheTabItWasAskedForWhenTabsSwitchMidRequest) {
    // Commodity 31 belongs to tab 3 and is mixed in here on purpose; the tab 3 reply likewise
    // carries commodity 1 of the coins tab. The checks below expect each table to hold its own
    // items alone, without duplicates.
    replyUc("querycommoditiespaged:10:1", list({commodity(1, 10, 1), commodity(31, 6, 2)}));
    auto mall = openMall();
    ASSERT_TRUE(settleUc(4));
    // Tab 3's query is slow; the player goes on to tab 4 before it comes.
    replyUc("querycommoditiespaged:6:2", list({commodity(31, 6, 2), commodity(32, 6, 2), commodity(1, 10, 1)}),
            300);
    replyUc("querycommoditiespaged:6:1", list({commodity(41, 6, 1)}));
    mall->onTab(3);
    mall->onTab(4);
    // The 4 requests of the opening plus one each for tabs 3 and 4. The 300 ms reply may still be
    // outstanding after this, hence the wait on DataTable[2] that follows.
    ASSERT_TRUE(settleUc(6));
    ASSERT_TRUE(waitFor([&] { return !mall->DataTable[2].empty(); }, "the slow reply of tab 3"));
    // The late reply must fill tab 3's table without pulling the player back from tab 4.
    EXPECT_EQ(mall->crr_index, 4);
    EXPECT_EQ(ids(mall->DataTable[2]), (std::vector<int>{31, 32}));
    EXPECT_EQ(ids(mall->DataTable[3]), (std::vector<int>{41}));
    // The coins tab keeps its own list, once.
    EXPECT_EQ(ids(mall->DataTable[0]), (std::vector<int>{1}));
    EXPECT_EQ(cellsOf(mall, 4), 1u);
    EXPECT_TRUE(mall->scrollViews[3]->isVisible());
    // Back on tab 3: its kept list shows without a request.
    mall->onTab(3);
    EXPECT_EQ(cellsOf(mall, 3), 2u);
    // One query each for tabs 1, 3 and 4.
    EXPECT_EQ(ucSeen("querycommoditiespaged").size(), 3u);
    testkit::snapshot(*runningScene(), "shop_voucher_mall_tab3");
}

TEST_F(VoucherMallTest, AFailedFirstQueryLeavesTheTabsAskingAgain) {
    // Status 200 with a code other than "10000", so the reply reaches the mall as a refusal and is
    // not dropped by the transport. Set under the bare name, it answers whichever tab asks.
    replyUc("querycommoditiespaged", R"({"code":"50000","msg":"忙","data":{}})");
    auto mall = openMall();
    ASSERT_TRUE(settleUc(4));
    EXPECT_FALSE(mall->loading->isShown());
    EXPECT_TRUE(mall->DataTable[0].empty());
    replyUc("querycommoditiespaged", list({commodity(1, 10, 1)}));
    // Taps the real button instead of calling onTab, so tab 1 must still be tappable here,
    // although a successful opening disables its button. The retry is the fifth request.
    ASSERT_TRUE(testkit::tap("market/Image_bg/menu_bg/menu_area/1"));
    ASSERT_TRUE(settleUc(5));
    EXPECT_EQ(ids(mall->DataTable[0]), (std::vector<int>{1}));
    EXPECT_EQ(cellsOf(mall, 1), 1u);
}

TEST_F(VoucherMallTest, ADragAcrossTheGridOpensNoDetailButATapDoes) {
    replyUc("querycommoditiespaged", list({commodity(1, 10, 1)}));
    auto mall = openMall();
    ASSERT_TRUE(settleUc(4));
    auto cell = mall->scrollViews[0]->findChildByName("btn_detail");
    ASSERT_NE(cell, nullptr);
    // The touch starts 120 units away from the button and is released on it, so a detail opening
    // on release alone would be caught.
    testkit::dragBetween(testkit::worldCentre(*cell) + engine::Vec2(0, -120), testkit::worldCentre(*cell));
    EXPECT_EQ(childDetail(), nullptr);
    // The centre is worked out again, since the drag may have scrolled the cell. That this tap
    // opens the detail shows the button works, so the drag was ignored for being a drag.
    testkit::tapAt(testkit::worldCentre(*cell));
    EXPECT_NE(childDetail(), nullptr);
}

}  // namespace
}  // namespace shop
