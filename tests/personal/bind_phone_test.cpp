// Phone binding: the personal centre's three panels, its bind and unbind
// forms, the code button's countdown, and the compact bind dialog.
#include <gtest/gtest.h>

#include "bridge/help.h"
#include "common/redBag_bindPhone.h"
#include "engine/Crypto.h"
#include "engine/ui/Widget.h"
#include "personal/hall_new_grzx_bindPhone.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/support/Checked.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

using common::redBag_bindPhone;
using personal::hall_new_grzx_bindPhone;

// Each path begins with the name given to open(), so a dialog opened under another name would not
// be found. The closing slash lets a test append a child's name. visible() is also given the bare
// prefix, so the lookup has to accept a path that ends in a slash.
constexpr const char* kBind = "my_BindPhone/hall_new_grzx_bindphone/Image_bg/bangdingshouji/";
constexpr const char* kUnbind = "my_BindPhone/hall_new_grzx_bindphone/Image_bg/jiechubangding/";
constexpr const char* kBound = "my_BindPhone/hall_new_grzx_bindphone/Image_bg/yibangding/";

// The tests drive the dialog as a player would: a reply is set for an action, a box is filled or a
// button tapped, settle() waits for the answer, and then the widgets, the tips, the stored user
// and the recorded request are compared. The phone query goes out on opening without any tap, so
// it counts as request one in the totals below.
class BindPhoneTest : public PersonalFixture {
  protected:
    // Opens the dialog and answers its phone query.
    void openWith(const nlohmann::json& phoneReply) {
        // The reply has to be in place before open(), because opening the dialog already sends
        // this query.
        replyJson("issetprotectorpbind", phoneReply);
        open<hall_new_grzx_bindPhone>("my_BindPhone");
        // settle() takes the running total of requests, not the number still to come, which is why
        // later steps in the same test pass 2 and then 3. A fatal assertion here leaves only this
        // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(settle(1));
    }
    // The boxes are told apart only by number: kuang1 takes the safe-box password, kuang2 the
    // phone and kuang3 the code.
    void fillBind(const std::string& safe, const std::string& phone, const std::string& code) {
        ASSERT_NO_FATAL_FAILURE(type(std::string(kBind) + "kuang1/Text_1", safe));
        ASSERT_NO_FATAL_FAILURE(type(std::string(kBind) + "kuang2/Text_1", phone));
        ASSERT_NO_FATAL_FAILURE(type(std::string(kBind) + "kuang3/Text_1", code));
    }
};

TEST_F(BindPhoneTest, ThePhoneQueryPicksThePanel) {
    struct Case {
        const char* name;
        nlohmann::json reply;
        bool bindShown;
        bool boundShown;
    };
    // A refused query shows neither panel: without an answer the dialog must not guess whether a
    // phone is bound.
    const Case cases[] = {
        {"no phone", {{"Result", 10000}, {"IsPhoneBind", 0}}, true, false},
        {"bound", {{"Result", 10000}, {"IsPhoneBind", 1}, {"Phone", "13912345678"}}, false, true},
        {"query refused", {{"Result", 20001}}, false, false},
    };
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replyJson("issetprotectorpbind", c.reply);
        open<hall_new_grzx_bindPhone>("my_BindPhone");
        // The server's count is not reset between cases, so the three dialogs wait for totals of
        // 1, 2 and 3.
        ASSERT_TRUE(settle(++requests));
        EXPECT_EQ(visible(kBind), c.bindShown);
        EXPECT_EQ(visible(kBound), c.boundShown);
        // The unbind panel is reached only by a tap on the bound panel, so no reply may show it
        // straight away.
        EXPECT_FALSE(visible(kUnbind));
        // The next case opens under the same name; a dialog left here could be the one its paths
        // find.
        scene()->removeChildByName("my_BindPhone");
    }
}

TEST_F(BindPhoneTest, TheBindFormChecksInOrderAndSendsNothingOnAFault) {
    struct Case {
        const char* safe;
        const char* phone;
        const char* code;
        const char* tip;
    };
    // The first three rows show that the empty checks run from the top box down, and the third
    // that they need no valid code to be reached. The later rows fill everything and break one
    // format: ten digits for the phone, then five and seven for the code. " 12345" is six
    // characters long, so a check of the length alone would let it through.
    const Case cases[] = {
        {"", "", "", "请输入保险箱密码"},
        {"pw", "", "", "请输入手机号码"},
        {"pw", "13912345678", "", "请输入验证码"},
        {"pw", "1391234567", "123456", "手机号码格式错误"},
        {"pw", "13912345678", "12345", "验证码格式错误"},
        {"pw", "13912345678", "1234567", "验证码格式错误"},
        {"pw", "13912345678", " 12345", "验证码格式错误"},
    };
    // One dialog serves all the rows, so each fill must replace the text the row before it left:
    // 13912345678 has to become 1391234567, not grow by it.
    ASSERT_NO_FATAL_FAILURE(openWith({{"Result", 10000}, {"IsPhoneBind", 0}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        ASSERT_NO_FATAL_FAILURE(fillBind(c.safe, c.phone, c.code));
        ASSERT_TRUE(tap(std::string(kBind) + "queding"));
        EXPECT_EQ(testkit::last(tips()), c.tip);
    }
    // Checked after the whole table, so one bind request sent by any row fails the test.
    EXPECT_TRUE(seen("phonebindnew").empty());
}

TEST_F(BindPhoneTest, ASuccessfulBindStoresTheNumberAndCloses) {
    ASSERT_NO_FATAL_FAILURE(openWith({{"Result", 10000}, {"IsPhoneBind", 0}}));
    // The bind form takes any eleven digits, a 19 number too.
    ASSERT_NO_FATAL_FAILURE(fillBind("box-pass", "19912345678", "123456"));
    // The refusal comes first and the same form is then submitted again without refilling, which
    // also shows that the entries outlive a refusal.
    replyJson("phonebindnew", {{"Result", 30005}, {"Message", "验证码错误"}});
    ASSERT_TRUE(tap(std::string(kBind) + "queding"));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(testkit::last(tips()), "验证码错误");
    // The number is stored on the server's success only, not when the button is pressed.
    EXPECT_EQ(user().phone, "");
    // Fatal, since the second tap below needs the dialog to be open still.
    ASSERT_NE(scene()->getChildByName("my_BindPhone"), nullptr);

    replyJson("phonebindnew", {{"Result", 10000}, {"Message", "绑定成功"}});
    ASSERT_TRUE(tap(std::string(kBind) + "queding"));
    ASSERT_TRUE(settle(3));
    // The refused attempt was recorded under the same action, so the successful request is the
    // last one, not the first.
    const Seen request = testkit::last(seen("phonebindnew"));
    // The list is exact: a field added to or dropped from the request fails here. The safe-box
    // password and the logon password travel side by side, as bxxpwd and password.
    EXPECT_EQ(request.names(),
              (std::vector<std::string>{"bxxpwd", "code", "gameid", "guid", "password", "phone",
                                        "sign", "siteid", "unionid", "userid", "version"}));
    EXPECT_EQ(request.field("bxxpwd"), engine::crypto::md5Hex("box-pass"));
    // The compact dialog sends the same action with gameid "2", so this value tells the two forms'
    // requests apart.
    EXPECT_EQ(request.field("gameid"), "0");
    EXPECT_EQ(request.field("unionid"), "213");
    EXPECT_EQ(request.field("siteid"), "2");
    EXPECT_EQ(request.field("userid"), std::to_string(kUser));
    EXPECT_EQ(request.field("version"), bridge::help::getInstance().getVersionName().toText());
    // The expected signature is worked out from the request as received, so it covers the values
    // that really travelled.
    EXPECT_EQ(request.field("sign"), expectedSign(request));
    EXPECT_EQ(testkit::last(tips()), "绑定成功");
    EXPECT_EQ(user().phone, "19912345678");
    EXPECT_EQ(scene()->getChildByName("my_BindPhone"), nullptr);
}

TEST_F(BindPhoneTest, TheCodeButtonCountsTheServersSecondsDown) {
    ASSERT_NO_FATAL_FAILURE(openWith({{"Result", 10000}, {"IsPhoneBind", 0}}));
    // The number has eleven digits and still fails: the code button is stricter about the phone
    // than the bind button, which accepts a 19 number in the test above.
    ASSERT_NO_FATAL_FAILURE(type(std::string(kBind) + "kuang2/Text_1", "16912345678"));
    ASSERT_TRUE(tap(std::string(kBind) + "yanzhenanniu"));
    EXPECT_EQ(testkit::last(tips()), "手机号格式错误");
    EXPECT_TRUE(seen("sendmessage").empty());

    ASSERT_NO_FATAL_FAILURE(type(std::string(kBind) + "kuang2/Text_1", "13912345678"));
    replyJson("sendmessage", {{"Seconds", 2}});
    ASSERT_TRUE(tap(std::string(kBind) + "yanzhenanniu"));
    // The refused tap sent nothing, so the phone query and this one make a total of two.
    ASSERT_TRUE(settle(2));
    const Seen request = seen("sendmessage").at(0);
    // Binding asks for its code with sendtype "0"; the unbind panel uses "5".
    EXPECT_EQ(request.field("sendtype"), "0");
    EXPECT_EQ(request.field("phone"), "13912345678");
    EXPECT_EQ(request.field("password"), engine::crypto::md5Hex(kLoginPass));
    EXPECT_EQ(request.field("sign"), expectedSign(request));

    auto button = testkit::findInRunningScene(std::string(kBind) + "yanzhenanniu");
    auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(button);
    const std::string caption = std::string(kBind) + "yanzhenanniu/Text_2";
    // With Seconds at 2 the caption reads 2s at once, 1s after one second and 0s after two. The
    // button is disabled from the first tick and comes back on the third, so a count of N holds
    // for N + 1 ticks.
    EXPECT_EQ(textAt(caption), "2s后重新发送");
    // Text_1 and Text_2 share the button and swap: one is the resting caption, the other the
    // countdown.
    EXPECT_FALSE(visible(std::string(kBind) + "yanzhenanniu/Text_1"));
    EXPECT_TRUE(widget->isEnabled());  // not before the first tick
    advance(1.0);
    EXPECT_EQ(textAt(caption), "1s后重新发送");
    EXPECT_FALSE(widget->isEnabled());
    advance(1.0);
    EXPECT_EQ(textAt(caption), "0s后重新发送");
    EXPECT_FALSE(widget->isEnabled());
    advance(1.0);
    EXPECT_TRUE(widget->isEnabled());
    EXPECT_FALSE(visible(caption));
    EXPECT_TRUE(visible(std::string(kBind) + "yanzhenanniu/Text_1"));
}

// The server's countdown is work the button waits out: the longest a reply
// may ask for counts; one beyond it (or past any number's range) starts no
// countdown and leaves the button as a reply without one does.
TEST_F(BindPhoneTest, ACountdownBeyondTheLongestStartsNone) {
    struct Case {
        nlohmann::json seconds;
        // Being optional, it keeps "no countdown" apart from a caption that is merely empty.
        std::optional<std::string> caption;  // nothing: no countdown
    };
    // 300 is the last value that counts and 301 the first that does not. The next ones outgrow a
    // 32-bit and then a 64-bit integer, once as a string of digits and once below zero. Converting
    // a double outside the integer's range is undefined in C++, so the range has to be checked
    // before the conversion.
    const Case cases[] = {
        {300, "300s后重新发送"},
        {301, std::nullopt},
        {1e12, std::nullopt},
        {1e300, std::nullopt},
        {"99999999999999999999", std::nullopt},
        {-1e300, std::nullopt},
    };
    ASSERT_NO_FATAL_FAILURE(openWith({{"Result", 10000}, {"IsPhoneBind", 0}}));
    ASSERT_NO_FATAL_FAILURE(type(std::string(kBind) + "kuang2/Text_1", "13912345678"));
    const std::string caption = std::string(kBind) + "yanzhenanniu/Text_2";
    size_t requests = 1;  // the dialog's own state request
    for (const Case& c : cases) {
        // The value is dumped as JSON, so a failure names the case and shows whether it was a
        // number or a string.
        SCOPED_TRACE(c.seconds.dump());
        replyJson("sendmessage", {{"Seconds", c.seconds}});
        ASSERT_TRUE(tap(std::string(kBind) + "yanzhenanniu"));
        ASSERT_TRUE(settle(++requests));
        if (c.caption) {
            EXPECT_EQ(textAt(caption), *c.caption);
            EXPECT_TRUE(visible(caption));
            // Counted out, the button takes the next press.
            advance(302.0);
            // A count of 300 ends on tick 301, by the same N + 1 as above, so 302 seconds are
            // enough to pass its end.
            EXPECT_FALSE(visible(caption));
        } else {
            EXPECT_FALSE(visible(caption));
            EXPECT_TRUE(visible(std::string(kBind) + "yanzhenanniu/Text_1"));
        }
        auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(
            testkit::findInRunningScene(std::string(kBind) + "yanzhenanniu"));
        ASSERT_TRUE(widget);
        // A countdown disables the button only on its first tick. Without this extra second, one
        // started by mistake would go unnoticed.
        advance(1.0);
        EXPECT_TRUE(widget->isEnabled());
    }
}

TEST_F(BindPhoneTest, UnbindingSendsTheCodeAloneAndEmptiesThePhone) {
    // Set beforehand so that the empty phone at the end is the work of the unbinding and not just
    // the starting value.
    user().phone = "13912345678";
    ASSERT_NO_FATAL_FAILURE(
        openWith({{"Result", 10000}, {"IsPhoneBind", 1}, {"Phone", "13912345678"}}));
    // The mask keeps the first three and the last four digits and replaces the four between them.
    EXPECT_EQ(textAt(std::string(kBound) + "dianhua"), "139****5678");
    // Both panels have a button named jiechu: this one only opens the unbind panel, the one under
    // kUnbind sends the request.
    ASSERT_TRUE(tap(std::string(kBound) + "jiechu"));
    EXPECT_TRUE(visible(kUnbind));
    EXPECT_EQ(textAt(std::string(kUnbind) + "Text_8"), "139****5678");

    // The number typed here differs from the bound one, and the unbind request below has no phone
    // field at all.
    ASSERT_NO_FATAL_FAILURE(type(std::string(kUnbind) + "kuang2/Text_1", "13800000000"));
    replyJson("sendmessage", {{"Seconds", 60}});
    ASSERT_TRUE(tap(std::string(kUnbind) + "yanzhenanniu"));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(seen("sendmessage").at(0).field("sendtype"), "5");

    ASSERT_NO_FATAL_FAILURE(type(std::string(kUnbind) + "kuang3/Text_1", "112233"));
    replyJson("cancelbindphone", {{"Result", 10000}, {"Message", "解绑成功"}});
    ASSERT_TRUE(tap(std::string(kUnbind) + "jiechu"));
    ASSERT_TRUE(settle(3));
    const Seen request = seen("cancelbindphone").at(0);
    // Five fields against the eleven of a bind: the code goes with the user's own credentials,
    // without phone, safe-box password or game.
    EXPECT_EQ(request.names(),
              (std::vector<std::string>{"code", "guid", "password", "sign", "userid"}));
    EXPECT_EQ(user().phone, "");
    EXPECT_EQ(scene()->getChildByName("my_BindPhone"), nullptr);
}

// The compact dialog sends no phone query when it opens, so its first request is the bind itself
// and settle() counts from there. Its form has a phone box and a code box but none for the
// safe-box password.
class CompactBindTest : public PersonalFixture {
  protected:
    static constexpr const char* kForm = "bind/common_shoujibangding/Image_bg/";
};

TEST_F(CompactBindTest, ChecksComeInOrder) {
    struct Case {
        const char* phone;
        const char* code;
        const char* tip;
    };
    // "12a456" has the right length but holds a letter, so the code is checked for digits as well.
    // The last tip ends in an exclamation mark, unlike the one of the larger form.
    const Case cases[] = {
        {"", "", "手机号码不能为空"},
        {"13912345678", "", "验证码不能为空"},
        {"139123456", "123456", "手机号码格式错误"},
        {"13912345678", "12a456", "验证码格式错误!"},
    };
    open<redBag_bindPhone>("bind");
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(type(std::string(kForm) + "name_bg/phoneNum", c.phone));
        ASSERT_NO_FATAL_FAILURE(type(std::string(kForm) + "id_bg/verifyCode", c.code));
        ASSERT_TRUE(tap(std::string(kForm) + "btn_submit"));
        EXPECT_EQ(testkit::last(tips()), c.tip);
    }
    // This looks at every request, not at one action, so it also proves that opening the dialog
    // asks the server nothing.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(CompactBindTest, ASuccessRunsTheCallbackAndRemovesTheDialog) {
    auto dialog = open<redBag_bindPhone>("bind");
    int called = 0;
    // The callback counts into a local variable by reference, so it must not run after the test
    // has returned.
    dialog->setCallback([&called] { ++called; });
    // Dropping the test's own pointer leaves the dialog to the scene, so it has to get through its
    // own removal without help from outside.
    dialog.reset();
    ASSERT_NO_FATAL_FAILURE(type(std::string(kForm) + "name_bg/phoneNum", "13912345678"));
    ASSERT_NO_FATAL_FAILURE(type(std::string(kForm) + "id_bg/verifyCode", "123456"));
    // Result is a string here and a number in the other replies; both forms of 10000 must count as
    // success.
    replyJson("phonebindnew", {{"Result", "10000"}, {"Message", "绑定成功"}});
    ASSERT_TRUE(tap(std::string(kForm) + "btn_submit"));
    ASSERT_TRUE(settle(1));
    const Seen request = seen("phonebindnew").at(0);
    EXPECT_EQ(request.field("bxxpwd"), "");
    EXPECT_EQ(request.field("gameid"), "2");
    EXPECT_EQ(request.field("sign"), expectedSign(request));
    EXPECT_EQ(user().phone, "13912345678");
    EXPECT_EQ(called, 1);
    EXPECT_EQ(scene()->getChildByName("bind"), nullptr);
}

TEST_F(CompactBindTest, CloseFoldsTheDialogOutFirst) {
    open<redBag_bindPhone>("bind");
    ASSERT_TRUE(tap(std::string(kForm) + "btn_close"));
    // Right after the tap the dialog is still in the scene, as it must be while it folds; 0.2
    // seconds later it is gone.
    EXPECT_NE(scene()->getChildByName("bind"), nullptr);
    advance(0.2);
    EXPECT_EQ(scene()->getChildByName("bind"), nullptr);
}

}  // namespace
}  // namespace personaltest
