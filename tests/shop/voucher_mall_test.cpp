// The voucher mall, its commodity detail, claim dialog and history, with
// the exchange requests going over real HTTP to a loopback user centre that
// records the parameters and answers per operation (the user centre's own
// envelope is the user-centre client's business and tested with it).
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "common/PlatformBusiness.h"
#include "common/redBag_bindPhone.h"
#include "common/redBag_verifyID.h"
#include "core/Loading.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "hub/DataTransWebForwards.h"
#include "shop/ExchangeApi.h"
#include "shop/ShopNeighbours.h"
#include "shop/mjhall_market.h"
#include "shop/mjhall_market_detail.h"
#include "shop/mjhall_market_history.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/HttpWait.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace shop {
namespace {

using nlohmann::json;

// Gives a visible placeholder for a null node as well as for a node that isn't a Text, since the
// cast of a null pointer is null. A lookup that finds nothing then fails the comparison with
// readable output and doesn't end the run.
std::string textOf(const engine::NodePtr& node) {
    auto text = std::dynamic_pointer_cast<engine::ui::Text>(node);
    return text ? text->getString() : "<no text>";
}

engine::NodePtr runningScene() { return engine::Director::getInstance().getRunningScene(); }

// Looks through the direct children of the running scene, in their order, and gives the first of
// type T. A T nested deeper is not found, so a null result speaks for the top level alone.
template <class T>
std::shared_ptr<T> sceneChild() {
    for (const auto& child : runningScene()->getChildren())
        if (auto found = std::dynamic_pointer_cast<T>(child)) return found;
    return nullptr;
}

std::shared_ptr<mjhall_market_detail> childDetail() { return sceneChild<mjhall_market_detail>(); }

// The history is a child of the mall, not of the scene, so sceneChild would not find it.
bool sceneHistory(const std::shared_ptr<mjhall_market>& mall) {
    for (const auto& child : mall->getChildren())
        if (std::dynamic_pointer_cast<mjhall_market_history>(child)) return true;
    return false;
}

// Builds one list item as the user centre sends it. The default price of 10 is below the balance
// of 100 that MallDetailTest sets, so a test that isn't about money passes the balance gate.
json commodity(int id, int type, int subType, int price = 10, int stock = 5) {
    return {{"commodityId", id}, {"name", "商品" + std::to_string(id)},
            {"price", price},    {"stock", stock},
            {"type", type},      {"subType", subType},
            {"imgUrl", ""},      {"desc", "<font>说明</font>"}};
}

struct UcRequest {
    std::string operation;
    json params;
};

class VoucherMallTest : public ShopFixture {
  protected:
    // The base SetUp comes first because the handlers need its server. An operation without a
    // prepared reply is answered with 404, so a test has to prepare each reply it wants handled;
    // getlatelyinfo alone gets a default here, an envelope with null data.
    void SetUp() override {
        ShopFixture::SetUp();
        bootOn("android");
        core::UserInfo::getInstance().setUserID(kUser);
        for (const char* op :
             {"querycommoditiespaged", "queryOrder", "getlatelyinfo", "createorder"})
            server.setHandler(
                std::string("/uc/") + ExchangeApi::kPath + op,
                [this, op](const testkit::RecordedRequest& r) { return answer(op, r); });
        // Replaces the transport with a plain JSON POST to the loopback server. Numbers stay JSON
        // numbers and other values go as text, which is why the tests compare typeList with 10 for
        // one tab but with "4,7" for another.
        ExchangeApi::get().setTransport([this](const std::string& path,
                                               const ExchangeApi::Params& params,
                                               ExchangeApi::Callback callback) {
            json body = json::object();
            for (const auto& [name, value] : params)
                body[name] = value.isNumber() ? json(value.number()) : json(value.toText());
            engine::HttpRequest request;
            request.method = engine::HttpRequest::Method::Post;
            request.url = server.url("/uc/" + path);
            request.body = body.dump();
            request.onComplete = [callback](const engine::HttpResponse& response) {
                // A failed or non-200 answer is dropped without calling back. The caller then sees
                // no reply at all, which is how a test produces an order whose outcome stays
                // unknown.
                if (!response.succeed || response.responseCode != 200) return;
                auto reply = bridge::UserCenterReply::decode(response.body, "json");
                if (reply && callback) callback(*reply);
            };
            engine::HttpClient::getInstance().send(std::move(request));
        });
        replyUc("getlatelyinfo", R"({"code":"10000","data":null})");
    }
    testkit::HttpReply answer(const std::string& op, const testkit::RecordedRequest& r) {
        std::lock_guard<std::mutex> lock(ucMutex_);
        // Parsing with exceptions off turns a broken body into a discarded value. It is still
        // recorded, and the is_object check below keeps it away from the lookups by name.
        UcRequest seen{op, json::parse(r.body, nullptr, false)};
        ucSeen_.push_back(seen);
        // A commodity query answers by the tab it asks for.
        std::string key = op;
        // The key carries the tab's filter: typeList 10 with subType 1 gives
        // "querycommoditiespaged:10:1", and a text list "4,7" without a numeric subType gives
        // "querycommoditiespaged:4,7:0". The record was copied before this, so the null that
        // operator[] adds for a missing field doesn't show up in ucSeen_.
        if (op == "querycommoditiespaged" && seen.params.is_object()) {
            const json& types = seen.params["typeList"];
            const json& sub = seen.params["subType"];
            key += ":" +
                   (types.is_number() ? std::to_string(types.get<long long>())
                                      : types.get<std::string>()) +
                   ":" + std::to_string(sub.is_number() ? sub.get<long long>() : 0);
        }
        // A reply prepared for the exact tab wins over one prepared for the whole operation, so a
        // test can set a general answer and override single tabs.
        auto found = ucReplies_.find(key);
        if (found == ucReplies_.end()) found = ucReplies_.find(op);
        return found == ucReplies_.end() ? testkit::HttpReply(404) : found->second;
    }
    // Sets the answer for later requests and replaces an earlier one under the same key. The
    // status is always 200; a test that needs another status writes to ucReplies_ itself, under
    // the mutex.
    void replyUc(const std::string& key, const std::string& body, int delayMs = 0) {
        std::lock_guard<std::mutex> lock(ucMutex_);
        testkit::HttpReply reply(200, body, "application/json");
        reply.delay = std::chrono::milliseconds(delayMs);
        ucReplies_[key] = reply;
    }
    // Returns a copy made under the lock, so the result doesn't change while a test reads it. An
    // empty operation name selects all requests.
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
        // The count runs from the start of the test over all operations, not from the last call.
        // Opening the mall makes four requests, so a test that then causes one more waits for
        // five.
        auto arrived = testkit::runUntil([&] { return ucSeen().size() >= n; },
                                         std::to_string(n) + " user-centre requests");
        if (!arrived) {
            ADD_FAILURE() << arrived.message() << " (" << ucSeen().size() << " arrived)";
            return false;
        }
        return testkit::awaitAllDelivered(server);
    }
    // Handles replies until the condition holds; false (with the awaited
    // thing named) at the time limit.
    bool waitFor(const std::function<bool()>& done, const char* what) {
        // Records a failure and also returns false, so callers wrap it in ASSERT_TRUE to stop
        // before they touch what never came.
        auto held = testkit::runUntil(done, what);
        if (!held) ADD_FAILURE() << held.message();
        return held;
    }
    std::shared_ptr<mjhall_market> openMall() {
        hub::DataTransWebForwards::onMarketClick();
        auto mall = runningScene()->getChildByName<mjhall_market>("market");
        // EXPECT and not ASSERT, because ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_NE(mall, nullptr);
        advance(0.5);  // the pop-in, then the first query
        return mall;
    }
    // Wraps items in the success envelope, with code "10000" as text. An empty vector gives an
    // empty list, which is still a successful reply, unlike the refused one with code "50000".
    static std::string list(const std::vector<json>& items) {
        return json{{"code", "10000"}, {"data", {{"list", items}}}}.dump();
    }
    std::vector<int> ids(const std::vector<json>& items) {
        std::vector<int> out;
        for (const auto& item : items) out.push_back(item["commodityId"].get<int>());
        return out;
    }
    // Tabs count from 1 and scrollViews from 0. A tab whose view doesn't exist yet counts as 0
    // cells, and children without a detail button are not counted as commodities.
    size_t cellsOf(const std::shared_ptr<mjhall_market>& mall, int tab) {
        auto view = mall->scrollViews[tab - 1];
        if (!view) return 0;
        size_t n = 0;
        for (const auto& child : view->getChildren())
            if (child->findChildByName("btn_detail")) ++n;
        return n;
    }

    // Guards both the record and the replies below: answer() uses them for the server's handlers
    // while the test body reads the one and changes the other.
    std::mutex ucMutex_;
    std::vector<UcRequest> ucSeen_;
    std::map<std::string, testkit::HttpReply> ucReplies_;
};

TEST_F(VoucherMallTest, OpeningAsksForTheLastDeliveriesAndTheCoinsTabOnce) {
    // Chosen to tell cutting from rounding: 123456 / 10000 is 12.3456, shown as "12.34万", where
    // rounding would give 12.35.
    core::UserInfo::getInstance().rewardPaper = 123456;
    replyUc("getlatelyinfo", R"({"code":"10000","data":{"account":"13900000000"}})");
    replyUc("querycommoditiespaged", list({commodity(1, 10, 1), commodity(2, 10, 1, 20, -1)}));
    auto mall = openMall();
    // Four requests make up an opening: three for the last deliveries and one commodity query. The
    // two checks below pin that split, and the other tests rely on the sum.
    ASSERT_TRUE(settleUc(4));
    EXPECT_EQ(ucSeen("getlatelyinfo").size(), 3u);
    const auto queries = ucSeen("querycommoditiespaged");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].params["typeList"], 10);
    EXPECT_EQ(queries[0].params["subType"], 1);
    EXPECT_EQ(queries[0].params["pageSize"], 100);
    EXPECT_EQ(queries[0].params["appId"], "100005");
    EXPECT_EQ(queries[0].params["gameId"], 0);
    EXPECT_EQ(queries[0].params["unionId"], "164");
    EXPECT_EQ(queries[0].params["siteId"], "7");
    EXPECT_EQ(mall->crr_index, 1);
    EXPECT_FALSE(mall->tabButtons[0]->isEnabled());
    EXPECT_EQ(cellsOf(mall, 1), 2u);
    EXPECT_EQ(textOf(mall->coin_bg_1->getChildByName("jinbishuliang")), "12.34万");
    // The account of the last delivery is kept as the phone in the shared marketInfo, from where
    // dialogs can be prefilled later.
    EXPECT_EQ(core::UserInfo::getInstance().marketInfo["phone"], "13900000000");
    EXPECT_TRUE(core::UserInfo::getInstance().marketInfo["orderinfo"].is_object());
    // A second opening while it is there does nothing.
    hub::DataTransWebForwards::onMarketClick();
    size_t malls = 0;
    for (const auto& child : runningScene()->getChildren()) malls += child->getName() == "market";
    EXPECT_EQ(malls, 1u);
    testkit::snapshot(*runningScene(), "shop_voucher_mall");
}

TEST_F(VoucherMallTest, TheTestSwitchWinsOverTheEditionForAppAndGame) {
    // With both switches on, the test values 100035 and 14 must come out. Switching the test mode
    // off while the edition stays on gives 100007 and 2, which proves that the edition was set all
    // along and merely outranked.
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
    // Commodity 31 has type 6 and subtype 2, so it doesn't belong to the coins tab even though the
    // reply to that tab's query contains it. The tab must filter by type and not take the list as
    // it comes.
    replyUc("querycommoditiespaged:10:1", list({commodity(1, 10, 1), commodity(31, 6, 2)}));
    auto mall = openMall();
    ASSERT_TRUE(settleUc(4));
    // Tab 3's query is slow; the player goes on to tab 4 before it comes.
    replyUc("querycommoditiespaged:6:2",
            list({commodity(31, 6, 2), commodity(32, 6, 2), commodity(1, 10, 1)}), 300);
    replyUc("querycommoditiespaged:6:1", list({commodity(41, 6, 1)}));
    // Both switches happen before any reply is handled, so two queries are under way together. Tab
    // 4 answers at once and tab 3 only after 300 ms, when crr_index is already 4; a handler that
    // filled the current tab would put 31 and 32 into the wrong table.
    mall->onTab(3);
    mall->onTab(4);
    ASSERT_TRUE(settleUc(6));
    // Waits for the table itself, since the late reply is the event under test. Commodity 1 in
    // that reply is of type 10 and must be left out, which leaves 31 and 32.
    ASSERT_TRUE(waitFor([&] { return !mall->DataTable[2].empty(); }, "the slow reply of tab 3"));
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
    // One query each for the coins tab, tab 3 and tab 4. The return to tab 3 adds none because its
    // table is already filled.
    EXPECT_EQ(ucSeen("querycommoditiespaged").size(), 3u);
    testkit::snapshot(*runningScene(), "shop_voucher_mall_tab3");
}

TEST_F(VoucherMallTest, AFailedFirstQueryLeavesTheTabsAskingAgain) {
    replyUc("querycommoditiespaged", R"({"code":"50000","msg":"忙","data":{}})");
    auto mall = openMall();
    ASSERT_TRUE(settleUc(4));
    // A refusal must still take the overlay down, or the tap below could not reach the tab.
    EXPECT_FALSE(mall->loading->isShown());
    EXPECT_TRUE(mall->DataTable[0].empty());
    replyUc("querycommoditiespaged", list({commodity(1, 10, 1)}));
    // Tab 1 is already the current one. After a successful opening its button is disabled, so this
    // tap shows that a failed query leaves it usable and that an empty table leads to a new
    // request, the fifth.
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
    // The drag starts 120 below the button and ends exactly on its centre. The release over the
    // button must not count as a click, while the tap at the same point afterwards must.
    testkit::dragBetween(testkit::worldCentre(*cell) + engine::Vec2(0, -120),
                         testkit::worldCentre(*cell));
    EXPECT_EQ(childDetail(), nullptr);
    testkit::tapAt(testkit::worldCentre(*cell));
    EXPECT_NE(childDetail(), nullptr);
}

TEST_F(VoucherMallTest, TheHistoryReplyKeepsTheOverlayWhileTheCommodityQueryWaits) {
    // The delay of 400 ms keeps the commodity query open while the history reply comes at once, so
    // two requests share one overlay. The first answer must not hide it for the other.
    replyUc("querycommoditiespaged", list({commodity(1, 10, 1)}), 400);
    replyUc("queryOrder", R"({"code":"10000","data":{"list":[]}})");
    auto mall = openMall();
    ASSERT_TRUE(mall->loading->isShown());
    mall->touchEvent(*mall->Image_bg->getChildByName("menu_bg")->getChildByName<engine::ui::Widget>(
        "Button_37"));
    ASSERT_TRUE(waitFor([&] { return sceneHistory(mall); }, "the history"));
    // The commodity query still waits (unless it came in the meantime).
    if (mall->DataTable[0].empty()) {
        EXPECT_TRUE(mall->loading->isShown());
    }
    ASSERT_TRUE(waitFor([&] { return !mall->DataTable[0].empty(); }, "the commodities"));
    // With the second reply handled nothing is waiting any more, so the overlay has to be gone.
    EXPECT_FALSE(mall->loading->isShown());
}

TEST_F(VoucherMallTest, TwoTapsOnTheHistoryOpenOneHistory) {
    replyUc("querycommoditiespaged", list({}));
    replyUc("queryOrder", R"({"code":"10000","data":{"list":[]}})");
    auto mall = openMall();
    ASSERT_TRUE(settleUc(4));
    auto& button =
        *mall->Image_bg->getChildByName("menu_bg")->getChildByName<engine::ui::Widget>("Button_37");
    // Counts by type among the mall's children, so that a second history laid over the first would
    // be noticed; sceneHistory only tells whether there is one.
    auto histories = [&] {
        size_t n = 0;
        for (const auto& child : mall->getChildren())
            n += std::dynamic_pointer_cast<mjhall_market_history>(child) != nullptr;
        return n;
    };
    // No reply is handled between the two calls, so the second one meets a query still under way
    // and must not send another. Four requests of the opening and a single queryOrder make the
    // five awaited below.
    mall->touchEvent(button);
    mall->touchEvent(button);
    ASSERT_TRUE(waitFor([&] { return sceneHistory(mall); }, "the history"));
    EXPECT_TRUE(settleUc(5));
    EXPECT_EQ(ucSeen("queryOrder").size(), 1u);
    // A tap while the history is open opens no second one over it.
    mall->touchEvent(button);
    // Five requests have already arrived, so this returns without waiting for new ones and handles
    // whatever replies have come before the histories are counted.
    EXPECT_TRUE(settleUc(5));
    EXPECT_EQ(histories(), 1u);
    // Closed, it opens again.
    mall->getChildByName(mjhall_market::kHistoryName)->removeFromParent();
    mall->touchEvent(button);
    ASSERT_TRUE(waitFor([&] { return sceneHistory(mall); }, "the history again"));
    EXPECT_EQ(ucSeen("queryOrder").size(), 2u);
    EXPECT_EQ(histories(), 1u);
}

TEST_F(VoucherMallTest, ARefusedHistoryTellsTheServersMessage) {
    replyUc("querycommoditiespaged", list({}));
    replyUc("queryOrder", R"({"code":"20001","msg":"请稍后再试"})");
    auto mall = openMall();
    ASSERT_TRUE(settleUc(4));
    mall->touchEvent(*mall->Image_bg->getChildByName("menu_bg")->getChildByName<engine::ui::Widget>(
        "Button_37"));
    const auto toasted = [&] {
        // Searches all toasts and not just the last, so another message shown around the same time
        // doesn't disturb the check.
        const auto& all = tips().toasts();
        return std::find(all.begin(), all.end(), "请稍后再试") != all.end();
    };
    ASSERT_TRUE(waitFor(toasted, "the server's message"));
    EXPECT_FALSE(sceneHistory(mall));
}

// ---- commodity detail, claim dialog, address form, history ----

class MallDetailTest : public VoucherMallTest {
  protected:
    // Runs after the mall's SetUp and prepares a player who passes all gates: a balance of 100, a
    // bound phone and an order that succeeds. Tests change the one thing they are about.
    void SetUp() override {
        VoucherMallTest::SetUp();
        cipherBodies();
        auto& user = core::UserInfo::getInstance();
        user.rewardPaper = 100;
        replyJson("issetprotectorpbind",
                  R"({"Result":10000,"IsPhoneBind":1,"Phone":"13800000000"})");
        replyUc("querycommoditiespaged", list({}));
        replyUc("createorder", R"({"code":"10000","msg":"ok"})");
    }
    // Puts the detail straight into the scene, without a mall. Tests that never call openMall thus
    // have no opening requests, and their first user-centre request is the order itself.
    std::shared_ptr<mjhall_market_detail> openDetail(const json& item) {
        auto detail = mjhall_market_detail::create(item);
        runningScene()->addChild(detail);
        advance(0.1);
        return detail;
    }
    // Taps the exchange button and waits for the bound-phone answer.
    bool exchange(const std::shared_ptr<mjhall_market_detail>& detail) {
        // Taken before the call because a test may exchange more than once. The wait asks for a
        // query beyond this count, so an earlier answer can't satisfy it, and for the overlay to
        // be down, which shows that the answer was handled.
        const size_t before = seen("issetprotectorpbind").size();
        detail->exchange();
        return waitFor(
                   [&] {
                       return seen("issetprotectorpbind").size() > before &&
                              !detail->loading->isShown();
                   },
                   "the bound-phone query") &&
               settle(seen().size());
    }
    std::vector<std::string> toasts() { return tips().toasts(); }
};

TEST_F(MallDetailTest, UnlimitedStockIsShownAsTextButStaysANumber) {
    auto detail = openDetail(commodity(1, 10, 1, 10, -1));
    EXPECT_EQ(textOf(detail->Image_bg->getChildByName("count")), "库存：9999+");
    // The text is made for display alone: the item must keep -1, since "9999+" stored in its place
    // would no longer be a number. A stock of 0 is a real amount and is shown as 0, not as
    // unlimited.
    EXPECT_EQ(detail->itemData["stock"], -1);
    EXPECT_EQ(textOf(detail->Image_bg->getChildByName("btn_commit")->getChildByName("Text")), "10");
    auto zero = openDetail(commodity(2, 10, 1, 10, 0));
    EXPECT_EQ(textOf(zero->Image_bg->getChildByName("count")), "库存：0");
    EXPECT_NE(zero->Image_bg->findChildByName("RichTextEx"), nullptr);
    testkit::snapshot(*runningScene(), "shop_mall_detail");
}

TEST_F(MallDetailTest, RealNameComesFirstAndNoPhoneIsAskedMeanwhile) {
    core::UserInfo::getInstance().IsExchangeNeedRealVertify = 1;
    auto detail = openDetail(commodity(1, 10, 1));
    // Each call opens its own verification form, hence two forms below. The real-name check
    // returns before the phone is looked up, so settle(0) expects no request and the record stays
    // empty.
    detail->exchange();
    detail->exchange();
    size_t forms = 0;
    for (const auto& child : runningScene()->getChildren())
        forms += std::dynamic_pointer_cast<common::redBag_verifyID>(child) != nullptr;
    EXPECT_EQ(forms, 2u);
    EXPECT_TRUE(settle(0));
    EXPECT_TRUE(seen("issetprotectorpbind").empty());
}

TEST_F(MallDetailTest, AnUnboundPhoneOpensTheBindDialog) {
    replyJson("issetprotectorpbind", R"({"Result":10000,"IsPhoneBind":0})");
    auto detail = openDetail(commodity(1, 10, 1));
    ASSERT_TRUE(exchange(detail));
    EXPECT_NE(sceneChild<common::redBag_bindPhone>(), nullptr);
    // An unbound phone ends the exchange at the bind dialog, so the player is asked nothing about
    // an order.
    EXPECT_TRUE(tips().requests().empty());
}

TEST_F(MallDetailTest, CoinsAreOrderedAtOnceAndRefreshTheCoinsTab) {
    auto mall = openMall();
    ASSERT_TRUE(settleUc(4));
    // The price of 100 equals the balance, the highest that still passes. Type 10 with subtype 1
    // is the coins tab, whose goods need no account or address.
    auto detail = openDetail(commodity(7, 10, 1, 100));
    ASSERT_TRUE(exchange(detail));
    EXPECT_TRUE(tips().requests().empty()) << "no question before the order";
    // Four requests of the opening, the order and the query that refreshes the tab make six.
    ASSERT_TRUE(settleUc(6));
    const auto order = ucSeen("createorder");
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].params["commodityId"], 7);
    EXPECT_EQ(order[0].params["priceType"], 1);
    EXPECT_EQ(order[0].params["userId"], kUser);
    // Coins go to the player's own userId; an account is sent for goods delivered elsewhere, as in
    // the QQ and address tests.
    EXPECT_FALSE(order[0].params.contains("account"));
    ASSERT_TRUE(waitFor([&] { return detail->getParent() == nullptr; }, "the detail to close"));
    EXPECT_EQ(toasts().back(), "领取成功");
    const auto queries = ucSeen("querycommoditiespaged");
    EXPECT_EQ(queries.back().params["typeList"], 10);
    EXPECT_EQ(queries.back().params["subType"], 1);
}

TEST_F(MallDetailTest, AnOrderWithoutReplyKeepsExchangesClosedUntilTheRecordsAreRead) {
    replyUc("createorder", "", 0);
    {
        std::lock_guard<std::mutex> lock(ucMutex_);
        // Written into the map directly because replyUc builds replies with status 200. The
        // transport drops the 500, so the order's callback never runs.
        ucReplies_["createorder"] = testkit::HttpReply(500);
    }
    auto detail = openDetail(commodity(7, 10, 1, 100));
    // The order goes out after the bound-phone answer and is never answered.
    detail->exchange();
    ASSERT_TRUE(settleUc(1));
    // The overlay gives up after kDelaySeconds even without an answer; the extra tenth takes the
    // clock past that limit.
    advance(core::Loading::kDelaySeconds + 0.1);
    EXPECT_FALSE(detail->loading->isShown());
    // A retry spends nothing: the first order's fate is unknown.
    ASSERT_TRUE(exchange(detail));
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), ExchangeApi::kOrderInDoubtTip);
    EXPECT_EQ(ucSeen("createorder").size(), 1u);
    // Reading the records settles it.
    replyUc("queryOrder", R"({"code":"10000","data":{"list":[]}})");
    auto mall = openMall();
    // The unanswered order plus the four requests of the opening make five.
    ASSERT_TRUE(settleUc(5));
    mall->touchEvent(*mall->Image_bg->getChildByName("menu_bg")->getChildByName<engine::ui::Widget>(
        "Button_37"));
    // The doubt is kept by ExchangeApi and not by the detail, so a history read from the mall
    // releases the detail that was open all the time.
    ASSERT_TRUE(waitFor([&] { return !ExchangeApi::get().orderInDoubt(); }, "the records"));
    replyUc("createorder", R"({"code":"10000"})");
    ASSERT_TRUE(exchange(detail));
    ASSERT_TRUE(waitFor([&] { return ucSeen("createorder").size() == 2; }, "the second order"));
}

TEST_F(MallDetailTest, BalanceGateLetsTheExactPriceThroughAndStopsAHigherOne) {
    // The balance is 100, so the pair tests both sides of the limit: 100 opens the claim dialog,
    // 101 shows the tip and opens nothing.
    for (const auto& [price, passes] :
         std::vector<std::pair<int, bool>>{{100, true}, {101, false}}) {
        SCOPED_TRACE(price);
        auto detail = openDetail(commodity(9, 4, 0, price));
        ASSERT_TRUE(exchange(detail));
        EXPECT_EQ(detail->getgift->isVisible(), passes);
        if (!passes) {
            EXPECT_EQ(toasts().back(), mjhall_market_detail::kShortTip);
        }
        // Removed so that the next round's detail stands alone in the scene.
        detail->removeFromParent();
    }
}

TEST_F(MallDetailTest, ACommodityOfAnUnroutedTypeDoesNothingAfterTheGates) {
    // At a price of 10 all gates pass, so that nothing opens is due to type 5 having no route, not
    // to a refusal on the way.
    auto detail = openDetail(commodity(5, 5, 0, 10));
    ASSERT_TRUE(exchange(detail));
    EXPECT_FALSE(detail->getgift->isVisible());
    EXPECT_EQ(detail->form, nullptr);
    EXPECT_TRUE(tips().requests().empty());
    EXPECT_TRUE(ucSeen("createorder").empty());
}

TEST_F(MallDetailTest, TheQQDialogPrefillsRefusesBlanksAndSendsTheNumberAsTyped) {
    // The account of the last delivery reaches the QQ field by way of marketInfo, so the mall has
    // to be opened and its replies handled before the detail is.
    replyUc("getlatelyinfo", R"({"code":"10000","data":{"account":"10001"}})");
    auto mall = openMall();
    ASSERT_TRUE(settleUc(4));
    auto detail = openDetail(commodity(4, 4, 0, 10));
    ASSERT_TRUE(exchange(detail));
    auto dialog = detail->getgift;
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Image_qb->isVisible());
    EXPECT_FALSE(dialog->Image_shouji->isVisible());
    EXPECT_EQ(dialog->qqField.text(), "10001");
    testkit::snapshot(*runningScene(), "shop_mall_claim_qq");
    // Three spaces count as blank and are refused. In " 123 " there is something to send, and it
    // goes out with its spaces, so trimming serves the check and never changes the value.
    dialog->qqField.setText("   ");
    dialog->confirmQQ();
    EXPECT_EQ(toasts().back(), "请输入QQ号");
    dialog->qqField.setText(" 123 ");
    dialog->confirmQQ();
    ASSERT_TRUE(waitFor([&] { return detail->getParent() == nullptr; }, "the claim reply"));
    // The first query came from the opening, the second refreshes the tab that holds type 4, whose
    // typeList is the text "4,7".
    ASSERT_TRUE(
        waitFor([&] { return ucSeen("querycommoditiespaged").size() == 2; }, "the refresh"));
    const auto order = ucSeen("createorder");
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].params["account"], " 123 ");
    EXPECT_EQ(ucSeen("querycommoditiespaged").back().params["typeList"], "4,7");
}

struct FormCase {
    std::string name;
    std::string realname, address, phone, area;
    std::string expected;  // the toast, or "" when the order goes
};

std::string formName(const testing::TestParamInfo<FormCase>& info) { return info.param.name; }
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FormCase.
// Failures then show the case's name and not its bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class AddressFormTest : public MallDetailTest, public testing::WithParamInterface<FormCase> {};

TEST_P(AddressFormTest, FieldsAreCheckedInOrderBeforeAnythingIsSent) {
    const FormCase& c = GetParam();
    // Type 6 leads to the address form; the QQ dialog belongs to type 4.
    auto detail = openDetail(commodity(6, 6, 2, 10));
    ASSERT_TRUE(exchange(detail));
    ASSERT_NE(detail->form, nullptr);
    detail->form->name.setText(c.realname);
    detail->form->address.setText(c.address);
    detail->form->phone.setText(c.phone);
    detail->form->area.setText(c.area);
    // The area's text is only for display; the ids sent with the order come from areaInfo, so both
    // are set together. Two levels are filled and the others left open, which the checks on county
    // and town below rely on.
    if (!c.area.empty())
        detail->form->areaInfo = {common::AreaEntry{"11", "北京市"},
                                  common::AreaEntry{"1101", "市辖区"}};
    testkit::tapAt(testkit::worldCentre(*detail->form->Image_bg->getChildByName("btn_commit")));
    // A refused form must show its own message and send nothing. As the mall isn't open, any
    // createorder seen would come from this tap.
    if (!c.expected.empty()) {
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), c.expected);
        EXPECT_TRUE(ucSeen("createorder").empty());
        return;
    }
    ASSERT_TRUE(settleUc(1));
    const auto order = ucSeen("createorder");
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].params["account"], c.phone);
    EXPECT_EQ(order[0].params["name"], c.realname);
    // The entry's id is the text "11" but is sent as a number. Levels not chosen go as 0 for the
    // id and as empty text for the name, not as missing fields.
    EXPECT_EQ(order[0].params["provinceId"], 11);
    EXPECT_EQ(order[0].params["cityAddress"], "市辖区");
    EXPECT_EQ(order[0].params["countyId"], 0);
    EXPECT_EQ(order[0].params["townsAddress"], "");
}

// Most cases leave out a single field. NoAddressNoArea leaves out two and expects the message
// about the address, which fixes that the address is checked before the area.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AddressFormTest,
    testing::Values(FormCase{"Complete", "张三", "长安街1号", "13800000000", "北京市市辖区", ""},
                    FormCase{"NoName", "", "长安街1号", "13800000000", "北京", "请输入您的姓名"},
                    // Filled in, whatever it holds: the server judges names and numbers.
                    FormCase{"BlankName", "   ", "长安街1号", "13800000000", "北京", ""},
                    FormCase{"NoAddressNoArea", "张三", "", "13800000000", "", "请输入详细地址"},
                    FormCase{"NoPhone", "张三", "长安街1号", "", "北京", "请输入联系方式"},
                    FormCase{"Landline", "张三", "长安街1号", "010-65123456", "北京", ""},
                    FormCase{"AbroadPhone", "张三", "长安街1号", "0085291234567", "北京", ""},
                    FormCase{"NoArea", "张三", "长安街1号", "13800000000", "", "请选择收货地址"}),
    formName);

TEST_F(MallDetailTest, TheFormPrefillsTheLastDeliveryUpToTheLevelsItHas) {
    // Set by hand, as no mall is opened here to load it. It ends at the city, so the form must
    // build two levels and not four: the area text joins the two names, and the numeric cityId
    // 4401 becomes the text "4401".
    core::UserInfo::getInstance().marketInfo["orderinfo"] = {{"name", "李四"},
                                                             {"address", "中山路2号"},
                                                             {"account", "13900000000"},
                                                             {"provinceAddress", "广东省"},
                                                             {"provinceId", 44},
                                                             {"cityAddress", "广州市"},
                                                             {"cityId", 4401}};
    auto detail = openDetail(commodity(6, 6, 1, 10));
    ASSERT_TRUE(exchange(detail));
    ASSERT_NE(detail->form, nullptr);
    EXPECT_EQ(detail->form->name.text(), "李四");
    EXPECT_EQ(detail->form->phone.text(), "13900000000");
    EXPECT_EQ(detail->form->area.text(), "广东省广州市");
    ASSERT_EQ(detail->form->areaInfo.size(), 2u);
    EXPECT_EQ(detail->form->areaInfo[1]->id, "4401");
    testkit::snapshot(*runningScene(), "shop_mall_address_form");
}

TEST_F(MallDetailTest, ThePlainRegionListChoosesFourLevelsIntoTheForm) {
    // The same answer serves all four levels, so id 11 can be chosen each time and the area text
    // becomes its name four times over.
    replyJson("getjdlist",
              R"({"Result":10000,"Data":[{"id":12,"name":"天津"},{"id":11,"name":"北京"}]})");
    auto detail = openDetail(commodity(6, 6, 1, 10));
    ASSERT_TRUE(exchange(detail));
    common::PlatformBusiness::setRoot(server.url("/do.aspx?"));
    // Without the four-level picker in the slot the form falls back to the plain list.
    ShopNeighbours::get().redBag_pickerview = nullptr;
    detail->form->openPicker();
    for (int level = 1; level <= 4; ++level) {
        // Waits for exactly as many requests as levels so far; a choice that asked twice would
        // overshoot the count and fail.
        ASSERT_TRUE(waitFor([&] { return seen("getjdlist").size() == static_cast<size_t>(level); },
                            "a region level"));
        ASSERT_TRUE(settle(seen().size()));
        auto picker = detail->findChildByName("area_11");
        ASSERT_NE(picker, nullptr) << level;
        if (level == 1) testkit::snapshot(*runningScene(), "shop_area_list");
        testkit::tapAt(testkit::worldCentre(*picker));
    }
    EXPECT_EQ(detail->form->area.text(), "北京北京北京北京");
    EXPECT_EQ(detail->form->areaInfo.size(), 4u);
    // The second request names the region chosen on the first level as its parent.
    EXPECT_EQ(seen("getjdlist")[1].field("fid"), "11");
}

TEST_F(MallDetailTest, TheHistoryListsOrdersAndShowsTheOneAsked) {
    // The time is one string in the reply. A row splits it at the space into date and time, while
    // the detail overlay shows it whole.
    const json data = {{"list",
                        {{{"goodsName", "Q币"},
                          {"exchangeTime", "2026-01-02 10:20:30"},
                          {"orderStatusDesc", "已发货"},
                          {"orderId", "A1"}},
                         {{"goodsName", "话费"},
                          {"exchangeTime", "2026-02-03 11:00:00"},
                          {"orderStatusDesc", "处理中"},
                          {"orderId", "B2"}}}}};
    auto history = mjhall_market_history::create(data);
    runningScene()->addChild(history);
    ASSERT_EQ(history->list->getChildren().size(), 2u);
    auto second = history->list->getChildren()[1];
    EXPECT_EQ(textOf(second->findChildByName("dateText")), "2026-02-03");
    EXPECT_EQ(textOf(second->findChildByName("timeText")), "11:00:00");
    // The row's number counts from 1, so the second order shows 2.
    EXPECT_EQ(textOf(second->findChildByName("count")), "2");
    EXPECT_FALSE(second->findChildByName("btn_chongxinlingqu")->isVisible());
    EXPECT_FALSE(history->Image_mask->isVisible());
    testkit::snapshot(*runningScene(), "shop_mall_history");
    // Tapping the second row and not the first proves that the overlay shows the order of the row
    // touched.
    testkit::tapAt(testkit::worldCentre(*second->findChildByName("btn_info")));
    EXPECT_TRUE(history->Image_mask->isVisible());
    EXPECT_EQ(textOf(history->Image_mask->findChildByName("order")), "B2");
    EXPECT_EQ(textOf(history->Image_mask->findChildByName("time")), "2026-02-03 11:00:00");
    // Data without a list gives an empty history, not a failure.
    auto empty = mjhall_market_history::create(json::object());
    EXPECT_TRUE(empty->list->getChildren().empty());
}

}  // namespace
}  // namespace shop
