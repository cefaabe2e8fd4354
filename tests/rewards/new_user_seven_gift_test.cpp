// The new-user seven-day gift: what a stored seven-day list shows, and the
// opening of today's envelope, which counts only on the server's success.
#include <gtest/gtest.h>

#include "clientex.pb.h"
#include "common/RewardsUi.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunChannel.h"
#include "engine/Layer.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTransHooksTarget.h"
#include "rewards/mjhall_newUserSevenGift.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace CX = core::cmd::CMDID_ClientEx;
namespace CL = core::cmd::CMDID_Client;

// Day d: gold 1000·d and 5 points; day 3 a single ticket; states by today.
bs::clientex::NewUserSignListRsp list(int result, int today) {
    // The list is built from result and today. The points total stays at 12 whatever the day, so a
    // test can tell a total read from the list (12) from one raised by an opening (17).
    bs::clientex::NewUserSignListRsp reply;
    reply.set_result(result);
    reply.set_signin_sum(today);
    reply.set_contents("12");
    for (int day = 1; day <= 7; ++day) {
        auto* item = reply.add_items();
        item->set_item_id(day);
        // States for list(0, 4): days 1 and 3 get 1, day 2 gets 2, day 4 gets 4 and days 5 to 7
        // get 3. With result 1 today's day gets 1 as well, so no day carries the openable 4. With
        // today 9 each day lies in the past and again none is openable.
        int state = day < today ? 1 : day == today ? (result == 0 ? 4 : 1) : 3;
        // Day 2 is the one expired day, but only once it has passed. When today is 2 it keeps the
        // openable state, which the waiting test relies on.
        if (day == 2) state = day < today ? 2 : state;
        item->set_isreceived(state);
        if (day == 3) {
            auto* ticket = item->add_funds();
            ticket->set_id(94);
            ticket->set_count(1);
            // Skipping the rest leaves day 3 with a single fund, so its envelope has to hide the
            // gold text and the plus sign.
            continue;
        }
        auto* gold = item->add_funds();
        gold->set_id(10);
        gold->set_count(1000 * day);
        auto* points = item->add_funds();
        points->set_id(18);
        points->set_count(5);
    }
    return reply;
}

// The tests use result 0 as the server's success and 1 as its refusal. The task id is the same in
// both, so the result alone separates the two outcomes.
bs::clientex::NewUserSignActionRsp actionAnswer(int result) {
    bs::clientex::NewUserSignActionRsp reply;
    reply.set_result(result);
    reply.set_task_id(31);
    return reply;
}

// A parent whose button dispatcher records the buttons it is handed.
class RecordingHall : public engine::Layer, public hub::DataTransHooksTarget {
  public:
    // Offers the one hook this parent implements, so a dialog that asks first will find the touch
    // dispatcher here and nothing else.
    bool offers(hub::HookOp op) const override { return op == hub::HookOp::ontouch_event; }
    void ontouch_event(const engine::NodePtr& button) override {
        // Keeps the name, not the node, so the record can still be compared after the dialog and
        // its buttons are gone.
        pressed.push_back(button->getName());
    }
    std::vector<std::string> pressed;
};

class SevenGiftTest : public RewardsFixture {
  protected:
    // Stores the list on the user before the dialog is made and opened, because the dialog takes
    // its days from there. The check is an EXPECT since gtest's ASSERT cannot be used in a
    // function that returns a value; callers therefore have to test the returned pointer
    // themselves.
    std::shared_ptr<mjhall_newUserSevenGift> openWith(
        const bs::clientex::NewUserSignListRsp& stored) {
        user().setNewUserSevenconfig(stored);
        auto dialog = std::dynamic_pointer_cast<mjhall_newUserSevenGift>(
            hall::PlazaNeighbours::get().mjhall_newUserSevenGift());
        EXPECT_NE(dialog, nullptr);
        if (dialog) open(dialog, "newUserSevenGift");
        return dialog;
    }
    static engine::NodePtr part(const engine::NodePtr& envelope, const std::string& name) {
        return common::RewardsUi::find(envelope, "dikuang_bg/" + name);
    }
    // A missing node or one that is not a widget also reads as untouchable, so a false result
    // alone does not prove that the envelope was found.
    static bool touchable(const engine::NodePtr& envelope) {
        auto image = std::dynamic_pointer_cast<engine::ui::Widget>(part(envelope, ""));
        return image && image->isTouchEnabled();
    }
    size_t actionsSent() const { return sentOf(Kind::ClientEx, CX::IDNewUserSignActionReq).size(); }
    // Plays the player's two steps: a tap on the envelope puts up the opening layer, and a tap on
    // its button takes the reward and removes that layer. An ASSERT ends this helper but not its
    // caller, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    void openToday(const std::shared_ptr<mjhall_newUserSevenGift>& dialog, int today) {
        tapNode(part(dialog->envelope(today), ""));
        auto opening = dialog->getChildByName(mjhall_newUserSevenGift::kOpeningName);
        ASSERT_NE(opening, nullptr);
        tapNode(common::RewardsUi::find(opening, "Image_1/Button_1"));
        EXPECT_EQ(dialog->getChildByName(mjhall_newUserSevenGift::kOpeningName), nullptr);
    }
};

struct DaysCase {
    const char* name;
    int result;
    int today;
    int touchableDay;  // 0 none
};
// gtest finds this overload by argument lookup and prints a failing case in words instead of as
// raw bytes.
void PrintTo(const DaysCase& c, std::ostream* os) {
    *os << c.name << " result " << c.result << " today " << c.today;
}

class SevenGiftDaysTest : public SevenGiftTest, public ::testing::WithParamInterface<DaysCase> {};

TEST_P(SevenGiftDaysTest, OnlyTodaysEnvelopeOpensWhileTheListSaysSo) {
    const DaysCase& c = GetParam();
    bootToHall();
    auto dialog = openWith(list(c.result, c.today));
    ASSERT_NE(dialog, nullptr);
    // Comparing with equality checks both directions: the expected day must be touchable and the
    // other six must not. Days start at 1, so a touchableDay of 0 matches none of them.
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(touchable(dialog->envelope(day)), day == c.touchableDay) << "day " << day;
    EXPECT_EQ(textOf(common::RewardsUi::find(dialog->Image_bg, "Text_jiangdianshu")), "12");
    snap(std::string("rewards_seven_gift_") + c.name);
}

// The third case has result 0, which alone would allow an opening, but day 9 has no envelope, so
// nothing may become touchable.
INSTANTIATE_TEST_SUITE_P(Lists, SevenGiftDaysTest,
                         ::testing::Values(DaysCase{"openable_day4", 0, 4, 4},
                                           DaysCase{"opened_day4", 1, 4, 0},
                                           DaysCase{"day_out_of_week", 0, 9, 0}),
                         [](const ::testing::TestParamInfo<DaysCase>& info) {
                             // gtest requires these names to be unique and made of letters, digits
                             // and underscores. The same name also ends the snapshot's name.
                             return std::string(info.param.name);
                         });

TEST_F(SevenGiftTest, EnvelopesShowTheirRewardsAndStates) {
    bootToHall();
    // With today at 4 one list covers the looks checked below: 1 received, 2 expired, 3 waiting
    // and 4 openable.
    auto dialog = openWith(list(0, 4));
    ASSERT_NE(dialog, nullptr);
    const auto day1 = dialog->envelope(1);
    EXPECT_EQ(textOf(part(day1, "day")), "第一天");
    EXPECT_EQ(textOf(part(day1, "Text_jinbi")), "1000金币");
    EXPECT_EQ(textOf(part(day1, "Text_jiangdian")), "5奖点");
    EXPECT_TRUE(part(day1, "jiahao")->isVisible());
    const auto day3 = dialog->envelope(3);
    // The ticket's text goes into the label that holds the points on other days; the picture
    // beside it is what changes.
    EXPECT_EQ(textOf(part(day3, "Text_jiangdian")), "1张门票");
    EXPECT_TRUE(part(day3, "Image_menpiao")->isVisible());
    EXPECT_FALSE(part(day3, "Image_jiangdian")->isVisible());
    EXPECT_FALSE(part(day3, "jiahao")->isVisible());
    EXPECT_FALSE(part(day3, "Text_jinbi")->isVisible());
    // Expired, waiting and openable looks.
    EXPECT_TRUE(part(dialog->envelope(2), "guoqile")->isVisible());
    EXPECT_TRUE(part(dialog->envelope(5), "dengdai")->isVisible());
    EXPECT_TRUE(part(dialog->envelope(4), "chaihongbao")->isVisible());
    EXPECT_FALSE(part(dialog->envelope(4), "fenghongbao")->isVisible());
    // The scroll position is not proportional to the day: day 3 stands at 18.85 and day 4 already
    // at 50. Day 0, which has no envelope, stays at the start.
    EXPECT_FLOAT_EQ(mjhall_newUserSevenGift::scrollPercent(4), 50.0f);
    EXPECT_FLOAT_EQ(mjhall_newUserSevenGift::scrollPercent(3), 18.85f);
    EXPECT_FLOAT_EQ(mjhall_newUserSevenGift::scrollPercent(7), 100.0f);
    EXPECT_FLOAT_EQ(mjhall_newUserSevenGift::scrollPercent(0), 0.0f);
}

TEST_F(SevenGiftTest, TodaysEnvelopeCountsAsOpenedOnlyOnTheServersSuccess) {
    bootToHall();
    auto dialog = openWith(list(0, 4));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(openToday(dialog, 4));
    snap("rewards_seven_gift_waiting_for_answer");
    // The request leaves with the button in the opening layer. The checks up to the delivery then
    // pin down that sending alone changes neither the envelope, the stored list nor the points.
    ASSERT_EQ(actionsSent(), 1u);
    const auto sent = sentMessages<bs::clientex::NewUserSignActionReq>(
        Kind::ClientEx, CX::IDNewUserSignActionReq)[0];
    EXPECT_EQ(sent.channel(), core::getAppChannel());
    // Nothing is shown as received before the answer.
    EXPECT_TRUE(part(dialog->envelope(4), "chaihongbao")->isVisible());
    EXPECT_EQ(user().getNewUserSevenconfig()->result(), 0);
    EXPECT_EQ(textOf(common::RewardsUi::find(dialog->Image_bg, "Text_jiangdianshu")), "12");

    deliver(Kind::ClientEx, CX::IDNewUserSignActionRsp, actionAnswer(0));
    advance(0.1);
    EXPECT_FALSE(part(dialog->envelope(4), "chaihongbao")->isVisible());
    EXPECT_FALSE(part(dialog->envelope(4), "day")->isVisible());
    EXPECT_FALSE(touchable(dialog->envelope(4)));
    // 12 from the list plus the 5 points of day 4 makes 17. The stored result turns to 1 along
    // with it, which keeps the day closed for a dialog opened later.
    EXPECT_EQ(textOf(common::RewardsUi::find(dialog->Image_bg, "Text_jiangdianshu")), "17");
    EXPECT_EQ(user().getNewUserSevenconfig()->result(), 1);
    // Day 4 carries two funds, 4000 gold and 5 points, and both count as today's awards.
    EXPECT_EQ(dialog->todayAwards().size(), 2u);
    EXPECT_EQ(sentOf(Kind::Client, CL::IDQueryFundReq).size(), 1u);
    EXPECT_EQ(sentOf(Kind::ClientEx, CX::IDNewUserSignListReq).size(), 1u);
}

TEST_F(SevenGiftTest, ARefusalLeavesTheEnvelopeOpenable) {
    bootToHall();
    auto dialog = openWith(list(0, 4));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(openToday(dialog, 4));
    deliver(Kind::ClientEx, CX::IDNewUserSignActionRsp, actionAnswer(1));
    advance(0.1);
    EXPECT_FALSE(dialog->loading()->isVisible());
    EXPECT_TRUE(part(dialog->envelope(4), "chaihongbao")->isVisible());
    EXPECT_TRUE(touchable(dialog->envelope(4)));
    EXPECT_EQ(user().getNewUserSevenconfig()->result(), 0);
    EXPECT_EQ(textOf(common::RewardsUi::find(dialog->Image_bg, "Text_jiangdianshu")), "12");
    // Opening again must send a second request, which shows that the refusal ended the wait as
    // well as hiding the loading sign.
    ASSERT_NO_FATAL_FAILURE(openToday(dialog, 4));
    EXPECT_EQ(actionsSent(), 2u);
}

TEST_F(SevenGiftTest, AnAnswerAfterTheDialogClosedStillKeepsTodayOpened) {
    bootToHall();
    auto dialog = openWith(list(0, 4));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(openToday(dialog, 4));
    // The dialog leaves the scene and the test drops its own reference before the answer arrives,
    // so recording the opening must not depend on a dialog still being shown.
    dialog->removeFromParent();
    dialog.reset();
    deliver(Kind::ClientEx, CX::IDNewUserSignActionRsp, actionAnswer(0));
    advance(0.1);
    EXPECT_EQ(user().getNewUserSevenconfig()->result(), 1);

    // The list is not stored again here: the second dialog sees what the late answer left behind,
    // a result of 1, and so offers no envelope.
    auto again = std::dynamic_pointer_cast<mjhall_newUserSevenGift>(
        hall::PlazaNeighbours::get().mjhall_newUserSevenGift());
    ASSERT_NE(again, nullptr);
    open(again, "newUserSevenGift");
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(touchable(again->envelope(day))) << day;
}

TEST_F(SevenGiftTest, WhileWaitingNoSecondRequestGoesOut) {
    bootToHall();
    auto dialog = openWith(list(0, 2));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(openToday(dialog, 2));
    // Both methods are called directly, past the touch state of the envelope, so the dialog's own
    // waiting state has to hold back the second request.
    dialog->startOpening();
    dialog->takeReward();
    EXPECT_EQ(actionsSent(), 1u);
    // By 10.5 seconds without an answer the wait has run out, and taking the reward sends again.
    advance(10.5);
    dialog->takeReward();
    EXPECT_EQ(actionsSent(), 2u);
}

TEST_F(SevenGiftTest, TheVoucherButtonHandsItselfToTheHallAndCloses) {
    bootToHall();
    user().setNewUserSevenconfig(list(1, 3));
    auto parent = std::make_shared<RecordingHall>();
    // openWith is not used here because the dialog must hang under the recording parent, which
    // receives the button when it is pressed.
    hall()->addChild(parent);
    auto dialog = std::dynamic_pointer_cast<mjhall_newUserSevenGift>(
        hall::PlazaNeighbours::get().mjhall_newUserSevenGift());
    parent->addChild(dialog);
    advance(0.5);
    tapNode(common::RewardsUi::find(dialog->Image_bg, "btn_paperMarket"));
    advance(0.5);
    EXPECT_EQ(parent->pressed, std::vector<std::string>{"btn_paperMarket"});
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(SevenGiftTest, TheRulesOpenOverTheDialogAndCloseAgain) {
    bootToHall();
    auto dialog = openWith(list(1, 3));
    ASSERT_NE(dialog, nullptr);
    tapNode(common::RewardsUi::find(dialog->Image_bg, "btn_shuoming"));
    auto rules = dialog->getChildByName(mjhall_newUserSevenGift::kRulesName);
    ASSERT_NE(rules, nullptr);
    snap("rewards_seven_gift_rules");
    tapNode(common::RewardsUi::find(rules, "Image_1/Button_1"));
    EXPECT_EQ(dialog->getChildByName(mjhall_newUserSevenGift::kRulesName), nullptr);
}

}  // namespace
}  // namespace rewards
