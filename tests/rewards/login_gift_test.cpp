// The daily sign-in dialog: what a stored sign-in record shows, and the
// claim, which turns today to signed only on the server's success answer.
#include <gtest/gtest.h>

#include "client.pb.h"
#include "common/RewardsUi.h"
#include "core/GameCmdDefine.h"
#include "engine/ui/Text.h"
#include "hall/PlazaNeighbours.h"
#include "rewards/mjhall_loginGift.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/Snapshot.h"

namespace rewards {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace CL = core::cmd::CMDID_Client;

// Builds a stored sign-in record. In these tests result 2 means today can be claimed, 1 that it is
// signed, and 3 that the client should ask again. Each day scores day * 1000, so no two slots show
// the same number and a mixed-up slot is noticed.
bs::client::GetSignRewardConfigRsp record(int result, int signedCount, std::string info = "") {
    bs::client::GetSignRewardConfigRsp reply;
    reply.set_result(result);
    reply.set_signed_count(signedCount);
    reply.set_result_info(std::move(info));
    for (int day = 1; day <= 7; ++day) {
        auto* conf = reply.add_sigin_conf();
        conf->set_day(day);
        conf->set_score(day * 1000);
    }
    return reply;
}

// Result 0 is the success answer; the refusal test uses 4.
bs::client::SignInRsp signInAnswer(int result) {
    bs::client::SignInRsp reply;
    reply.set_result(result);
    return reply;
}

class LoginGiftTest : public RewardsFixture {
  protected:
    // The record is stored in the user data before the dialog is made, since the factory takes no
    // record and the dialog reads what is stored.
    std::shared_ptr<mjhall_loginGift> openWith(const bs::client::GetSignRewardConfigRsp& stored) {
        user().setSignDataRsp(stored);
        auto made = hall::PlazaNeighbours::get().mjhall_loginGift();
        auto dialog = std::dynamic_pointer_cast<mjhall_loginGift>(made);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->setCloseCallback([this] { ++closeCalls; });
        open(dialog, "loginGift");
        return dialog;
    }
    engine::NodePtr claimButton(const std::shared_ptr<mjhall_loginGift>& dialog) {
        return common::RewardsUi::find(dialog->Image_bg, "btn_lingqu");
    }
    // Both pictures of the button have to agree, one shown and the other hidden, so a button
    // switched only halfway does not count as claimable.
    bool claimable(const std::shared_ptr<mjhall_loginGift>& dialog) {
        return common::RewardsUi::find(dialog->Image_bg, "btn_lingqu/keling")->isVisible() &&
               !common::RewardsUi::find(dialog->Image_bg, "btn_lingqu/bukeling")->isVisible();
    }
    size_t claimsSent() const { return sentOf(Kind::Client, CL::IDSignInReq).size(); }
    int closeCalls = 0;
};

struct WeekCase {
    const char* name;
    int result;
    int signedCount;
    const char* info;
    int today;        // highlighted and named slot; 0 none
    int signedSlots;  // slots 1..n in the signed look
    bool claimable;
    // Compared only when today is above 0, as otherwise there is no slot to read it from.
    const char* todayLabel;
};
void PrintTo(const WeekCase& c, std::ostream* os) {
    *os << c.name << " result " << c.result << " signed " << c.signedCount;
}

class LoginGiftWeekTest : public LoginGiftTest, public ::testing::WithParamInterface<WeekCase> {};

TEST_P(LoginGiftWeekTest, TheStoredRecordDecidesTheSlotsAndTheButton) {
    const WeekCase& c = GetParam();
    bootToHall();
    auto dialog = openWith(record(c.result, c.signedCount, c.info));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->todaySlot(), c.today);
    EXPECT_EQ(claimable(dialog), c.claimable);
    for (int day = 1; day <= 7; ++day) {
        auto slot = dialog->slot(day);
        ASSERT_NE(slot, nullptr);
        // Opacity 200 marks a signed slot. Comparing the two conditions also catches a later slot
        // that wrongly has the signed look.
        EXPECT_EQ(slot->getOpacity() == 200, day <= c.signedSlots) << "day " << day;
        // The highlight needs both a claimable record and today's slot, so a week already signed
        // today shows none.
        EXPECT_EQ(common::RewardsUi::find(slot, "dikuang/Image_1")->isVisible(),
                  c.claimable && day == c.today)
            << "day " << day;
        EXPECT_EQ(textOf(common::RewardsUi::find(slot, "dikuang/numb")),
                  std::to_string(day * 1000));
    }
    // Slot 2 is today in none of the cases, so it keeps its plain day name whether signed or not.
    EXPECT_EQ(textOf(common::RewardsUi::find(dialog->slot(2), "dikuang/day_cnt")), "第二天");
    if (c.today > 0) {
        EXPECT_EQ(textOf(common::RewardsUi::find(dialog->slot(c.today), "dikuang/day_cnt")),
                  c.todayLabel);
    }
    snap(std::string("rewards_login_gift_") + c.name);
}

// The count includes today: result 2 with count 3 makes day 3 claimable and leaves two slots
// signed, while result 1 with count 4 shows four signed. A count of 9 is held to the seventh slot,
// and a count of 0 names no day, so nothing can be claimed even with result 2.
INSTANTIATE_TEST_SUITE_P(
    Records, LoginGiftWeekTest,
    ::testing::Values(WeekCase{"claimable_day3", 2, 3, "", 3, 2, true, "第三天"},
                      WeekCase{"signed_day4", 1, 4, "已连续签到4天", 4, 4, false, "已连续签到4天"},
                      WeekCase{"signed_beyond_week", 1, 9, "已签满", 7, 7, false, "已签满"},
                      WeekCase{"no_day_yet", 2, 0, "", 0, 0, false, ""}),
    [](const ::testing::TestParamInfo<WeekCase>& info) { return std::string(info.param.name); });

TEST_F(LoginGiftTest, AClaimSendsOnceAndTurnsTodaySignedOnlyOnSuccess) {
    bootToHall();
    auto dialog = openWith(record(2, 3));
    ASSERT_NE(dialog, nullptr);
    tapNode(claimButton(dialog));
    tapNode(claimButton(dialog));
    // Today's slot claims as the button does, so it is tapped too; the three taps together must
    // send one request.
    tapNode(common::RewardsUi::find(dialog->slot(3), "dikuang"));
    ASSERT_EQ(claimsSent(), 1u);
    const auto sent = sentMessages<bs::client::SignInReq>(Kind::Client, CL::IDSignInReq)[0];
    EXPECT_EQ(sent.req_guid(), 0);
    EXPECT_EQ(sent.appv_type(), 2);
    EXPECT_EQ(sent.flag_new(), "1");
    // Nothing is shown as received before the answer.
    EXPECT_TRUE(claimable(dialog));
    EXPECT_EQ(user().getSignDataRsp()->result(), 2);

    deliver(Kind::Client, CL::IDSignInRsp, signInAnswer(0));
    advance(0.1);
    EXPECT_FALSE(claimable(dialog));
    EXPECT_FALSE(dialog->loading()->isVisible());
    EXPECT_EQ(textOf(common::RewardsUi::find(dialog->slot(3), "dikuang/day_cnt")),
              mjhall_loginGift::kSignedToday);
    EXPECT_FALSE(common::RewardsUi::find(dialog->slot(3), "dikuang/Image_1")->isVisible());
    // The success answer itself turns the stored result from 2 to 1; no new record was delivered.
    EXPECT_EQ(user().getSignDataRsp()->result(), 1);
    EXPECT_EQ(sentOf(Kind::Client, CL::IDQueryFundReq).size(), 1u);
    snap("rewards_login_gift_just_claimed");
    // The title and each day's texts read on what lies under them.
    const auto image = testkit::SnapshotImage::load(testkit::snapshotDir() +
                                                    "/rewards_login_gift_just_claimed.png");
    ASSERT_TRUE(image.valid());
    // The ASSERT inside leaves only this lambda, so one missing text doesn't keep the others from
    // being measured.
    auto readable = [&](const engine::NodePtr& node, const std::string& what) {
        auto text = std::dynamic_pointer_cast<engine::ui::Text>(node);
        ASSERT_NE(text, nullptr) << what;
        EXPECT_GE(testkit::textContrast(image, *text), 3.0) << what;
    };
    readable(common::RewardsUi::find(dialog->Image_bg, "Text_title"), "the title");
    for (int day = 1; day <= 7; ++day)
        for (const char* name : {"dikuang/day_cnt", "dikuang/numb"})
            readable(common::RewardsUi::find(dialog->slot(day), name),
                     name + std::string(" of day ") + std::to_string(day));

    // Once today is signed, a tap sends nothing and only shows the toast.
    tapNode(claimButton(dialog));
    EXPECT_EQ(claimsSent(), 1u);
    EXPECT_EQ(toasts(), std::vector<std::string>{mjhall_loginGift::kComeTomorrow});
}

TEST_F(LoginGiftTest, ARefusalLeavesTodayClaimableAndTheClaimMayBeTriedAgain) {
    bootToHall();
    auto dialog = openWith(record(2, 5));
    ASSERT_NE(dialog, nullptr);
    tapNode(claimButton(dialog));
    // Any balance query or change of the stored record would be wrong here: both belong to a
    // success, and 4 is not one.
    deliver(Kind::Client, CL::IDSignInRsp, signInAnswer(4));
    advance(0.1);
    EXPECT_TRUE(claimable(dialog));
    EXPECT_EQ(user().getSignDataRsp()->result(), 2);
    EXPECT_EQ(textOf(common::RewardsUi::find(dialog->slot(5), "dikuang/day_cnt")), "第五天");
    EXPECT_TRUE(sentOf(Kind::Client, CL::IDQueryFundReq).empty());
    tapNode(claimButton(dialog));
    EXPECT_EQ(claimsSent(), 2u);
}

TEST_F(LoginGiftTest, WithoutAnAnswerTheClaimUnlocksAfterTheLoadingTimeOut) {
    bootToHall();
    auto dialog = openWith(record(2, 1));
    ASSERT_NE(dialog, nullptr);
    tapNode(claimButton(dialog));
    // Five seconds in, the claim is still locked and the tap sends nothing. After 5 + 5.5 = 10.5
    // seconds the lock is gone, so the time-out lies between the two.
    advance(5);
    tapNode(claimButton(dialog));
    EXPECT_EQ(claimsSent(), 1u);
    advance(5.5);
    EXPECT_FALSE(dialog->claimPending());
    tapNode(claimButton(dialog));
    EXPECT_EQ(claimsSent(), 2u);
}

TEST_F(LoginGiftTest, AfterAClaimAReopenedDialogShowsTodaySigned) {
    bootToHall();
    auto dialog = openWith(record(2, 3));
    ASSERT_NE(dialog, nullptr);
    tapNode(claimButton(dialog));
    deliver(Kind::Client, CL::IDSignInRsp, signInAnswer(0));
    advance(0.1);
    tapNode(common::RewardsUi::find(dialog->Image_bg, "btn_close"));
    // The second tap meets a dialog that is already closing and must not run the callback again.
    tapNode(common::RewardsUi::find(dialog->Image_bg, "btn_close"));
    advance(0.5);
    EXPECT_EQ(hall()->getChildByName("loginGift"), nullptr);
    EXPECT_EQ(closeCalls, 1);

    // Made without storing a record first, so what it shows is the one the client kept from the
    // claim.
    auto again = std::dynamic_pointer_cast<mjhall_loginGift>(
        hall::PlazaNeighbours::get().mjhall_loginGift());
    open(again, "loginGift");
    EXPECT_FALSE(claimable(again));
    EXPECT_EQ(again->slot(3)->getOpacity(), 200);
    EXPECT_EQ(textOf(common::RewardsUi::find(again->slot(3), "dikuang/day_cnt")),
              mjhall_loginGift::kSignedToday);
}

TEST_F(LoginGiftTest, AnAnswerAfterTheDialogClosedStillKeepsTodaySigned) {
    bootToHall();
    auto dialog = openWith(record(2, 3));
    ASSERT_NE(dialog, nullptr);
    tapNode(claimButton(dialog));
    // The overlay covers the close button while the claim waits: the
    // dialog goes the way its close button would take it.
    dialog->onClose();
    advance(0.5);
    ASSERT_EQ(hall()->getChildByName("loginGift"), nullptr);
    // No dialog is left to take this answer, yet the stored record has to change; otherwise the
    // reopened dialog would offer today's claim again.
    deliver(Kind::Client, CL::IDSignInRsp, signInAnswer(0));
    advance(0.1);
    EXPECT_EQ(user().getSignDataRsp()->result(), 1);

    auto again = std::dynamic_pointer_cast<mjhall_loginGift>(
        hall::PlazaNeighbours::get().mjhall_loginGift());
    open(again, "loginGift");
    EXPECT_FALSE(claimable(again));
    tapNode(claimButton(again));
    // The one claim counted is the first dialog's; the tap on the reopened one led only to the
    // toast.
    EXPECT_EQ(claimsSent(), 1u);
    EXPECT_EQ(toasts(), std::vector<std::string>{mjhall_loginGift::kComeTomorrow});
}

// No dialog is open here, so the repeated asking is done outside it. A server that keeps answering
// 3 would otherwise keep the client asking without end.
TEST_F(LoginGiftTest, AConfigurationThatKeepsAskingAgainIsFollowedAFewTimes) {
    bootToHall();
    // Six such answers bring only three new requests; the last three are ignored.
    for (int i = 0; i < 6; ++i) {
        deliver(Kind::Client, CL::IDGetSignRewardConfigRsp, record(3, 2));
        advance(0.05);
    }
    EXPECT_EQ(sentOf(Kind::Client, CL::IDGetSignRewardConfigReq).size(), 3u);
    // Another answer starts the count again.
    deliver(Kind::Client, CL::IDGetSignRewardConfigRsp, record(1, 2));
    // The answer before this one had result 1 and cleared the count, so this 3 is followed again
    // and makes the fourth request.
    deliver(Kind::Client, CL::IDGetSignRewardConfigRsp, record(3, 2));
    advance(0.05);
    EXPECT_EQ(sentOf(Kind::Client, CL::IDGetSignRewardConfigReq).size(), 4u);
}

}  // namespace
}  // namespace rewards
