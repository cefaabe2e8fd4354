// Replies of command kind Client as the hall controller turns them into user
// state, screen calls, dialogs, tips, requests and events.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "client.pb.h"
#include "core/GlobalFunTime.h"
#include "core/PayState.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/UserDefault.h"
#include "hall/PlazaNeighbours.h"
#include "hall/SafeBoxTarget.h"
#include "hub/HubGuideDialog.h"
#include "tests/hall/PlazaFixture.h"
#include "tests/support/CaseNames.h"

namespace hall {
namespace {

// Goes first in each deliver and sent lookup; the number after it is the sub id. A request and its
// reply can differ by one: 16 asks for the bond count and 17 answers, 105 asks for the sign-in
// rewards and 106 answers.
constexpr int kClient = 13;
using Strings = std::vector<std::string>;

// Starts each test in the hall with nothing sent yet. The helpers below build fund replies, read
// cards back and stand in for the dialogs of neighbouring modules.
class PlazaClientTest : public PlazaFixture {
  protected:
    void SetUp() override {
        PlazaFixture::SetUp();
        // A fatal failure inside bootToHall returns only from that helper. The macro makes SetUp
        // return too, and gtest then skips the test body instead of running it on a half-started
        // hall.
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        // Tests compare exact numbers of sent requests, so whatever the boot asked for must be
        // dropped first.
        clearSends();
    }

    // The user id is a parameter so that a reply can also be addressed to somebody else; the items
    // go out in the order given, as (fund id, count).
    static bs::client::QueryFundRsp fundReply(int64_t userId,
                                              std::vector<std::pair<int, int64_t>> items) {
        bs::client::QueryFundRsp reply;
        reply.set_user_id(userId);
        for (const auto& [id, count] : items) {
            auto* item = reply.add_fund_items();
            item->set_id(id);
            item->set_count(count);
        }
        return reply;
    }
    // Gives the count of the first plain entry with this id, and 0 when there is none, so a
    // missing card and a card with count 0 look alike. Entries that hold a server message are
    // skipped before card_id is read.
    int64_t cardCount(int64_t id) {
        for (const auto& card : user().getMyCards())
            if (!card.isMessage() && card.card_id == id) return card.count;
        return 0;
    }
    // Dialogs the neighbours open are named nodes; the log shows which.
    void offerDialogs() {
        // The hooks below capture the fixture, so they may be called only while the running test's
        // fixture is alive.
        PlazaNeighbours& n = PlazaNeighbours::get();
        // The close callback is kept, not called, so that a test chooses the moment at which the
        // shop closes.
        n.redBag_shop = [this](std::function<void()> onClose) {
            log->push_back("new redBag_shop");
            shopClosed = std::move(onClose);
            return engine::Node::create();
        };
        n.redBag_chargeGift = [this] {
            log->push_back("new redBag_chargeGift");
            return engine::Node::create();
        };
        // The mode goes into the log text, so a test tells apart not only which dialog opened but
        // also with which mode.
        n.redBag_activity = [this](int mode) {
            log->push_back("new redBag_activity(" + std::to_string(mode) + ")");
            return engine::Node::create();
        };
    }
    // Empty until the shop hook has run. Calling an empty std::function throws, so assert that it
    // is set before using it.
    std::function<void()> shopClosed;
};

// ---- balances ----

struct FundCase {
    int id;
    int64_t count;
    // Reads the balance back from where the reply should have put it. A function lets one table
    // cover plain fields, getters and the userWords map alike.
    std::function<int64_t(core::UserInfo&)> stored;
    // Kept apart from count because a fund may be stored scaled, or not at all.
    int64_t expected;
};

// gtest finds this by argument-dependent lookup; without it a failing case would be printed as the
// raw bytes of the struct.
void PrintTo(const FundCase& c, std::ostream* os) { *os << "fund" << c.id; }

class PlazaFundCopyTest : public PlazaClientTest, public ::testing::WithParamInterface<FundCase> {};

TEST_P(PlazaFundCopyTest, CopiesTheFundIntoTheUserState) {
    const FundCase& c = GetParam();
    deliver(kClient, 11, fundReply(kUserId, {{c.id, c.count}}));
    EXPECT_EQ(c.stored(user()), c.expected);
}

// Most rows expect the count unchanged. Fund 92 is divided by 10000, so 250000 is stored as 25.
// The last row sends an id that must not end up in the coins, which therefore stay at 0. The ids
// also form the test names, so they must not repeat.
INSTANTIATE_TEST_SUITE_P(
    Funds, PlazaFundCopyTest,
    ::testing::Values(FundCase{8, 300, [](core::UserInfo& u) { return u.redBag_bond; }, 300},
                      FundCase{9, 120, [](core::UserInfo& u) { return u.redBag_diamond; }, 120},
                      FundCase{10, 5000, [](core::UserInfo& u) { return u.redBag_coin; }, 5000},
                      FundCase{11, 42, [](core::UserInfo& u) { return u.rewardPaper; }, 42},
                      FundCase{94, 3, [](core::UserInfo& u) { return u.getTickets(); }, 3},
                      FundCase{347, 6, [](core::UserInfo& u) { return u.redBag_zongzi; }, 6},
                      FundCase{7, 9000, [](core::UserInfo& u) { return u.getBankGold(); }, 9000},
                      FundCase{14, 8, [](core::UserInfo& u) { return u.getPlutusCat(); }, 8},
                      FundCase{92, 25 * 10000,
                               [](core::UserInfo& u) { return u.getIntegralFlow(); }, 25},
                      FundCase{805, 2, [](core::UserInfo& u) { return u.userWords["805"]; }, 2},
                      FundCase{99, 4, [](core::UserInfo& u) { return u.redBag_superCards; }, 4},
                      FundCase{12345, 7, [](core::UserInfo& u) { return u.redBag_coin; }, 0}),
    [](const auto& info) { return "fund" + std::to_string(info.param.id); });

TEST_F(PlazaClientTest, SuperReliveCardsAddOnlyTheirIncreaseToTheCards) {
    user().setMyCards({});
    user().redBag_superCards = 3;
    // The total goes from 3 to 5, so only 5 - 3 = 2 cards are added to the empty list, not 5.
    deliver(kClient, 11, fundReply(kUserId, {{99, 5}}));
    EXPECT_EQ(user().redBag_superCards, 5);
    EXPECT_EQ(cardCount(99), 2);

    // A total that falls from 5 to 2 is stored, but the negative difference takes nothing away:
    // the list still holds the 2 cards added before.
    deliver(kClient, 11, fundReply(kUserId, {{99, 2}}));
    EXPECT_EQ(user().redBag_superCards, 2);
    EXPECT_EQ(cardCount(99), 2);
}

TEST_F(PlazaClientTest, AFundReplyRefreshesTheViewsThenRaisesFundChange) {
    listen({"Fund_Change"});
    auto box = target("safeBox");
    // The screen gets a bare pointer, so the local box has to stay alive until the reply has been
    // handled.
    screen().box = box.get();
    auto tarnView = engine::Node::create();
    // The rooms layer is reached through two names, this view in the scene and then its child, so
    // both must match for the refresh to arrive.
    tarnView->setName("Kelgameview_tarnddz");
    tarnView->addChild(target("roomsLayer_tarnddz"));
    scene()->addChild(tarnView);

    deliver(kClient, 11, fundReply(kUserId, {{347, 2}}));
    // Screen calls, target calls and events share one log, so a single comparison also fixes their
    // order: the event comes last, when the views have been refreshed.
    EXPECT_EQ(*log, (Strings{"showHuodongPocket", "refreshFundInfo", "safeBox.refreshSafeBoxGold",
                             "roomsLayer_tarnddz.refreshFundInfo", "event:Fund_Change"}));
    EXPECT_EQ(screen().pocket, nlohmann::json({{"id", 347}, {"count", 2}}));
}

TEST_F(PlazaClientTest, AnotherUsersFundsChangeNoBalanceButStillRefresh) {
    listen({"Fund_Change"});
    // The 777 coins belong to the next user id, so they must not reach this user's balance, while
    // the refresh and the event do not depend on whose funds came.
    deliver(kClient, 11, fundReply(kUserId + 1, {{10, 777}}));
    EXPECT_EQ(user().redBag_coin, 0);
    EXPECT_EQ(*log, (Strings{"refreshFundInfo", "event:Fund_Change"}));
}

TEST_F(PlazaClientTest, AFlashSaleWhoseGoldHasNotArrivedGetsAToast) {
    core::PayState& pay = core::PayState::get();
    pay.bPanicBuy = pay.bPanicBuyBack = true;
    // The balance already equals the 100 in the reply, so the purchase has brought nothing yet;
    // that is what calls for the toast while the flags are set.
    user().redBag_coin = 100;
    deliver(kClient, 11, fundReply(kUserId, {{10, 100}}));
    EXPECT_EQ(tips().toasts(), Strings{"亲爱的小主，金币还未到账，请稍等片刻哦"});
    EXPECT_FALSE(pay.bPanicBuy);
    EXPECT_FALSE(pay.bPanicBuyBack);

    // Once the flags are cleared, an unchanged voucher count is no news.
    deliver(kClient, 11, fundReply(kUserId, {{11, 0}}));
    EXPECT_EQ(tips().toasts().size(), 1u);
}

TEST_F(PlazaClientTest, BondCountKeepsOnlyTheRatesThatCame) {
    bs::client::QueryBondCountRsp reply;
    reply.set_bond(70);
    reply.set_diamond(80);
    reply.set_bond2gold_rate(120);
    // A rate of 0 counts as not sent, so the optional must stay without a value instead of holding
    // 0.
    reply.set_diamond2gold_rate(0);
    deliver(kClient, 17, reply);
    EXPECT_EQ(user().redBag_bond, 70);
    EXPECT_EQ(user().redBag_diamond, 80);
    // The reply sets no such rate, and 50 is what must stand when none came.
    EXPECT_EQ(user().bond2diamond_rate, 50);
    EXPECT_EQ(user().bond2gold_rate, 120);
    EXPECT_FALSE(user().diamond2gold_rate.has_value());
    EXPECT_EQ(*log, Strings{"refreshFundInfo"});
}

// ---- exchanges ----

TEST_F(PlazaClientTest, AnExchangeCodeIsCopiedKeptShownAndPaid) {
    user().redBag_bond = 1000;
    bs::client::ExchangeBondRsp reply;
    reply.set_exchange_code("8842");
    reply.set_current_count(3);
    deliver(kClient, 19, reply);
    reply.set_exchange_code("9911");
    reply.set_current_count(1);
    deliver(kClient, 19, reply);

    // Each exchanged unit costs 100 of the balance: 3 * 100 for the first reply and 1 * 100 for
    // the second, leaving 600.
    EXPECT_EQ(user().redBag_bond, 1000 - 400);
    // Records are appended, each closed by a comma, so the second exchange does not overwrite the
    // first. Both carry the same time, so the expected text relies on a clock that stands still.
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("cache_ExchangeData8001", ""),
              "{price=3,code=8842,time=1700000000},{price=1,code=9911,time=1700000000},");
    ASSERT_EQ(tips().requests().size(), 2u);
    EXPECT_EQ(tips().requests()[0].mode, 3);
    EXPECT_EQ(tips().requests()[0].text,
              "转换成功!\n请前往微信公众号\"Tarn斗地主\"->福利中心->领取奖励");
}

// A count whose cents do not fit leaves the balance as it is.
TEST_F(PlazaClientTest, AnExchangeCountOutOfRangeKeepsTheBalance) {
    user().redBag_bond = 1000;
    bs::client::ExchangeBondRsp reply;
    reply.set_exchange_code("1");
    // The price is the count times 100, which for the largest int64 cannot be represented; a
    // signed overflow would be undefined, so the subtraction must not take place.
    reply.set_current_count(std::numeric_limits<int64_t>::max());
    deliver(kClient, 19, reply);
    EXPECT_EQ(user().redBag_bond, 1000);
}

TEST_F(PlazaClientTest, AnotherFundExchangeSetsDestinationThenSource) {
    bs::client::ExchangeOtherFundRsp reply;
    // The type numbers are those of the fund table above: 9 lands in the diamonds and 10 in the
    // coins.
    reply.set_src_exchange_type(9);
    reply.set_src_exchange_count(10);
    reply.set_dest_exchange_type(10);
    reply.set_dest_exchange_count(9000);
    deliver(kClient, 54, reply);
    EXPECT_EQ(user().redBag_diamond, 10);
    EXPECT_EQ(user().redBag_coin, 9000);

    reply.set_result_code(4);
    reply.set_result_info("兑换失败");
    deliver(kClient, 54, reply);
    // The tip list holds this one text after both replies, which also shows that the successful
    // exchange gave no tip.
    EXPECT_EQ(tipTexts(), Strings{"兑换失败"});
}

// ---- relief ----

TEST_F(PlazaClientTest, ATopUpBySilverCardUsesItTipsAndAsksForTheBonds) {
    bs::client::ReliveCardItem silver;
    silver.set_card_id(31);
    silver.set_card_type(1);
    // The wide span from 2000 to 2999 keeps the card valid whatever day the test's clock shows.
    silver.set_start_day("2000-01-01");
    silver.set_end_day("2999-12-31");
    user().setMyCards({silver});
    bs::client::GoldSuccorRsp reply;
    reply.set_op_type(2);
    reply.set_ok(true);
    // With no month card use reported, the top-up is charged to the silver card: the card list
    // ends up empty and the tip names that card.
    reply.set_monthcard_everyday_times(0);
    reply.set_to_diamond(3000);
    // This count is stored as left_times and is also the 2 in the tip.
    reply.set_left_times2(2);
    reply.set_monthcard_today_left(4);
    deliver(kClient, 21, reply);

    EXPECT_TRUE(user().getMyCards().empty());
    EXPECT_EQ(user().left_times, 2);
    EXPECT_EQ(user().monthcard_today_left, 4);
    EXPECT_EQ(tipTexts(), Strings{"金豆不足，系统已自动消耗您一张银卡，补足至3000,\n今日剩余 2 "
                                  "张复活卡可使用!"});
    const auto asked = sentMessages<bs::client::QueryBondCountReq>(kClient, 16);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].req_session(), 1);
    EXPECT_EQ(*log, Strings{"refreshTargetView(activity)"});
}

TEST_F(PlazaClientTest, AFailedTopUpOpensTheShopAndLeavesTheServersTextInTheBox) {
    offerDialogs();
    // With the first charge already made, the shop is the remedy; otherwise the charge gift would
    // open, as the relief table below shows.
    user().bCharge_6Yuan = true;
    user().ll_gold = 500;
    // The ok field is left unset and reads as false, which makes this a failed top-up.
    bs::client::GoldSuccorRsp reply;
    reply.set_op_type(2);
    reply.set_result_info("今日次数已用完");
    deliver(kClient, 21, reply);
    // The order matters: the shortfall tip with the 500 gold comes first and the server's text
    // second, so the latter is what remains in the box.
    EXPECT_EQ(tipTexts(), (Strings{"您的金豆不足500,请充值后再来", "今日次数已用完"}));
    EXPECT_TRUE(scene()->getChildByName("shop"));
    ASSERT_TRUE(shopClosed);
    // Closed in the hall: the player stays in the hall.
    const size_t depth = engine::Director::getInstance().getSceneStackDepth();
    const engine::ScenePtr hall = engine::Director::getInstance().getRunningScene();
    shopClosed();
    // Gives a delayed scene change time to happen, so that the checks below would notice it.
    advance(0.5);
    EXPECT_EQ(engine::Director::getInstance().getSceneStackDepth(), depth);
    // Compared as well as the depth, because replacing the running scene would leave the depth
    // unchanged.
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), hall);
}

// One player's situation, with the dialog and the tips a failed top-up must lead to. The counts
// and the charge flag choose the dialog; the platform changes the wording of the share tip.
struct ReliefCase {
    const char* name;
    int shareCount;
    int shareTimes;
    bool charged6;
    const char* platform;
    Strings opened;
    Strings tips;
};

void PrintTo(const ReliefCase& c, std::ostream* os) { *os << c.name; }

class PlazaReliefFailureTest : public PlazaClientTest,
                               public ::testing::WithParamInterface<ReliefCase> {};

TEST_P(PlazaReliefFailureTest, LeadsThePlayerToTheRightRemedy) {
    const ReliefCase& c = GetParam();
    offerDialogs();
    globals().platform = c.platform;
    user().actionShareCount = c.shareCount;
    user().share_times = c.shareTimes;
    user().bCharge_6Yuan = c.charged6;
    user().ll_gold = 200;
    bs::client::GoldSuccorResultInd reply;
    reply.set_result_code(1);
    // This text must not reach the player here: no row expects it among the tips, only the wording
    // of the remedy.
    reply.set_result_info("补足失败");
    deliver(kClient, 15, reply);
    EXPECT_EQ(*log, c.opened);
    EXPECT_EQ(tipTexts(), c.tips);
    EXPECT_EQ(user().left_times, 1);
}

// Sharing comes first: with 0 of 1 shares used the activity opens in mode 2, although the first
// charge is also still open. When no share is left, as with 1 of 1 or 1 of 0, the charge flag
// decides: already charged opens the shop, not yet charged opens the charge gift without a tip.
INSTANTIATE_TEST_SUITE_P(
    Remedies, PlazaReliefFailureTest,
    ::testing::Values(
        ReliefCase{"share",
                   0,
                   1,
                   false,
                   "android",
                   {"new redBag_activity(2)"},
                   {"您的金豆不足200,分享后可获得一张复活银卡"}},
        ReliefCase{"shareOnDesktop",
                   0,
                   1,
                   false,
                   "windows",
                   {"new redBag_activity(2)"},
                   {"您的金豆不足，请充值后再来或登录手机端分享获得复活机会"}},
        ReliefCase{
            "shop", 1, 1, true, "android", {"new redBag_shop"}, {"您的金豆不足200,请充值后再来"}},
        ReliefCase{"firstCharge", 1, 0, false, "android", {"new redBag_chargeGift"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlazaClientTest, ASuccessfulTopUpUpdatesTheGameAndTheCards) {
    bs::client::GoldSuccorResultInd reply;
    reply.set_result_code(3);
    reply.set_current_gold(2500);
    deliver(kClient, 15, reply);
    // The reply's current_gold is kept in redBag_diamond, the same balance that fund 9 fills.
    EXPECT_EQ(user().redBag_diamond, 2500);
    // The card list is asked for anew, since the top-up used a card; its reply is sub id 58.
    EXPECT_EQ(sentOf(kClient, 57).size(), 1u);
    EXPECT_EQ(tipTexts(), Strings{"金豆不足，系统已自动消耗您一张复活卡，补足至2500,\n今日剩余 3 "
                                  "张复活卡可使用!"});
}

// ---- relive cards ----

TEST_F(PlazaClientTest, TheCardListKeepsTheSuperCardsAndWakesTheMonthCardDialog) {
    listen({"BuyVIP"});
    // The reply below does not mention these cards, so they must be put back from this total when
    // the list is replaced.
    user().redBag_superCards = 2;
    scene()->addChild(target("monthVIP"));
    bs::client::ReliveCardItem card;
    card.set_card_id(5);
    card.set_card_type(1);
    bs::client::GetReliveCardListRsp reply;
    reply.set_relive_vip_expire_time("2030-01-01");
    reply.set_relive_vip_today_left(2);
    // The cards travel as serialized bytes inside the reply, so each has to be serialized on its
    // own before it is added.
    reply.add_cards(card.SerializeAsString());
    deliver(kClient, 58, reply);

    EXPECT_EQ(*log, (Strings{"refreshTargetView(monthVIP)", "event:BuyVIP"}));
    EXPECT_EQ(user().redBag_monthCardTime, "2030-01-01");
    // The server's card comes first and the kept super cards follow as one plain entry with id 99
    // and count 2.
    ASSERT_EQ(user().getMyCards().size(), 2u);
    EXPECT_EQ(user().getMyCards()[0].cardId(), 5);
    EXPECT_EQ(cardCount(99), 2);
}

// Derives from PlazaFixture directly, because the flag has to be set before the boot and
// PlazaClientTest's SetUp already boots the hall.
class PlazaTipDialogTest : public PlazaFixture {
  protected:
    void SetUp() override {
        PlazaFixture::SetUp();
        keepTipDialog = true;
        ASSERT_NO_FATAL_FAILURE(bootToHall());
    }
};

TEST_F(PlazaTipDialogTest, AUsedCardShowsItsIconInTheTipBox) {
    listen({"USE"});
    int askedType = 0;
    // Captures locals of the test by reference, so the hook must not be called after the test has
    // ended.
    PlazaNeighbours::get().myCard_getIcon = [&](int type) {
        askedType = type;
        auto icon = engine::Node::create();
        icon->setName("cardIcon");
        return icon;
    };
    user().setMyCards({});
    user().changeData("cards", "add", int64_t{99}, int64_t{1});
    bs::client::UseReliveCardRsp reply;
    reply.set_result_info("使用成功");
    reply.set_relive_count_left(1);
    reply.set_diamond_left(3000);
    // The reply carries the request back: its card id says which card to take off the list, and
    // its card type goes to the icon hook.
    reply.mutable_req()->set_card_id(99);
    reply.mutable_req()->set_card_type(7);
    deliver(kClient, 60, reply);

    EXPECT_EQ(user().redBag_diamond, 3000);
    EXPECT_TRUE(user().getMyCards().empty());
    EXPECT_EQ(*log, (Strings{"refreshFundInfo", "event:USE"}));
    EXPECT_EQ(askedType, 7);
    engine::NodePtr box = scene()->getChildByName("tipDlg");
    ASSERT_TRUE(box);
    engine::NodePtr icon = box->getChildByName("cardIcon");
    ASSERT_TRUE(icon);
    // The icon is placed from the middle of a 1136 x 640 screen: 568 + 160 = 728 across and 320 -
    // 20 = 300 up.
    EXPECT_EQ(icon->getPositionX(), 1136 / 2 + 160);
    EXPECT_EQ(icon->getPositionY(), 640 / 2 - 20);
}

TEST_F(PlazaClientTest, GivingSuperCardsConfirmsAndRemovesThem) {
    listen({"GIVE_CONFIRM", "GIVE"});
    bs::client::GetPlayerNickNameRsp who;
    who.set_to_photo_url("http://face/1.png");
    who.set_to_nick_name("小明");
    who.set_to_user_id(9);
    who.set_give_count(2);
    deliver(kClient, 70, who);
    // any_cast throws when the event carries another type, so this checks the type of the payload
    // as well as its values.
    EXPECT_EQ(
        std::any_cast<nlohmann::json>(eventData("GIVE_CONFIRM")),
        nlohmann::json(
            {{"url", "http://face/1.png"}, {"nickname", "小明"}, {"userid", 9}, {"count", 2}}));

    user().setMyCards({});
    user().changeData("cards", "add", int64_t{99}, int64_t{5});
    bs::client::GiveFund99ReliveCardRsp given;
    given.set_result_info("赠送成功");
    given.set_give_count(2);
    deliver(kClient, 66, given);
    // Giving away 2 of the 5 cards leaves 3; the entry is reduced, not removed.
    EXPECT_EQ(cardCount(99), 3);
    EXPECT_EQ(*log, (Strings{"event:GIVE_CONFIRM", "event:GIVE"}));
    EXPECT_EQ(tipTexts(), Strings{"赠送成功"});
}

// ---- sign-in ----

class PlazaSignInTest : public PlazaClientTest {
  protected:
    // Results used below: 1 means already signed today, 2 means the sign-in is still open, and 3
    // tells the client to ask again.
    void signReply(int result) {
        bs::client::GetSignRewardConfigRsp reply;
        reply.set_result(result);
        deliver(kClient, 106, reply);
    }
};

TEST_F(PlazaSignInTest, TheFirstLogonOfTheDayOpensTheSignInThenTheOtherPopUps) {
    signReply(2);
    EXPECT_EQ(*log, (Strings{"newsignOrMrqd", "onGetSignData"}));
    // The other pop-ups wait in this callback. The log above shows that none was opened before the
    // sign-in dialog finished.
    ASSERT_TRUE(screen().signDialogAfter);
    screen().signDialogAfter();
    EXPECT_EQ(*log, (Strings{"newsignOrMrqd", "onGetSignData", "checkFudaiRealGift",
                             "checkOtherPopLayer(1)"}));
    ASSERT_TRUE(user().getSignDataRsp().has_value());
    EXPECT_EQ(user().getSignDataRsp()->result(), 2);
}

TEST_F(PlazaSignInTest, ALaterLogonOfTheDayOpensNothing) {
    // The counter of today already stands at 3.
    core::refreshDataEveryDay("8001User_Logon_Count");
    // Written after the daily refresh, so that call cannot touch the 3. With logons already
    // counted today, the reply updates the button but opens no dialog.
    engine::UserDefault::getInstance().setIntegerForKey("8001User_Logon_Count", 3);
    signReply(2);
    EXPECT_EQ(*log, Strings{"newsignOrMrqd"});
}

TEST_F(PlazaSignInTest, SignedTodayGoesOnAtOnceAndAskAgainResends) {
    signReply(1);
    // With nothing left to sign, the other pop-ups are checked at once, without the sign-in dialog
    // in between.
    EXPECT_EQ(*log, (Strings{"newsignOrMrqd", "checkOtherPopLayer(1)"}));
    signReply(3);
    const auto asked = sentMessages<bs::client::GetSignRewardConfigReq>(kClient, 105);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].appv_type(), 2);
}

TEST_F(PlazaSignInTest, RepliesThatNeedBytesIgnoreAnEmptyOne) {
    // Zero bytes are well-formed protobuf, so a parse need not refuse them; the empty reply has to
    // be turned away before its default values are acted on.
    deliverBytes(kClient, 28, "");
    deliverBytes(kClient, 106, "");
    EXPECT_TRUE(log->empty());
    bs::client::SigninConfigRsp config;
    config.set_result(2);
    // Shows that the silence above came from the missing bytes and not from an unhandled sub id.
    deliver(kClient, 28, config);
    EXPECT_EQ(*log, Strings{"onSignClick"});
}

// ---- noble rewards ----

struct NobleCase {
    int level;
    std::vector<int> received;  // is_received of entries 1, 2, ...
    bool redDot;
};

void PrintTo(const NobleCase& c, std::ostream* os) { *os << "level" << c.level; }

class PlazaNobleTest : public PlazaClientTest, public ::testing::WithParamInterface<NobleCase> {};

TEST_P(PlazaNobleTest, TheRedDotFollowsTheGiftOfTheUsersLevel) {
    // Starts from the opposite of the expected state, so a reply that leaves the flag alone fails
    // the test.
    user().setVipTaskState(!GetParam().redDot);
    bs::client::GetNobleRewardRsp reply;
    reply.set_noble_level(GetParam().level);
    for (int received : GetParam().received) reply.add_rewardcfg()->set_is_received(received);
    deliver(kClient, 99, reply);
    EXPECT_EQ(user().vipTaskState, GetParam().redDot);
    EXPECT_EQ(user().getNobleLevel(), GetParam().level);
    EXPECT_EQ(*log, (Strings{"refreshVipLevel", "nobleClick"}));
}

// The entry read is the level plus one, except that level 0 shares entry 2 with level 1. Level 1
// finds a 1 there, so no dot; level 2 finds a 0 in entry 3, so a dot. Level 5 would need entry 6,
// and a missing entry counts as received.
INSTANTIATE_TEST_SUITE_P(Levels, PlazaNobleTest,
                         ::testing::Values(NobleCase{0, {1, 0, 1}, true},  // level 0 reads entry 2
                                           NobleCase{1, {0, 1, 0}, false},
                                           NobleCase{2, {1, 1, 0}, true},
                                           NobleCase{5, {0, 0}, false}),  // no entry: taken
                         testkit::IndexedName());

TEST_F(PlazaClientTest, AReceivedNobleGiftMarksTheDialogAndAsksAgain) {
    // This dialog hangs under the hall's screen node, not directly under the scene like the month
    // card dialog.
    plaza()->screenNode()->addChild(target("mjhall_nobleLayer"));
    bs::client::GiftReceiveRsp reply;
    reply.set_result_info("领取成功");
    reply.set_want_noblelevel(3);
    deliver(kClient, 101, reply);
    EXPECT_EQ(*log, Strings{"mjhall_nobleLayer.setBtnEnable(3)"});
    EXPECT_EQ(tipTexts(), Strings{"领取成功"});
    const auto sends = sentRecords();
    // Guards front() against an empty list, and leaves room for requests beyond the two that are
    // checked.
    ASSERT_GE(sends.size(), 2u);
    EXPECT_EQ(sends.front().sub_id, 98);  // the noble rewards first, then the funds
    EXPECT_EQ(sentOf(kClient, 10).size(), 1u);
}

// ---- server texts, configuration, mail, league ----

TEST_F(PlazaClientTest, AConfigurationNoticeReplacesTheWholeConfiguration) {
    user().appConfig = {{"old", "1"}};
    bs::client::ConfigAppChangeNotify notice;
    auto* a = notice.add_configdata();
    a->set_configdata_k("share");
    a->set_configdata_v("10");
    auto* b = notice.add_configdata();
    // The same key a second time: the later value wins, so 20 is kept. The entry set up as "old"
    // must vanish, because the notice replaces the map and does not merge into it.
    b->set_configdata_k("share");
    b->set_configdata_v("20");
    deliver(kClient, 91, notice);
    EXPECT_EQ(user().appConfig, (std::map<std::string, std::string>{{"share", "20"}}));
    EXPECT_EQ(*log, Strings{"setSharePercent"});
}

TEST_F(PlazaClientTest, ARichPromptIsRaisedWithItsFourValues) {
    listen({"ROLL_MESSAGE_NOTIFY"});
    bs::client::RichTextPrompt prompt;
    prompt.set_rich_tips("<c>恭喜</c>");
    // A repeated field, so the event carries an array even for a single game.
    prompt.add_game_kind(519);
    prompt.set_type(2);
    prompt.set_show_area(1);
    deliver(kClient, 110, prompt);
    EXPECT_EQ(std::any_cast<nlohmann::json>(eventData("ROLL_MESSAGE_NOTIFY")),
              nlohmann::json::parse(R"({"_userdata":{"rich_tips":"<c>恭喜</c>",
                  "game_kind":[519],"type":2,"show_area":1}})"));
}

TEST_F(PlazaClientTest, TheMailListIsKeptAndAnEmptyOneClears) {
    bs::client::MailItem mail;
    mail.set_mail_id(4);
    mail.set_mail_type(1);
    bs::client::GetMailListRsp reply;
    reply.add_items(mail.SerializeAsString());
    deliver(kClient, 36, reply);
    ASSERT_EQ(user().getSystemMailList().size(), 1u);
    EXPECT_EQ(user().getSystemMailList()[0].mail_id(), 4);

    // The reply still contains the mail from before; the result code alone makes the stored list
    // empty.
    reply.set_result(2);
    deliver(kClient, 36, reply);
    EXPECT_TRUE(user().getSystemMailList().empty());
}

TEST_F(PlazaClientTest, TheLeagueTableAlsoReachesADownloadedRoomsLayer) {
    auto tarnView = engine::Node::create();
    tarnView->setName("Kelgameview_tarnddz");
    tarnView->addChild(target("roomsLayer_tarnddz"));
    scene()->addChild(tarnView);
    bs::client::GetLeagueTableRsp reply;
    reply.set_total_count(1);
    deliver(kClient, 52, reply);
    // The hall's own screen is served first, then the layer found through the scene.
    EXPECT_EQ(*log, (Strings{"setRedbagRankListInfo", "roomsLayer_tarnddz.setRedbagRankListInfo"}));
}

struct TextCase {
    bool success;
    const char* errorInfo;
    const char* tip;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << (c.success ? "success" : "failure") << " " << testkit::orNone(c.errorInfo);
}

class PlazaBankTest : public PlazaClientTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PlazaBankTest, TipsTheOutcomeAndAsksForTheFundsOnSuccess) {
    bs::client::BankOperateRsp reply;
    reply.set_success(GetParam().success);
    reply.set_error_info(GetParam().errorInfo);
    int answered = 0;
    auto& events = engine::Director::getInstance().getEventDispatcher();
    // Registered before the reply is delivered, because the event is raised while the reply is
    // being handled.
    auto listener = events.addCustomEventListener(
        hall::SafeBoxTarget::kAnsweredEvent, [&answered](engine::EventCustom&) { ++answered; });
    deliver(kClient, 32, reply);
    // The listener refers to a local counter, so it has to go before the test returns and the
    // dispatcher could call it again.
    events.removeEventListener(listener);
    // Raised exactly once for failures too, so whoever waits for the bank's answer is released in
    // either case.
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(tipTexts(), Strings{GetParam().tip});
    EXPECT_EQ(sentOf(kClient, 10).size(), GetParam().success ? 1u : 0u);
}

// The server's text is preferred for a failure; the general failure text appears only when the
// server sent none.
INSTANTIATE_TEST_SUITE_P(Outcomes, PlazaBankTest,
                         ::testing::Values(TextCase{true, "", "金币操作成功"},
                                           TextCase{false, "密码错误", "密码错误"},
                                           TextCase{false, "", "金币操作失败"}),
                         testkit::IndexedName());

TEST_F(PlazaClientTest, APointDrawTipsAndAlwaysAsksForTheFunds) {
    bs::client::DrawJuBaoPointRsp reply;
    reply.set_draw_count(60);
    // One message is built up over three replies: success with 60 drawn, failure without a text,
    // then failure with the server's text. The fields set earlier remain in it.
    deliver(kClient, 78, reply);
    reply.set_result(1);
    deliver(kClient, 78, reply);
    reply.set_result_info("活动已结束");
    deliver(kClient, 78, reply);
    EXPECT_EQ(tipTexts(), (Strings{"成功提取60金币", "提取失败", "活动已结束"}));
    EXPECT_EQ(sentOf(kClient, 10).size(), 3u);
}

TEST_F(PlazaClientTest, ThePersonalGameListGoesSortedAndAnEmptyOneNot) {
    bs::client::GetPersonalGameList reply;
    // The sort orders 3, 1, 2 are deliberately out of sequence, so a list passed on as received
    // would fail; sorted, it reads 108, 726, 519.
    for (auto [kind, order] : {std::pair{519, 3}, {108, 1}, {726, 2}}) {
        auto* game = reply.add_game_list();
        game->set_game_kind(kind);
        game->set_sort_order(order);
    }
    deliver(kClient, 111, reply);
    EXPECT_EQ(screen().personalKinds, (std::vector<int64_t>{108, 726, 519}));
    deliver(kClient, 111, bs::client::GetPersonalGameList());
    // Only one call is logged for two replies, so the empty list never reached the screen.
    EXPECT_EQ(*log, Strings{"GetPersonalGameList"});
}

// ---- guidance ----

TEST_F(PlazaClientTest, AShortfallOpensTheGuidanceWithTheRoomLimits) {
    // Key 10001 holds the room's minimum and 10011 its maximum. The 300 coins set below fall short
    // of the 1000, which is the shortfall the guidance reacts to.
    holdPlan(7, 30, 10, {{10001, "1000"}, {10011, "50000"}});
    user().setCurMatchDetail(*user().getMatchDetail(7));
    user().redBag_coin = 300;
    PlazaNeighbours::get().isFirstCharge = [] { return true; };
    // The request is read from the hub's own dialog.
    hub::DataTrans::getInstance().setGuideDialogFactory({});
    // A message without any field set serializes to zero bytes, and this reply must still be acted
    // on, unlike the sign-in replies above.
    deliver(kClient, 107, bs::client::SuccorRsp());

    std::shared_ptr<hub::GuideDialog> dialog;
    // Searched by type, since the test needs the hub's own dialog class to read nType from it.
    for (const auto& child : scene()->getChildren())
        if (auto d = std::dynamic_pointer_cast<hub::GuideDialog>(child)) dialog = d;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->nType, core::GuideType::NOMONEYTOFRISTGIFT);
    EXPECT_EQ(sentOf(kClient, 10).size(), 1u);
}

struct LimitCase {
    const char* name;
    std::vector<std::pair<int, std::string>> config;
    // No value means the room sets no such limit, which is different from a limit of 0.
    std::optional<std::int64_t> minimum;
    std::optional<std::int64_t> maximum;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class PlazaGuidanceLimitTest : public PlazaClientTest,
                               public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PlazaGuidanceLimitTest, EachRoomLimitKeepsItsPlace) {
    holdPlan(7, 30, 10, GetParam().config);
    user().setCurMatchDetail(*user().getMatchDetail(7));
    user().redBag_coin = 300;
    PlazaNeighbours::get().isFirstCharge = [] { return true; };
    std::vector<hub::GuideDialogInfo> asked;
    // Records what the dialog would be given instead of building it, and returns a plain node in
    // its place. It refers to the local list, so it must not be used after the test.
    hub::DataTrans::getInstance().setGuideDialogFactory([&asked](const hub::GuideDialogInfo& info) {
        asked.push_back(info);
        return engine::Node::create();
    });
    deliver(kClient, 107, bs::client::SuccorRsp());

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].nType, core::GuideType::NOMONEYTOFRISTGIFT);
    // Three fixed places: balance, minimum, maximum. A missing limit leaves its place empty; with
    // only a maximum the list is 300, nothing, 50000, so the 50000 cannot slide into the minimum's
    // place.
    EXPECT_EQ(asked[0].sContent, (std::vector<std::optional<std::int64_t>>{300, GetParam().minimum,
                                                                           GetParam().maximum}));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PlazaGuidanceLimitTest,
    ::testing::Values(LimitCase{"Both", {{10001, "1000"}, {10011, "50000"}}, 1000, 50000},
                      LimitCase{"MaximumOnly", {{10011, "50000"}}, std::nullopt, 50000},
                      LimitCase{"MinimumOnly", {{10001, "1000"}}, 1000, std::nullopt},
                      LimitCase{"Neither", {}, std::nullopt, std::nullopt}),
    testkit::PrintedName());

}  // namespace
}  // namespace hall
