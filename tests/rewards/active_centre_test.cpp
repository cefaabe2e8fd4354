// The activity and notice centre: its side buttons by channel and date, the
// flash-sale rows with their countdowns and purchase buttons, the purchase
// path, the close, and the score match's rank page.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "bridge/HelpCallTable.h"
#include "bridge/help.h"
#include "client.pb.h"
#include "common/RewardsUi.h"
#include "core/GameCmdDefine.h"
#include "core/PasswordHash.h"
#include "core/PayState.h"
#include "core/SignedApiRequest.h"
#include "engine/MainThreadQueue.h"
#include "engine/ui/ScrollView.h"
#include "hall/MJHall/mjhall_web.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTransWeb.h"
#include "match/MatchRankWeb.h"
#include "rewards/mjhall_active.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LoopbackHttpServer.h"

namespace rewards {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace CL = core::cmd::CMDID_Client;
using Strings = std::vector<std::string>;

// Builds a flash-sale row in which only the values the tests compare vary. Seconds and stock go in
// as text, as in "7200" and "7/10", so the row has to parse them. percentLeft stays at 40 whatever
// the stock says, so "0/50" still carries 40 and a sold-out label has to come from the other
// fields.
hub::PanicBuyingRow row(const std::string& seconds, int phase, const std::string& remaining,
                        std::optional<double> state, const std::string& sysId = "11") {
    hub::PanicBuyingRow r;
    r.window = "09:05-10:30";
    r.seconds = seconds;
    r.phase = phase;
    r.formerAmount = "60000";
    r.amount = "30000";
    r.remaining = remaining;
    r.buttonText = "6元抢购";
    r.percentLeft = 40;
    r.sysId = sysId;
    r.activityId = "3";
    r.itemType = "5";
    r.price = "6";
    // In these tests 1 leaves the purchase open and 0 gives the bought label.
    r.state = state;
    return r;
}

// Ties the dialog to a loopback web server and records what leaves it: the action of each web
// request, the buttons passed to the hall, the page ids and the closes. A test calls enter() first
// and openCentre() second, because the web roots have to point at the loopback server before the
// dialog can send anything.
class ActiveCentreTest : public RewardsFixture {
  protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // The handler runs on the server's own thread, hence the lock. Its 404 carries no data, so
        // the tests hand rows and check results to the dialog themselves, unless they set a
        // handler of their own.
        server.setHandler("/do.aspx", [this](const testkit::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            actions.push_back(request.param("action").value_or(""));
            return testkit::HttpReply(404);
        });
        const std::string activity(bridge::android::AppActivity);
        // The channel and the cipher are scripted before the boot. The cipher's answer is a fixed
        // word, so a request body that went through it can be told from a plain one.
        script().androidAnswers[{activity, "getChanel"}] = "164-7";
        script().androidAnswers[{std::string(bridge::android::DesUtil), "encryptDES"}] =
            "CIPHERTEXT";
        bs::client::LoginRsp login;
        login.mutable_base_info()->set_user_id(kUserId);
        login.mutable_extra_info()->set_login_pass("secret");
        // The rank page's query carries a hash of this password, so the login has to deliver it
        // before that test can compare the query.
        script().loginReply = login.SerializeAsString();
    }
    void enter(const std::string& os = "android") {
        bootToHall(os);
        hub::DataTransWeb::getInstance().setRoots(
            {server.url("/do.aspx?"), server.url("/"), server.url("")});
    }
    // Makes the dialog through the hall's factory and sets its callbacks before it enters the
    // scene, so that calls made while entering are recorded too. It returns null after a recorded
    // failure, because ASSERT macros only work in functions returning void; callers therefore
    // assert on the result.
    std::shared_ptr<mjhall_active> openCentre() {
        auto centre = std::dynamic_pointer_cast<mjhall_active>(
            hall::PlazaNeighbours::get().mjhall_active([this](const engine::NodePtr& button) {
                dispatched.push_back(button->getName());
            }));
        EXPECT_NE(centre, nullptr);
        if (!centre) return nullptr;
        centre->setCloseCallBack([this] { ++closeCalls; });
        centre->setGotoGameByPageid([this](int64_t page) { pages.push_back(page); });
        open(centre, hall::ActiveViewTarget::kName);
        return centre;
    }
    // Waits (with a generous limit) until the web API has seen `n` requests.
    bool awaitRequests(size_t n) {
        // Counts requests of every action and accepts more than n, since the dialog may send
        // others to the same address. A test that cares about one action filters the list
        // afterwards.
        auto arrived = testkit::runUntil([&] { return seenActions().size() >= n; },
                                         std::to_string(n) + " requests of the web API");
        if (!arrived) ADD_FAILURE() << arrived.message();
        return arrived;
    }
    // Returns a copy taken under the lock, so callers can walk it while the server's thread goes
    // on appending.
    Strings seenActions() {
        std::lock_guard<std::mutex> lock(mutex);
        return actions;
    }
    static engine::NodePtr at(const std::shared_ptr<mjhall_active>& centre,
                              const std::string& path) {
        return common::RewardsUi::find(centre->ImgBg, path);
    }

    // Guards actions, which the server's thread writes and the test thread reads.
    std::mutex mutex;
    Strings actions;
    Strings dispatched;
    std::vector<int64_t> pages;
    int closeCalls = 0;
    // Last, so that it is destroyed first: its handler thread writes the
    // members above until it is joined.
    testkit::LoopbackHttpServer server;
};

struct ChannelCase {
    const char* name;
    const char* os;
    const char* androidChannel;  // nullptr: the fixture's
    const char* iosChannel;      // nullptr: none
    double nowMs;
    // The expected buttons in order from top to bottom; the test derives each button's position
    // from its index here.
    Strings visible;
};
// GoogleTest finds this by argument lookup and prints it for a failing case in place of the raw
// bytes of the struct.
void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << c.name << " on " << (c.os ? c.os : "none");
}

class ActiveChannelTest : public ActiveCentreTest,
                          public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ActiveChannelTest, SideButtonsFollowTheChannelAndTheDate) {
    const ChannelCase& c = GetParam();
    // Channel and clock are set before enter(), so the boot and the dialog see the same ones. A
    // null channel keeps the "164-7" from SetUp.
    if (c.androidChannel)
        script().androidAnswers[{std::string(bridge::android::AppActivity), "getChanel"}] =
            c.androidChannel;
    if (c.iosChannel) script().channelDefs["channel_ios"] = c.iosChannel;
    clock_->setNowMs(c.nowMs);
    enter(c.os);
    auto centre = openCentre();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->visibleActivityButtons(), c.visible);
    auto column =
        common::RewardsUi::find<engine::ui::ScrollView>(centre->ImgBg, "PanelActive/SvBtns");
    // Positions count from the bottom, so the first button hangs from the top of whichever is
    // taller, the column or its buttons. Five buttons need 5 * 80 = 400: in a column 300 high the
    // first centre is at 400 - 40 = 360 and the last at 40, while in one 500 high the first is at
    // 460.
    const float height = std::max(column->getContentSize().height, 80.0f * c.visible.size());
    for (size_t i = 0; i < c.visible.size(); ++i) {
        auto button = column->getChildByName(c.visible[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << c.visible[i];
        EXPECT_FLOAT_EQ(button->getPositionY(), height - 40 - 80.0f * i) << c.visible[i];
    }
    // The first shown button is selected and its panel alone is shown.
    auto first =
        std::dynamic_pointer_cast<engine::ui::Widget>(column->getChildByName(c.visible[0]));
    // Being disabled is how the selected side button is told from the rest.
    EXPECT_FALSE(first->isEnabled());
    // The panel's name can't be derived from the button's: BtnShangKou opens PanelShuangKou.
    // Btn51Fish comes first only in the fish_window case, so two names are enough here.
    const std::string panel = c.visible[0] == "Btn51Fish" ? "Panel51Fish" : "PanelShuangKou";
    EXPECT_TRUE(at(centre, "PanelActive/" + panel)->isVisible());
    EXPECT_FALSE(at(centre, "PanelActive/PanelDiscount")->isVisible());
    EXPECT_TRUE(at(centre, "PanelNotice/SvHealth")->isVisible());
    EXPECT_FALSE(at(centre, "PanelNotice/SvBtns/BtnMaintenance")->isVisible());
    snap(std::string("rewards_active_") + c.name);
}

// This date brings in Btn51Fish. The plain_channel case has the same system and channel but a date
// in November 2023, and goes without it.
constexpr double kMay2019 = 1556668800000.0;  // 2019-05-01 08:00 local

// Each case departs from plain_channel in one respect: channel 130 loses the score match, the
// iPhone case loses the discount as well, and the May date adds the fish button. The name goes
// into both the test's name and the snapshot's file name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Channels, ActiveChannelTest,
    ::testing::Values(ChannelCase{"plain_channel",
                                  "android",
                                  nullptr,
                                  nullptr,
                                  1700000000000.0,
                                  {"BtnShangKou", "BtnScoreMatch", "BtnDiscount",
                                   "BtnFollowSubscription"}},
                      ChannelCase{"search_vendor",
                                  "android",
                                  "130-5",
                                  nullptr,
                                  1700000000000.0,
                                  {"BtnShangKou", "BtnDiscount", "BtnFollowSubscription"}},
                      ChannelCase{"app_store",
                                  "iphone",
                                  nullptr,
                                  "173-2",
                                  1700000000000.0,
                                  {"BtnShangKou", "BtnFollowSubscription"}},
                      ChannelCase{"fish_window",
                                  "android",
                                  nullptr,
                                  nullptr,
                                  kMay2019,
                                  {"Btn51Fish", "BtnShangKou", "BtnScoreMatch", "BtnDiscount",
                                   "BtnFollowSubscription"}}),
    [](const ::testing::TestParamInfo<ChannelCase>& info) { return std::string(info.param.name); });

TEST_F(ActiveCentreTest, RowsCountDownAndTheirButtonsFollowStockAndState) {
    enter();
    auto centre = openCentre();
    ASSERT_NE(centre, nullptr);
    // The four rows stand for a sale not yet begun, one about to end, one already over with stock
    // left, and one running with no stock.
    centre->setActiveItems({row("7200", 0, "7/10", 1), row("2", 1, "5/10", 1),
                            row("0", 2, "3/10", 1), row("600", 1, "0/50", 1)});
    auto list = common::RewardsUi::find<engine::ui::ScrollView>(
        centre->ImgBg, "PanelActive/PanelDiscount/ScrollView");
    // Four rows of 128 each.
    EXPECT_EQ(list->getInnerContainerSize().height, 512);
    // The copied list still refers to these rows after the second setActiveItems, which lets the
    // end of the test check that they were stopped and detached.
    const auto rows = centre->rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(textOf(rows[0]->part("TextTitle2")), "距活动开始还有");
    EXPECT_EQ(textOf(rows[0]->part("TextRemainTime")), "2时0分0秒");
    EXPECT_EQ(textOf(rows[1]->part("TextTitle2")), "距活动结束还有");
    EXPECT_EQ(textOf(rows[0]->part("TextNowPrice")), "30000金币");
    EXPECT_EQ(textOf(rows[0]->part("BtnPurchase/Text_1")), "6元抢购");
    EXPECT_EQ(textOf(rows[2]->part("TextRemainTime")), "0时0分0秒");
    EXPECT_FALSE(rows[2]->countingDown());
    // Sold out is shown here although 3 of 10 remain, because the sale is over; the next row shows
    // the same label for having no stock while its sale still runs.
    EXPECT_EQ(textOf(rows[2]->part("BtnPurchase/Text_1")), MjHallActiveItem::kSoldOut);
    EXPECT_EQ(textOf(rows[3]->part("BtnPurchase/Text_1")), MjHallActiveItem::kSoldOut);
    EXPECT_FALSE(
        std::dynamic_pointer_cast<engine::ui::Widget>(rows[3]->part("BtnPurchase"))->isEnabled());
    tapNode(at(centre, "PanelActive/SvBtns/BtnDiscount"));
    snap("rewards_active_flash_sale");

    advance(1.0);
    EXPECT_EQ(textOf(rows[0]->part("TextRemainTime")), "1时59分59秒");
    // With the second before, 3.5 seconds have passed on a countdown of 2, so the text has to stop
    // at zero and not go negative.
    advance(2.5);
    EXPECT_EQ(textOf(rows[1]->part("TextRemainTime")), "0时0分0秒");
    EXPECT_FALSE(rows[1]->countingDown());
    // A countdown that runs out on the client does not close the purchase: the button keeps the
    // state it was built with.
    EXPECT_TRUE(
        std::dynamic_pointer_cast<engine::ui::Widget>(rows[1]->part("BtnPurchase"))->isEnabled());

    centre->setActiveItems(
        {row("60", 1, "5/10", 0), row("60", 1, "5/10", 1), row("60", 1, "5/10", 1)});
    // Three rows need only 3 * 128 = 384, so 394 shows that the inner height has a lower bound and
    // does not shrink to the sum of the rows.
    EXPECT_EQ(list->getInnerContainerSize().height, 394);
    EXPECT_EQ(centre->rows().size(), 3u);
    EXPECT_EQ(textOf(centre->rows()[0]->part("BtnPurchase/Text_1")), MjHallActiveItem::kBought);
    // The rows of the earlier list are gone with their timers.
    for (const auto& old : rows) {
        EXPECT_FALSE(old->countingDown());
        EXPECT_EQ(old->getParent(), nullptr);
    }
}

TEST_F(ActiveCentreTest, ClosingStopsEveryRowAndAsksForTheBalances) {
    enter();
    auto centre = openCentre();
    ASSERT_NE(centre, nullptr);
    centre->setActiveItems({row("7200", 0, "7/10", 1), row("300", 1, "7/10", 1)});
    const auto rows = centre->rows();
    // Set to a non-zero id so that the reset to 0 on closing can be seen.
    core::PayState::get().prepareToBuyPanicSysId = 11;
    // Drops what the boot and the opening sent, so the one balance query counted below belongs to
    // the close.
    clearSends();
    tapNode(at(centre, "BtnClose"));
    // The second tap lands while the dialog is already closing; it must not run the callback or
    // send the query again.
    tapNode(at(centre, "BtnClose"));
    advance(0.5);
    EXPECT_EQ(hall()->getChildByName(hall::ActiveViewTarget::kName), nullptr);
    EXPECT_EQ(closeCalls, 1);
    for (const auto& r : rows) EXPECT_FALSE(r->countingDown());
    EXPECT_TRUE(core::PayState::get().bPanicBuy);
    EXPECT_EQ(core::PayState::get().prepareToBuyPanicSysId, 0);
    const auto queries = sentOf(Kind::Client, CL::IDQueryFundReq);
    ASSERT_EQ(queries.size(), 1u);
    bs::client::QueryFundReq query;
    ASSERT_TRUE(query.ParseFromString(queries[0].buff));
    EXPECT_EQ(query.user_id(), kUserId);
}

TEST_F(ActiveCentreTest, ServerNumbersAreBoundedByTheListAndTheCountdown) {
    enter();
    auto centre = openCentre();
    ASSERT_NE(centre, nullptr);
    std::vector<hub::PanicBuyingRow> many(150, row("60", 1, "5/10", 1));
    // A valid number as text, but far beyond any integer type. It has to be bounded while still a
    // double, since converting an out-of-range double to an integer is undefined behaviour.
    many[0].seconds = "1e300";
    // 36000000 / 3600 = 10000 hours, just one more than the longest time shown.
    many[1].seconds = "36000000";
    centre->setActiveItems(many);
    ASSERT_EQ(centre->rows().size(), mjhall_active::kMostRows);
    auto list = common::RewardsUi::find<engine::ui::ScrollView>(
        centre->ImgBg, "PanelActive/PanelDiscount/ScrollView");
    // 150 rows were handed over, but the height covers 100 of them, so the surplus rows take no
    // space either.
    EXPECT_EQ(list->getInnerContainerSize().height, 128 * 100);
    EXPECT_EQ(textOf(centre->rows()[0]->part("TextRemainTime")), "9999时0分0秒");
    EXPECT_EQ(textOf(centre->rows()[1]->part("TextRemainTime")), "9999时0分0秒");
    advance(1.0);
    // The bound applies to the countdown itself and not only to its text: from 9999 hours one
    // second leads to 9998:59:59. Were only the text bounded, it would still read 9999 hours.
    EXPECT_EQ(textOf(centre->rows()[0]->part("TextRemainTime")), "9998时59分59秒");
}

TEST_F(ActiveCentreTest, APurchaseAsksTheServerOnceAndPassesOnToTheChooser) {
    enter();
    auto centre = openCentre();
    ASSERT_NE(centre, nullptr);
    centre->setActiveItems({row("300", 1, "7/10", 1, "42")});
    tapNode(at(centre, "PanelActive/SvBtns/BtnDiscount"));
    auto button = centre->rows()[0]->part("BtnPurchase");
    tapNode(button);
    // The second tap comes while the first check is unanswered and must not send another.
    tapNode(button);
    ASSERT_TRUE(awaitRequests(1));
    EXPECT_EQ(core::PayState::get().prepareToBuyPanicSysId, 42);
    Strings verities;
    // Other actions share the address, so only the purchase checks are counted.
    for (const auto& action : seenActions())
        if (action == "panicbuyverity") verities.push_back(action);
    EXPECT_EQ(verities.size(), 1u);

    // The server here answers 404, so the passed check is handed in directly. The values repeat
    // the row's itemType 5, price 6, sysId 42 and amount 30000.
    centre->onPanicBuyVerity(core::Value(5), core::Value(6), core::Value(42), core::Value(30000));
    EXPECT_FALSE(centre->loading()->isVisible());
    ASSERT_NE(centre->getChildByName("tipPay"), nullptr);
    snap("rewards_active_pay_chooser");
}

TEST_F(ActiveCentreTest, ARefusedCheckEndsTheWaitAtOnceWithTheServersText) {
    server.setHandler("/do.aspx", [this](const testkit::RecordedRequest& request) {
        std::lock_guard<std::mutex> lock(mutex);
        actions.push_back(request.param("action").value_or(""));
        // The lock is held from the push to this test, so back() is this request's own action and
        // not that of a request handled at the same time.
        if (actions.back() != "panicbuyverity") return testkit::HttpReply(404);
        return testkit::HttpReply(200, R"({"Result":"20001","Message":"活动尚未开始"})",
                                  "application/json");
    });
    enter();
    auto centre = openCentre();
    ASSERT_NE(centre, nullptr);
    centre->setActiveItems({row("300", 0, "7/10", 1, "42")});
    tapNode(at(centre, "PanelActive/SvBtns/BtnDiscount"));
    tapNode(centre->rows()[0]->part("BtnPurchase"));
    ASSERT_TRUE(centre->loading()->isVisible());
    // The wait advances the client by a frame at each poll, so that it can take up the reply and
    // show the tip; waiting for the reply to arrive would not be enough.
    ASSERT_TRUE(testkit::runUntil([this] { return !tipTexts().empty(); }, "the refusal",
                                  [this] { advance(1.0 / 60); }));
    EXPECT_EQ(tipTexts(), Strings{"活动尚未开始"});
    EXPECT_FALSE(centre->loading()->isVisible());
    EXPECT_EQ(centre->getChildByName("tipPay"), nullptr);
    // A refusal leaves the chosen id in place, whereas closing the dialog sets it to 0.
    EXPECT_EQ(core::PayState::get().prepareToBuyPanicSysId, 42);
    // Well before the overlay's own time-out the row may be tried again.
    tapNode(centre->rows()[0]->part("BtnPurchase"));
    EXPECT_TRUE(centre->loading()->isVisible());
    EXPECT_TRUE(testkit::runUntil(
        [this] {
            // Kept in a local because begin() and end() have to come from one vector; two calls of
            // seenActions() would return two separate copies.
            const Strings seen = seenActions();
            return std::count(seen.begin(), seen.end(), "panicbuyverity") == 2;
        },
        "a second check"));
}

// On windows neither a passed check nor the rank button opens anything: the pay chooser and the
// rank page both stay absent.
TEST_F(ActiveCentreTest, OffThePhonesAPassedCheckPaysNothing) {
    enter("windows");
    auto centre = openCentre();
    ASSERT_NE(centre, nullptr);
    centre->onPanicBuyVerity(core::Value(5), core::Value(6), core::Value(42), core::Value(30000));
    EXPECT_EQ(centre->getChildByName("tipPay"), nullptr);
    tapNode(at(centre, "PanelActive/SvBtns/BtnScoreMatch"));
    tapNode(at(centre, "PanelActive/PanelScoreMatch/BtnDetail"));
    EXPECT_EQ(scene()->getChildByName("rankWeb"), nullptr);
}

TEST_F(ActiveCentreTest, TheRankPageGetsASignedEncipheredQueryThatNoLogShows) {
    enter();
    auto centre = openCentre();
    ASSERT_NE(centre, nullptr);
    tapNode(at(centre, "PanelActive/SvBtns/BtnScoreMatch"));
    tapNode(at(centre, "PanelActive/PanelScoreMatch/BtnDetail"));
    // The page is looked up on the scene and not on the dialog, which is where the button puts it.
    auto page = std::dynamic_pointer_cast<match::MatchRankWeb>(scene()->getChildByName("rankWeb"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->webView()->getPostBody(), "CIPHERTEXT");
    const std::string address = page->webView()->getUrl();
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
    EXPECT_EQ(address.substr(address.size() - 12), "/center.aspx") << address;

    const std::string hash = core::PasswordHash::forWebApi("secret");
    const std::string device = bridge::help::getInstance().getModelID();
    // The signed values run appid, guid, password hash, user id, which is not the order of the
    // query below. gameid is sent in the query but is not among the signed values.
    const std::string sign = core::SignedApiRequest::signValues(
        {"10016", device, hash, std::to_string(kUserId)}, "0123456789abcdef0123456789abcdef");
    const std::string query = "userid=" + std::to_string(kUserId) + "&password=" + hash +
                              "&appid=10016&guid=" + device + "&gameid=0&sign=" + sign;
    EXPECT_EQ(mjhall_active::rankQuery(), query);
    const auto ciphers = bridgeCallsNamed("encryptDES");
    ASSERT_FALSE(ciphers.empty());
    // The last cipher call is the one compared, as earlier ones may have served other requests.
    // Its argument must be the whole plain query.
    EXPECT_EQ(ciphers.back().args[0].toText(), query);
    // The logs are searched for the hash alone, so a line that held only part of the query would
    // be caught too.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find(hash), std::string::npos) << line;
    snap("rewards_active_rank_page");
    page->onCloseClick();
    EXPECT_EQ(scene()->getChildByName("rankWeb"), nullptr);
}

TEST_F(ActiveCentreTest, JumpsCopyAndNoticeTabs) {
    enter();
    auto centre = openCentre();
    ASSERT_NE(centre, nullptr);
    // No side button is tapped first, because on this channel and date PanelShuangKou is the panel
    // shown on opening.
    tapNode(at(centre, "PanelActive/PanelShuangKou/Image_1"));
    EXPECT_EQ(pages, std::vector<int64_t>{112});
    tapNode(at(centre, "PanelActive/SvBtns/BtnFollowSubscription"));
    tapNode(at(centre, "PanelActive/PanelFollowSubscription/BtnCopy"));
    EXPECT_EQ(tipTexts(), Strings{mjhall_active::kCopied});
    const auto copies = bridgeCallsNamed("copyToPasteBoard");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].args[0].toText(), mjhall_active::kAccount);
    tapNode(at(centre, "BtnNotice"));
    EXPECT_TRUE(at(centre, "PanelNotice")->isVisible());
    EXPECT_FALSE(at(centre, "PanelActive")->isVisible());
    tapNode(at(centre, "PanelNotice/SvBtns/BtnAntiCheating"));
    EXPECT_TRUE(at(centre, "PanelNotice/SvAntiCheating")->isVisible());
    EXPECT_FALSE(at(centre, "PanelNotice/SvHealth")->isVisible());
    snap("rewards_active_notice");

    // Both handlers are called directly, one after the other. A single page stands under
    // "active_web" afterwards, and one close leaves none.
    centre->onBtnGotoWebDouDiZhu();
    centre->onBtngotoMSweb();
    auto web = std::dynamic_pointer_cast<hall::mjhall_web>(centre->getChildByName("active_web"));
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->webView()->getUrl(), server.url("/") + "hd/phone/ddzbswyhd/hd01.html");
    web->onCloseClick();
    EXPECT_EQ(centre->getChildByName("active_web"), nullptr);
}

}  // namespace
}  // namespace rewards
