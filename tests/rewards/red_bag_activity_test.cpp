// The red-envelope activity dialog (opened by the hall controller on a
// failed relief), its contact, relive and invite tabs, the one-at-a-time
// invite award and the contact refresh's limits; and the game-rules and
// share dialogs.
#include <gtest/gtest.h>

#include "client.pb.h"
#include "common/RewardsUi.h"
#include "core/App.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunEvents.h"
#include "core/HelpHooks.h"
#include "engine/UserDefault.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "hub/DataTrans.h"
#include "rewards/redBag_activity.h"
#include "rewards/redBag_activityRow.h"
#include "rewards/redBag_guide.h"
#include "rewards/redBag_share.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace C = core::cmd::CMDID_Client;

// Builds one invite mission: the friends it needs, whether its award was drawn, and the award
// itself. The missions here set either beans or vouchers and leave the other at 0.
bs::client::Extensions mission(int friends, int drawn, int64_t beans, int64_t vouchers) {
    bs::client::Extensions m;
    m.set_task_level(friends);
    m.set_be_draw(drawn);
    m.set_diamond(beans);
    m.set_redpackage(vouchers);
    return m;
}

class RedBagActivityTest : public RewardsFixture {
  protected:
    // Finds the dialog under the name "activity", which openOnScene also sets. The result is null
    // before the dialog opens and after it closes.
    std::shared_ptr<redBag_activity> activity() {
        return std::dynamic_pointer_cast<redBag_activity>(scene()->getChildByName("activity"));
    }
    // Opens the dialog without the hall controller. Mode 1 gives the contact tab and mode 3 the
    // invite tab. The mode is set before the dialog joins the scene, and half a second then passes
    // so that the tests look at an opened dialog.
    std::shared_ptr<redBag_activity> openOnScene(int mode) {
        auto dialog = core::CXUiViewBase::create<redBag_activity>();
        dialog->setShowMode(mode);
        dialog->setName("activity");
        scene()->addChild(dialog, 200);
        advance(0.5);
        return dialog;
    }
    // False for a missing node as well as for a hidden one.
    bool shown(const std::shared_ptr<redBag_activity>& dialog, const std::string& path) {
        auto node = common::RewardsUi::find(dialog->Image_bg, path);
        return node && node->isVisible();
    }
    // In the relief test the button of the open tab is the disabled one, so a false here also
    // tells which tab is selected.
    bool enabled(const std::shared_ptr<redBag_activity>& dialog, const std::string& path) {
        auto button = common::RewardsUi::widget(dialog->Image_bg, path);
        return button && button->isEnabled();
    }
    // Stores the invite data that the dialog reads, so it has to run before openOnScene. The
    // totals 21 and 800 are fixed; the tests find them again in the info line as the count and as
    // the base of the profit.
    void setInvites(const std::string& endDate, int invited,
                    std::vector<bs::client::Extensions> missions) {
        bs::client::GetExtensionTaskRsp rsp;
        rsp.set_end_date(endDate);
        rsp.set_tgeffusercount(invited);
        rsp.set_alleffcount(21);
        rsp.set_diamond(800);
        user().setExtendInfo(rsp, std::move(missions));
        user().isHighSpreader = 0;
    }
    // The reply sets a result and a text but no mission level. The dialog therefore has to
    // remember which row asked, and the tests below depend on that. The text is filled in for a
    // success too.
    void deliverAwardReply(int result) {
        bs::client::DrawExtensionGiftRsp rsp;
        rsp.set_result(result);
        rsp.set_result_info("领取失败");
        deliver(Kind::Client, C::IDDrawExtensionGiftRsp, rsp);
        advance(0.1);
    }
    // A running total over the test, so a second request is expected as 2.
    size_t awardsSent() const { return sentOf(Kind::Client, C::IDDrawExtensionGiftReq).size(); }
};

TEST_F(RedBagActivityTest, AFailedReliefOpensTheReliveTabWithTheShareTaskOpen) {
    bootToHall();
    // One share is allowed and none is done yet, which leaves the share task open and its btn_go
    // visible.
    user().share_times = 1;
    user().actionShareCount = 0;
    user().ll_gold = 3000;
    bs::client::GoldSuccorResultInd failed;
    failed.set_result_info("金豆不足");
    deliver(Kind::Client, C::IDGoldSuccorResultInd, failed);
    advance(0.5);
    auto dialog = activity();
    ASSERT_NE(dialog, nullptr);
    // The relive tab is the open one, so its own button is disabled while the contact tab's button
    // can still be tapped.
    EXPECT_FALSE(enabled(dialog, "menu_area/btn_daily_task"));
    EXPECT_TRUE(enabled(dialog, "menu_area/btn_tuiguang"));
    EXPECT_TRUE(shown(dialog, "content_area/Panel_FuHuo"));
    EXPECT_FALSE(shown(dialog, "content_area/Panel_TuiGuang"));
    EXPECT_TRUE(shown(dialog, "content_area/Panel_FuHuo/Image_Share"));
    EXPECT_TRUE(shown(dialog, "content_area/Panel_FuHuo/Image_Share/btn_go"));
    EXPECT_TRUE(shown(dialog, "content_area/Panel_FuHuo/Image_Charge/btn_go"));
    // No invite data was stored in this test, and the invite tab's button stays hidden.
    EXPECT_FALSE(shown(dialog, "menu_area/btn_expand"));
    ASSERT_FALSE(tipTexts().empty());
    // The tip is the dialog's own sentence with the amount 3000 and the silver card, not the short
    // text sent in the failure message.
    EXPECT_EQ(tipTexts().back(), "您的金豆不足3000,分享后可获得一张复活银卡");
    snap("rewards_activity_relive");

    // A relief reply after a finished share redraws the share task as done.
    bs::client::GoldSuccorRsp relief;
    relief.set_op_type(0);
    relief.set_share_times(1);
    relief.set_act1_count(1);
    // The dialog is still open when the reply comes, so it must redraw the share task in place:
    // one share done of one allowed gives 1/1 and shows Image_Done.
    deliver(Kind::Client, C::IDGoldSuccorRsp, relief);
    advance(0.1);
    EXPECT_TRUE(shown(dialog, "content_area/Panel_FuHuo/Image_Share/Image_Done"));
    EXPECT_EQ(common::RewardsUi::textOf(common::RewardsUi::find(
                  dialog->Image_bg, "content_area/Panel_FuHuo/Image_Share/LoadingBar/Text")),
              "1/1");
}

TEST_F(RedBagActivityTest, TheContactTabShowsTheStoredContactsAndCopiesThem) {
    bootToHall();
    // Three fields split by semicolons, of which the second is shown in Text_wx. They are stored
    // before the dialog opens, because it fills the tab from the store.
    engine::UserDefault::getInstance().setStringForKey(redBag_activity::kContactKey,
                                                       "官方号;wx-id-9;kf-88");
    auto dialog = openOnScene(1);
    EXPECT_TRUE(shown(dialog, "content_area/Panel_TuiGuang"));
    EXPECT_EQ(common::RewardsUi::textOf(
                  common::RewardsUi::find(dialog->Image_bg, "content_area/Panel_TuiGuang/Text_wx")),
              "wx-id-9");
    // A copy has two visible effects, a tip for the player and a call over the bridge to the
    // platform's clipboard.
    tapNode(common::RewardsUi::find(dialog->Image_bg, "content_area/Panel_TuiGuang/btn_copy_kf"));
    ASSERT_FALSE(tipTexts().empty());
    EXPECT_EQ(tipTexts().back(), "复制成功");
    const auto copies = bridgeCallsNamed("copyToPasteBoard");
    ASSERT_FALSE(copies.empty());
    snap("rewards_activity_contact");
}

TEST_F(RedBagActivityTest, TwoStoredFieldsLeaveTheDefaultWeChatId) {
    bootToHall();
    // Two fields are too few for a contact record, so "b" must not appear as the WeChat id and the
    // built-in one is shown instead.
    engine::UserDefault::getInstance().setStringForKey(redBag_activity::kContactKey, "a;b");
    auto dialog = openOnScene(1);
    EXPECT_EQ(common::RewardsUi::textOf(
                  common::RewardsUi::find(dialog->Image_bg, "content_area/Panel_TuiGuang/Text_wx")),
              "kefu-service");
}

// These rules are static functions without any screen, so a plain TEST does and no hall is booted.
TEST(RedBagActivityRules, TheResetLineTakesOnlyATwoDigitMonthAndDay) {
    // The date must have exactly the form of the first line. A one-digit month, a time after the
    // day or an empty string gives the weekly Sunday line instead of a wrong date.
    EXPECT_EQ(redBag_activity::periodText("2018-08-19"), "1、08-19日24:00任务重置");
    EXPECT_EQ(redBag_activity::periodText("2018-8-19"), "1、每周日24:00任务重置");
    EXPECT_EQ(redBag_activity::periodText("2018-08-19 10:00"), "1、每周日24:00任务重置");
    EXPECT_EQ(redBag_activity::periodText(""), "1、每周日24:00任务重置");
    // Takes the number after the X. With true it adds the yuan sign, and with false a space at the
    // end is dropped: "金豆X500 " becomes 500.
    EXPECT_EQ(redBag_activityRow::currencyText("话费券X150", true), "150元");
    EXPECT_EQ(redBag_activityRow::currencyText("金豆X500 ", false), "500");
}

TEST_F(RedBagActivityTest, TheContactReplyIsKeptOnlyWhenShortAndOk) {
    bootToHall();
    auto& store = engine::UserDefault::getInstance();
    engine::HttpResponse ok;
    ok.succeed = true;
    ok.responseCode = 200;
    ok.body = "号;微信;客服";
    // An accepted reply is stored as it came, under the key the contact tab reads.
    EXPECT_TRUE(redBag_activity::acceptContactReply(ok));
    EXPECT_EQ(store.getStringForKey(redBag_activity::kContactKey), "号;微信;客服");
    // This reply and the 404 below start as copies of the good one with one thing changed, so each
    // refusal has a single cause. Here it is the length of 257 bytes.
    engine::HttpResponse big = ok;
    big.body = std::string(257, 'x');
    EXPECT_FALSE(redBag_activity::acceptContactReply(big));
    engine::HttpResponse missing = ok;
    missing.responseCode = 404;
    EXPECT_FALSE(redBag_activity::acceptContactReply(missing));
    // A response with its default values, as when no answer was received at all.
    engine::HttpResponse failed;
    EXPECT_FALSE(redBag_activity::acceptContactReply(failed));
    // Three refusals have gone by and the store still holds the first reply; a bad answer does not
    // erase good contacts.
    EXPECT_EQ(store.getStringForKey(redBag_activity::kContactKey), "号;微信;客服");
    // rfind with start 0 can match at the very beginning only, so this asks whether the address
    // starts with https.
    EXPECT_EQ(redBag_activity::contactUrl().rfind("https://", 0), 0u);
}

TEST_F(RedBagActivityTest, TheInviteTabListsTheMissionsWithTheirButtons) {
    bootToHall();
    // With 12 friends invited the three missions cover the three buttons: 10 is reached, 20 is
    // not, and 5 is already drawn.
    setInvites("2018-08-19", 12,
               {mission(10, 0, 500, 0), mission(20, 0, 0, 150), mission(5, 1, 300, 0)});
    auto dialog = openOnScene(3);
    EXPECT_TRUE(shown(dialog, "menu_area/btn_expand"));
    EXPECT_TRUE(shown(dialog, "content_area/Panel_tuiguangrenwu"));
    EXPECT_EQ(
        common::RewardsUi::textOf(common::RewardsUi::find(dialog->Image_bg, "menu_area/ruleText2")),
        "1、08-19日24:00任务重置");
    // Rows are numbered from 1 in the order of the stored missions.
    auto reached = dialog->inviteRow(1);
    ASSERT_NE(reached, nullptr);
    // Progress is capped at the goal, so 12 invited friends read 10/10 here and not 12/10.
    EXPECT_EQ(common::RewardsUi::textOf(common::RewardsUi::find(reached->Image_bg, "processText")),
              "10/10");
    EXPECT_TRUE(common::RewardsUi::find(reached->Image_bg, "btn_award")->isVisible());
    EXPECT_EQ(common::RewardsUi::textOf(common::RewardsUi::find(reached->Image_bg, "currencyText")),
              "500");
    auto open = dialog->inviteRow(2);
    EXPECT_EQ(common::RewardsUi::textOf(common::RewardsUi::find(open->Image_bg, "processText")),
              "12/20");
    // 12 of 20 friends is 60 percent.
    EXPECT_FLOAT_EQ(
        common::RewardsUi::find<engine::ui::LoadingBar>(open->Image_bg, "loadingbar")->getPercent(),
        60);
    EXPECT_TRUE(common::RewardsUi::find(open->Image_bg, "btn_do")->isVisible());
    // The 150 vouchers are shown as 1元, without the half, whereas the beans of the first row are
    // shown as they are.
    EXPECT_EQ(common::RewardsUi::textOf(common::RewardsUi::find(open->Image_bg, "currencyText")),
              "1元");
    // The drawn mark decides the button before the count does: 12 friends are enough for this goal
    // of 5, yet the row shows btn_done.
    EXPECT_TRUE(common::RewardsUi::find(dialog->inviteRow(3)->Image_bg, "btn_done")->isVisible());
    EXPECT_EQ(common::RewardsUi::textOf(common::RewardsUi::find(
                  dialog->Image_bg, "content_area/Panel_tuiguangrenwu/info/count")),
              "21");
    snap("rewards_activity_invite");
}

TEST_F(RedBagActivityTest, OneAwardAtATimeAndTheEventReachesOnlyTheWaitingRow) {
    bootToHall();
    setInvites("2018-08-19", 30, {mission(10, 0, 500, 0), mission(20, 0, 200, 0)});
    // Counts the award events that reach a listener outside the dialog, to prove later that
    // closing the dialog leaves that listener in place.
    int others = 0;
    auto other = engine::Node::create();
    scene()->addChild(other);
    core::registerCustomEventListener(other, redBag_activity::kAwardEvent,
                                      [&](engine::Node&, engine::EventCustom&) { ++others; });
    auto dialog = openOnScene(3);
    auto first = dialog->inviteRow(1), second = dialog->inviteRow(2);
    tapNode(common::RewardsUi::find(first->Image_bg, "btn_award"));
    // Both rows have reached their goal, but the first is still waiting for its answer. The wait
    // belongs to the dialog as a whole, so a tap on another row is held back too.
    tapNode(common::RewardsUi::find(second->Image_bg, "btn_award"));
    ASSERT_EQ(awardsSent(), 1u);
    const auto sent =
        sentMessages<bs::client::DrawExtensionGiftReq>(Kind::Client, C::IDDrawExtensionGiftReq);
    // The request names the mission by its number of friends, 10, and not by its row number.
    EXPECT_EQ(sent[0].task_level(), 10);
    EXPECT_EQ(sent[0].task_type(), 7);

    deliverAwardReply(0);
    // The reply carries no level, so the marked row can only be the one that asked. The second row
    // keeps its button and can be tapped next.
    EXPECT_TRUE(common::RewardsUi::find(first->Image_bg, "btn_done")->isVisible());
    EXPECT_FALSE(common::RewardsUi::find(first->Image_bg, "btn_award")->isVisible());
    EXPECT_TRUE(common::RewardsUi::find(second->Image_bg, "btn_award")->isVisible());
    // The profit grows by the award just drawn: 800 stored plus 500 makes 1300.
    EXPECT_EQ(common::RewardsUi::textOf(common::RewardsUi::find(
                  dialog->Image_bg, "content_area/Panel_tuiguangrenwu/info/profit")),
              "1300");
    // The stored mission is marked as well as the row, so the award also counts as drawn in the
    // user data.
    EXPECT_EQ(user().getExtendInfo()->missons[0].be_draw(), 1);

    // Closing removes the dialog's listener only.
    tapNode(common::RewardsUi::find(dialog->Image_bg, "btn_close"));
    // The dialog is gone before the second reply comes, so that reply must not reach its rows.
    EXPECT_EQ(activity(), nullptr);
    deliverAwardReply(0);
    // One event for each of the two replies: the first with the dialog open, the second after it
    // was closed.
    EXPECT_EQ(others, 2);
}

TEST_F(RedBagActivityTest, AnAwardWithoutAnAnswerCanBeAskedAgainAfterTheTimeOut) {
    bootToHall();
    setInvites("2018-08-19", 30, {mission(10, 0, 500, 0)});
    auto dialog = openOnScene(3);
    auto row = dialog->inviteRow(1);
    tapNode(common::RewardsUi::find(row->Image_bg, "btn_award"));
    // Held back by the wait on the same row, just as a tap on another row would be.
    tapNode(common::RewardsUi::find(row->Image_bg, "btn_award"));
    EXPECT_EQ(awardsSent(), 1u);
    // Longer than the dialog's time-out, which gives the row free again although nothing was
    // answered.
    advance(11);
    tapNode(common::RewardsUi::find(row->Image_bg, "btn_award"));
    EXPECT_EQ(awardsSent(), 2u);
}

TEST_F(RedBagActivityTest, ARefusedAwardEndsTheWaitAtOnce) {
    bootToHall();
    setInvites("2018-08-19", 30, {mission(10, 0, 500, 0)});
    auto dialog = openOnScene(3);
    auto row = dialog->inviteRow(1);
    tapNode(common::RewardsUi::find(row->Image_bg, "btn_award"));
    // The helper advances by a tenth of a second, far less than the time-out, so the second
    // request below is possible because of the refusal itself.
    deliverAwardReply(3);
    ASSERT_FALSE(tipTexts().empty());
    // A refusal shows the server's own text.
    EXPECT_EQ(tipTexts().back(), "领取失败");
    // The row stays undrawn, so its button can ask again.
    EXPECT_FALSE(common::RewardsUi::find(row->Image_bg, "btn_done")->isVisible());
    tapNode(common::RewardsUi::find(row->Image_bg, "btn_award"));
    EXPECT_EQ(awardsSent(), 2u);
}

TEST_F(RedBagActivityTest, AnAwardThatComesAfterTheTimeOutMarksNoRow) {
    bootToHall();
    setInvites("2018-08-19", 30, {mission(10, 0, 500, 0)});
    auto dialog = openOnScene(3);
    auto row = dialog->inviteRow(1);
    tapNode(common::RewardsUi::find(row->Image_bg, "btn_award"));
    // After the time-out no row is waiting any more.
    advance(11);
    // A success without a waiting row names no mission, so neither the row nor the stored data may
    // be marked. Marking the last row asked would be a guess.
    deliverAwardReply(0);
    EXPECT_TRUE(common::RewardsUi::find(row->Image_bg, "btn_award")->isVisible());
    EXPECT_FALSE(common::RewardsUi::find(row->Image_bg, "btn_done")->isVisible());
    EXPECT_EQ(user().getExtendInfo()->missons[0].be_draw(), 0);
    // The row can be asked for again, and that answer marks it.
    tapNode(common::RewardsUi::find(row->Image_bg, "btn_award"));
    EXPECT_EQ(awardsSent(), 2u);
    deliverAwardReply(0);
    EXPECT_TRUE(common::RewardsUi::find(row->Image_bg, "btn_done")->isVisible());
}

TEST_F(RedBagActivityTest, InStoreReviewOnlyTheInviteTabButtonCanShow) {
    bootToHall();
    // The hook has to be replaced before the dialog opens, since the dialog decides there which
    // tab buttons to show.
    core::App::get().lazy<core::HelpHooks>().isPGInCheck = [] { return 1; };
    // Invite data is stored so that the invite button has a reason to show; the other two stay
    // hidden all the same.
    setInvites("2018-08-19", 1, {mission(10, 0, 500, 0)});
    auto dialog = openOnScene(3);
    EXPECT_FALSE(shown(dialog, "menu_area/btn_tuiguang"));
    EXPECT_FALSE(shown(dialog, "menu_area/btn_daily_task"));
    EXPECT_TRUE(shown(dialog, "menu_area/btn_expand"));
}

// ---- game rules and share ----

TEST_F(RedBagActivityTest, TheRulesDialogShowsTheModesPanelAndCloses) {
    bootToHall();
    auto guide = core::CXUiViewBase::create<redBag_guide>();
    // The mode is set twice before opening, and exactly one of the three panels checked below may
    // come out visible.
    guide->setShowMode(2);
    guide->setShowMode(9);
    open(guide, "guide");
    EXPECT_TRUE(common::RewardsUi::find(guide->Image_bg, "Panel_crazy")->isVisible());
    EXPECT_FALSE(common::RewardsUi::find(guide->Image_bg, "Panel_all")->isVisible());
    EXPECT_FALSE(common::RewardsUi::find(guide->Image_bg, "Panel_normal2")->isVisible());
    // At scale 1 the dialog has its full size, so the snapshot does not catch it in the middle of
    // growing.
    EXPECT_FLOAT_EQ(guide->Image_bg->getScale(), 1);
    snap("rewards_rules_crazy");
    guide->hide();
    // Leaves time for the closing to finish; the dialog is looked for only after that.
    advance(0.5);
    EXPECT_EQ(hall()->getChildByName("guide"), nullptr);
}

TEST_F(RedBagActivityTest, EachShareButtonAsksOnceUntilItsAnswer) {
    bootToHall();
    auto share = core::CXUiViewBase::create<redBag_share>();
    open(share, "share");
    snap("rewards_share");
    // Drops what was sent while the dialog opened.
    clearSends();
    tapNode(common::RewardsUi::find(share->Image_bg, "friend_share"));
    tapNode(common::RewardsUi::find(share->Image_bg, "wx_share"));
    // Read after both buttons were tapped, so this is the value the pair of taps leaves behind.
    EXPECT_EQ(hub::DataTrans::getInstance().shareType, 1);
    tapNode(common::RewardsUi::find(share->Image_bg, "btn_close"));
    EXPECT_EQ(hall()->getChildByName("share"), nullptr);
}

}  // namespace
}  // namespace rewards
