// The safe box: the amount checks and requests of deposit, withdraw and the
// lucky-cat draw, the amount entry rules, redraws on new balances, what
// closing keeps, and the password change and retrieval pages.
#include <gtest/gtest.h>

#include "client.pb.h"
#include "common/mjhall_safeBox.h"
#include "common/redBag_bindPhone.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunEvents.h"
#include "engine/Crypto.h"
#include "engine/ui/Slider.h"
#include "hall/SafeBoxTarget.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/support/Checked.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

using common::mjhall_safeBox;

// Every lookup path starts with "safeBox", the name openOn gives the view, and the trailing slash
// lets a control's name be appended directly.
constexpr const char* kBox = "safeBox/hall_new_baoxianx/Panel_bg/";
const std::string kWithdrawPassword = std::string(kBox) + "Node_qcjbi/goldnb_0/quchu_Text_number";

class SafeBoxTest : public PersonalFixture {
  protected:
    // The tests count on these figures: an entry of 1000 is 20 percent of the 5000 in the pocket,
    // and a pool of 300 is what the draw page shows after a redraw.
    void SetUp() override {
        PersonalFixture::SetUp();
        setBalances(5000, 20000, 300);
    }
    // Writes the user's fields and nothing more. An open box is not told of the change, so a test
    // that wants a redraw has to dispatch "Fund_Change" itself.
    void setBalances(int64_t pocket, int64_t bank, int64_t pool) {
        user().redBag_coin = pocket;
        user().setBankGold(bank);
        user().setPlutusCat(pool);
    }
    // Puts a box on the running scene and brings it to one page. The name and the parent must be
    // set before the button lookup, because the path runs from the scene through "safeBox". The
    // button is handed straight to onTouchEvent instead of being tapped, and tab must name a
    // widget below kBox.
    std::shared_ptr<mjhall_safeBox> openOn(const char* tab) {
        auto box = core::CXUiViewBase::create<mjhall_safeBox>();
        box->setName("safeBox");
        scene()->addChild(box);
        advance(0.1);
        box->show();
        auto button = std::dynamic_pointer_cast<engine::ui::Widget>(
            testkit::findInRunningScene(std::string(kBox) + tab));
        box->onTouchEvent(*button);
        advance(0.4);
        return box;
    }
    // Enters text through the input-method calls, which is how the clamping test reaches the entry
    // rules; setString elsewhere places an amount without them. The fatal assertion leaves only
    // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void typeInto(const std::string& path, const std::string& text) {
        auto field =
            std::dynamic_pointer_cast<engine::ui::TextField>(testkit::findInRunningScene(path));
        ASSERT_NE(field, nullptr) << path;
        field->setString("");
        field->attachWithIME();
        field->insertText(text);
        field->detachWithIME();
    }
    // The hall controller's word that a bank operation was answered.
    static void answerBank() { core::dispatchEventByName(hall::SafeBoxTarget::kAnsweredEvent); }
    // Counts from the start of the test and by command id, so other messages to the server do not
    // disturb the totals that the tests compare.
    size_t bankRequests() const {
        size_t n = 0;
        for (const auto& record : sentRecords())
            if (record.sub_id == core::cmd::CMDID_Client::IDBankOperateReq) ++n;
        return n;
    }
    // Parses the newest record whatever its kind, so call it right after a bank request went out.
    // With no record at all, size() - 1 would wrap round.
    bs::client::BankOperateReq lastBankRequest() const {
        return sent<bs::client::BankOperateReq>(sentRecords().size() - 1);
    }
};

// One box serves all rows, with the pocket rewritten before each press, so the checks must read
// the balance at the moment of the press.
TEST_F(SafeBoxTest, DepositChecksComeInOrderAndOnlyAGoodAmountIsSent) {
    struct Case {
        int64_t pocket;
        const char* amount;
        const char* tip;  // nullptr: sent
    };
    // The rows pin the order of the checks. An amount of "0" gives the amount tip with 5000 in the
    // pocket but the balance tip with an empty one, so the empty pocket is looked at first.
    // Likewise 10 out of 0 gets the empty-pocket tip, not the one for exceeding the balance.
    const Case cases[] = {
        {5000, "12a", "请输入数字"},
        {5000, "-5", "请输入数字"},
        {5000, "0", "请输入存入金币"},
        {0, "0", "您的账户金币不足,不能存入金币"},
        {0, "10", "您的账户金币不足,不能存入金币"},
        {5000, "5001", "您存入的金币不能大于账户金币"},
        {5000, "4999", nullptr},
    };
    auto box = openOn("Button_crjbi");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        user().redBag_coin = c.pocket;
        const size_t sends = sentRecords().size();
        // setString goes past the entry clamp, which would turn 5001 into 5000. Only this way does
        // the press itself meet an amount above the balance.
        box->cunru_number->setString(c.amount);
        ASSERT_TRUE(tap(std::string(kBox) + "cunru_Button_qd"));
        if (c.tip) {
            EXPECT_EQ(testkit::last(tips()), c.tip);
            EXPECT_EQ(sentRecords().size(), sends);
            continue;
        }
        ASSERT_EQ(sentRecords().size(), sends + 1);
        const auto request = lastBankRequest();
        // A deposit goes out with an empty password and operation type 1; a withdrawal has type 0
        // and a digest. The literal 4999 holds because the last row is the only one to get this
        // far.
        EXPECT_EQ(request.password(), "");
        EXPECT_EQ(request.op_value(), 4999);
        EXPECT_EQ(request.op_type(), 1);
        EXPECT_FALSE(request.has_game_id());
    }
}

// The same box withdraws twice, first as the plain hall instance and then after it was given a
// game. The optional game fields must be unset in the first request and filled in the second.
TEST_F(SafeBoxTest, WithdrawalsCarryTheGameOnlyFromTheGuidanceInstance) {
    auto box = openOn("Button_qcjb");
    box->quchu_number->setString("300");
    ASSERT_TRUE(tap(std::string(kBox) + "quchu_Button_qd"));
    EXPECT_EQ(testkit::last(tips()), "密码不能为空");
    ASSERT_NO_FATAL_FAILURE(type(kWithdrawPassword, "box-pass"));
    ASSERT_TRUE(tap(std::string(kBox) + "quchu_Button_qd"));
    auto request = lastBankRequest();
    // The typed password never appears in the request as it stands; the field carries its MD5 in
    // hex.
    EXPECT_EQ(request.password(), engine::crypto::md5Hex("box-pass"));
    EXPECT_EQ(request.op_value(), 300);
    EXPECT_EQ(request.op_type(), 0);
    EXPECT_FALSE(request.has_game_id());
    EXPECT_FALSE(request.has_aid());

    // These two calls change both the request and the closing: the game fields get filled, and
    // Btn_Close then takes the box off the scene, whereas a box without them stays there hidden.
    box->closeType(1);
    box->setGameId(519, 100005);
    // The first withdrawal is still waiting for its answer. Without this event the next tap would
    // send nothing and the checks below would read the old request.
    answerBank();
    ASSERT_TRUE(tap(std::string(kBox) + "quchu_Button_qd"));
    request = lastBankRequest();
    EXPECT_EQ(request.game_id(), 519);
    EXPECT_EQ(request.kind_id(), 13);
    EXPECT_EQ(request.aid(), 100005);
    ASSERT_TRUE(tap(std::string(kBox) + "Btn_Close"));
    EXPECT_EQ(scene()->getChildByName("safeBox"), nullptr);
}

// A double tap sends once; the answer (a refusal too) or the loading
// time-out lets the next press through, for deposits and withdrawals alike.
TEST_F(SafeBoxTest, ABankOperationWaitsForItsAnswerOrTheTimeOut) {
    auto box = openOn("Button_crjbi");
    box->cunru_number->setString("100");
    ASSERT_TRUE(tap(std::string(kBox) + "cunru_Button_qd"));
    // The tap still lands on the button and returns true; it is the request count that shows the
    // second press was held back.
    ASSERT_TRUE(tap(std::string(kBox) + "cunru_Button_qd"));
    EXPECT_EQ(bankRequests(), 1u);
    answerBank();
    ASSERT_TRUE(tap(std::string(kBox) + "cunru_Button_qd"));
    EXPECT_EQ(bankRequests(), 2u);

    // The second deposit is left unanswered on purpose, so that the withdrawal page opens with an
    // operation still pending.
    box->onTouchEvent(*box->Button_qcjb);
    box->quchu_number->setString("300");
    ASSERT_NO_FATAL_FAILURE(type(kWithdrawPassword, "box-pass"));
    ASSERT_TRUE(tap(std::string(kBox) + "quchu_Button_qd"));
    // The count stays at 2 although amount and password are filled in: the pending deposit blocks
    // the withdrawal too, so both pages share one wait.
    EXPECT_EQ(bankRequests(), 2u);
    // No answer comes this time. The extra 0.1 seconds carries the clock past the loading delay,
    // and the double tap that follows adds one request, from 2 to 3.
    advance(core::Loading::kDelaySeconds + 0.1);
    ASSERT_TRUE(tap(std::string(kBox) + "quchu_Button_qd"));
    ASSERT_TRUE(tap(std::string(kBox) + "quchu_Button_qd"));
    EXPECT_EQ(bankRequests(), 3u);
    EXPECT_EQ(lastBankRequest().op_type(), 0);
}

// With 5000 in the pocket, 1000 moves the slider to 1000 / 5000 = 20 percent. An entry of 9999 is
// cut to 5000, which puts the slider at 100.
TEST_F(SafeBoxTest, TypedAmountsClampToTheBalanceAndMoveTheSlider) {
    auto box = openOn("Button_crjbi");
    auto slider = std::dynamic_pointer_cast<engine::ui::Slider>(
        testkit::findInRunningScene(std::string(kBox) + "cunru_sliderPercent"));
    ASSERT_NO_FATAL_FAILURE(typeInto(std::string(kBox) + "cunru_Text_number", "1000"));
    EXPECT_EQ(box->cunru_number->getString(), "1000");
    EXPECT_EQ(slider->getPercent(), 20);
    EXPECT_EQ(box->cunru_ChineseNumber->getString(), "壹仟");
    ASSERT_NO_FATAL_FAILURE(typeInto(std::string(kBox) + "cunru_Text_number", "9999"));
    EXPECT_EQ(box->cunru_number->getString(), "5000");
    EXPECT_EQ(slider->getPercent(), 100);

    // With an empty pocket the share would be 0 / 0. The slider has to show 0 here, and the max
    // button has to fill in "0".
    user().redBag_coin = 0;
    ASSERT_NO_FATAL_FAILURE(typeInto(std::string(kBox) + "cunru_Text_number", "0"));
    EXPECT_EQ(slider->getPercent(), 0);
    ASSERT_TRUE(tap(std::string(kBox) + "cunru_btnMax"));
    EXPECT_EQ(box->cunru_number->getString(), "0");
}

// An amount placed earlier can outgrow the balance: 15000 fitted into 20000 but not into 10000.
// The redraw then sets it back to 0 and does not cut it to the new balance, as typing would.
TEST_F(SafeBoxTest, ALowerBankBalanceResetsTheWithdrawAmount) {
    auto box = openOn("Button_qcjb");
    box->quchu_number->setString("15000");
    setBalances(5000, 10000, 300);
    // The new balances reach the labels and the amount only through this event.
    engine::EventCustom event("Fund_Change");
    engine::Director::getInstance().getEventDispatcher().dispatchEvent(event);
    EXPECT_EQ(box->quchu_number->getString(), "0");
    EXPECT_EQ(box->quchu_ChineseNumber->getString(), "零");
    // A balance of 10000 is written in units of ten thousand, while the pool of 300 below is
    // written out in full.
    EXPECT_EQ(textAt(std::string(kBox) + "quchu_safebox_gold"), "1万");
    EXPECT_EQ(textAt(std::string(kBox) + "qczcmjb_Text_number"), "300");
}

TEST_F(SafeBoxTest, ClosingClearsEveryInputTheWithdrawPasswordToo) {
    auto box = openOn("Button_qcjb");
    ASSERT_NO_FATAL_FAILURE(type(kWithdrawPassword, "box-pass"));
    box->quchu_number->setString("100");
    ASSERT_NO_FATAL_FAILURE(
        type(std::string(kBox) + "Node_xiugaimima/Image_srk1/changepwd_TextField_1", "old"));
    ASSERT_NO_FATAL_FAILURE(type(std::string(kBox) + "qczcmjb_TextField_1", "cat"));
    // After this call m_nPassword must hold the typed password. That makes the empty value after
    // closing proof that the member was cleared, not that it was never filled.
    box->refreshSafeBoxGold();
    EXPECT_EQ(box->m_nPassword, "box-pass");
    ASSERT_TRUE(tap(std::string(kBox) + "Btn_Close"));
    advance(0.2);
    ASSERT_NE(scene()->getChildByName("safeBox"), nullptr);  // the hall's instance stays
    // The hidden instance keeps no password for whoever opens it next.
    EXPECT_EQ(textAt(kWithdrawPassword), "");
    EXPECT_EQ(box->m_nPassword, "");
    EXPECT_EQ(box->quchu_number->getString(), "0");
    EXPECT_EQ(textAt(std::string(kBox) + "Node_xiugaimima/Image_srk1/changepwd_TextField_1"), "");
    EXPECT_EQ(textAt(std::string(kBox) + "qczcmjb_TextField_1"), "");

    box->show();
    advance(0.4);
    EXPECT_EQ(textAt(kWithdrawPassword), "");
    // The amount is valid again, so the missing password is the one thing left that can refuse the
    // press.
    box->quchu_number->setString("100");
    ASSERT_TRUE(tap(std::string(kBox) + "quchu_Button_qd"));
    EXPECT_EQ(testkit::last(tips()), "密码不能为空");
}

// The pool is set to 0 here in place of the 300 from SetUp, to tell a shown "0" from an empty
// text: the first is sent, the second refused.
TEST_F(SafeBoxTest, TheLuckyCatDrawSendsTheLogonUserAndThePasswordDigest) {
    setBalances(5000, 20000, 0);
    openOn("Button_qczcm");
    ASSERT_TRUE(tap(std::string(kBox) + "qczcmjb_Button_qd"));
    EXPECT_EQ(testkit::last(tips()), "密码不能为空");
    ASSERT_NO_FATAL_FAILURE(type(std::string(kBox) + "qczcmjb_TextField_1", "cat-pass"));
    ASSERT_TRUE(tap(std::string(kBox) + "qczcmjb_Button_qd"));  // a pool of "0" passes
    const auto request = sent<bs::client::DrawJuBaoPointReq>(sentRecords().size() - 1);
    EXPECT_EQ(request.user_id(), kUser);
    EXPECT_EQ(request.password(), engine::crypto::md5Hex("cat-pass"));
    // It is the empty text that brings the no-gold tip, not a zero value, since the same press
    // went through with "0".
    ASSERT_NO_FATAL_FAILURE(type(std::string(kBox) + "qczcmjb_Text_number", ""));
    ASSERT_TRUE(tap(std::string(kBox) + "qczcmjb_Button_qd"));
    EXPECT_EQ(testkit::last(tips()), "对不起！您的招财猫没有金币");
}

// Walks the change page through its local checks, a refusal by the server and an acceptance.
// Result 10000 is the accepted code; 20001 must show the server's message and leave the withdraw
// page alone.
TEST_F(SafeBoxTest, OnlyAnAcceptedChangeFillsTheWithdrawPassword) {
    openOn("Button_xxmm");
    const std::string page = std::string(kBox) + "Node_xiugaimima/";
    ASSERT_TRUE(tap(page + "changepwd_Button_qd"));
    EXPECT_EQ(testkit::last(tips()), "旧密码不能为空");
    ASSERT_NO_FATAL_FAILURE(type(page + "Image_srk1/changepwd_TextField_1", "old-1"));
    ASSERT_NO_FATAL_FAILURE(type(page + "Image_srk2/changepwd_TextField_1", "new-1"));
    ASSERT_NO_FATAL_FAILURE(type(page + "Image_srk3/changepwd_TextField_1", "new-2"));
    ASSERT_TRUE(tap(page + "changepwd_Button_qd"));
    EXPECT_EQ(testkit::last(tips()), "新密码和确认密码不一致");
    ASSERT_NO_FATAL_FAILURE(type(page + "Image_srk3/changepwd_TextField_1", "new-1"));
    replyJson("editbxxpwd", {{"Result", 20001}, {"Message", "旧密码错误"}});
    ASSERT_TRUE(tap(page + "changepwd_Button_qd"));
    ASSERT_TRUE(settle(1));
    const Seen request = seen("editbxxpwd").at(0);
    EXPECT_EQ(request.field("oldpwd"), engine::crypto::md5Hex("old-1"));
    EXPECT_EQ(request.field("newpwd"), engine::crypto::md5Hex("new-1"));
    EXPECT_EQ(request.field("sign"), expectedSign(request));
    EXPECT_EQ(testkit::last(tips()), "旧密码错误");
    // The refused password is not the safe box's: the withdraw page stays as it was.
    EXPECT_EQ(textAt(kWithdrawPassword), "");

    replyJson("editbxxpwd", {{"Result", 10000}, {"Message", "修改成功"}});
    // The three fields still hold their text after the refusal, so the same entries go out again
    // without retyping.
    ASSERT_TRUE(tap(page + "changepwd_Button_qd"));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(testkit::last(tips()), "修改成功");
    // The withdraw field receives the new password as typed, not its digest, because the
    // withdrawal makes the digest itself.
    EXPECT_EQ(textAt(kWithdrawPassword), "new-1");
}

// The reply's IsPhoneBind decides the way: 0 puts the binding dialog on top as the box's last
// child and leaves the change page showing, 1 leads on to the phone page.
TEST_F(SafeBoxTest, AForgottenPasswordNeedsABoundPhone) {
    auto box = openOn("Button_xxmm");
    replyJson("issetprotectorpbind", {{"Result", 10000}, {"IsPhoneBind", 0}});
    ASSERT_TRUE(tap(std::string(kBox) + "Button_wangji"));
    ASSERT_TRUE(settle(1));
    auto bind = std::dynamic_pointer_cast<common::redBag_bindPhone>(box->getChildren().back());
    ASSERT_NE(bind, nullptr);
    EXPECT_TRUE(visible(std::string(kBox) + "Node_xiugaimima"));
    bind->removeFromParent();

    replyJson("issetprotectorpbind",
              {{"Result", 10000}, {"IsPhoneBind", 1}, {"Phone", "1391234567"}});
    ASSERT_TRUE(tap(std::string(kBox) + "Button_wangji"));
    ASSERT_TRUE(settle(2));
    EXPECT_TRUE(visible(std::string(kBox) + "Panel_shouji"));
    ASSERT_TRUE(tap(std::string(kBox) + "Panel_shouji"));
    EXPECT_TRUE(visible(std::string(kBox) + "Panel_yanzhengma"));
    EXPECT_EQ(textAt(std::string(kBox) + "Text_4"), "");  // ten characters: left as it was
    user().phone = "13912345678";
    // showCurrentView takes the name of the control that was pressed, not of the page to show:
    // "Button_wangji" brings up Panel_shouji, and "Panel_shouji" brings up Panel_yanzhengma.
    box->showCurrentView("Button_wangji");
    ASSERT_TRUE(tap(std::string(kBox) + "Panel_shouji"));
    // Eleven digits are masked as the first three, four stars and the last four.
    EXPECT_EQ(textAt(std::string(kBox) + "Text_4"), "139****5678");
}

// The caption counts through zero: a reply of 2 seconds shows 2s at once and 0s two seconds later
// with the button still off. Only the third second turns it on again, so the lock lasts one second
// longer than the reply says.
TEST_F(SafeBoxTest, TheSendButtonCountsDownInItsOwnCaption) {
    auto box = openOn("Button_xxmm");
    user().phone = "13912345678";
    box->showCurrentView("Panel_shouji");
    replyJson("sendmessage", {{"Seconds", 2}});
    const std::string send = std::string(kBox) + "Button_14";
    ASSERT_TRUE(tap(send));
    ASSERT_TRUE(settle(1));
    const Seen request = seen("sendmessage").at(0);
    EXPECT_EQ(request.field("sendtype"), "2");
    EXPECT_EQ(request.field("phone"), "13912345678");
    auto button = std::dynamic_pointer_cast<engine::ui::Widget>(testkit::findInRunningScene(send));
    EXPECT_EQ(textAt(send + "/Text_1"), "2s后重新发送");
    EXPECT_FALSE(button->isEnabled());
    advance(2.0);
    EXPECT_EQ(textAt(send + "/Text_1"), "0s后重新发送");
    EXPECT_FALSE(button->isEnabled());
    advance(1.0);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(textAt(send + "/Text_1"), "发送验证码");
}

TEST_F(SafeBoxTest, TheNewPasswordIsEightToSixteenBytesAndOnlyTheSecondStepTrimsTheCode) {
    auto box = openOn("Button_xxmm");
    box->showCurrentView("Panel_shouji");
    const std::string code = std::string(kBox) + "Panel_yanzhengma/Image_srk2_0/TextField";
    ASSERT_NO_FATAL_FAILURE(type(code, " 123456 "));
    replyJson("findbxxpsw2", {{"Result", 10000}});
    ASSERT_TRUE(tap(std::string(kBox) + "Button_yzmok"));
    ASSERT_TRUE(settle(1));
    // Untrimmed, and encoded on the wire.
    EXPECT_EQ(seen("findbxxpsw2").at(0).field("code"), "%20123456%20");
    EXPECT_TRUE(visible(std::string(kBox) + "Panel_newmima"));

    struct Case {
        std::string password;
        const char* tip;  // nullptr: sent
    };
    // Both limits are tried from each side: 7 and 17 bytes are refused, 8 and 16 are sent.
    const Case cases[] = {
        {"1234567", "保险箱密码长度应大于8位"},
        {std::string(17, 'a'), "保险箱密码长度应小于16位"},
        {"12345678", nullptr},
        {std::string(16, 'a'), nullptr},
    };
    replyJson("setnewbxxpsw", {{"Result", 10000}, {"Message", "设置成功"}});
    // Starts at 1 because settle takes the total for the test and the code request above was the
    // first.
    size_t requests = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        // Each round must return to the new-password page, as a successful change moves on to the
        // withdraw page.
        box->showCurrentView("Button_yzmok");
        // Only the first field gets a leading blank, so the two agree only after trimming. The
        // length is also taken after it: a blank and seven digits make eight bytes but are still
        // too short, and a blank and sixteen letters still pass.
        ASSERT_NO_FATAL_FAILURE(
            type(std::string(kBox) + "Panel_newmima/Image_srk2_0/TextField", " " + c.password));
        ASSERT_NO_FATAL_FAILURE(type(std::string(kBox) + "Image_srk2_0_0/TextField", c.password));
        ASSERT_TRUE(tap(std::string(kBox) + "Button_newmimaok"));
        if (c.tip) {
            EXPECT_EQ(testkit::last(tips()), c.tip);
            continue;
        }
        ASSERT_TRUE(settle(++requests));
        const Seen request = testkit::last(seen("setnewbxxpsw"));
        // The code field still holds " 123456 "; this request carries it without the blanks that
        // the first step sent along.
        EXPECT_EQ(request.field("code"), "123456");
        EXPECT_EQ(request.field("newpsw"), engine::crypto::md5Hex(c.password));
        EXPECT_EQ(request.field("sign"), expectedSign(request));
        EXPECT_EQ(testkit::last(tips()), "设置成功");
        EXPECT_TRUE(visible(std::string(kBox) + "Node_qcjbi"));
    }
}

}  // namespace
}  // namespace personaltest
