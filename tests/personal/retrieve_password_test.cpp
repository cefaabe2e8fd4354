// Password retrieval by SMS: the forgot dialog's routes, the three steps of
// both retrieval twins and what each step posts to the phone web API.
#include <gtest/gtest.h>

#include "engine/Crypto.h"
#include "personal/hall_new_grzx_RetrevePwd.h"
#include "personal/hall_new_login_RetrevePwd.h"
#include "personal/hall_new_login_forgetpassword.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/support/Checked.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

using personal::hall_new_grzx_RetrevePwd;
using personal::hall_new_login_forgetpassword;
using personal::hall_new_login_RetrevePwd;

// The first part of each path is the name the dialog is opened under, so these prefixes work only
// with forgot and my_mima.
constexpr const char* kForgot = "forgot/hall_new_forgetpassword/Image_bg/xiugaimima/";
// Both retrieval twins are opened as my_mima and have the same layout below it, so one prefix
// serves both.
constexpr const char* kMima = "my_mima/hall_new_grzx_RetrievePwd/Image_bg/";

class ForgotPasswordTest : public PersonalFixture {};

// Walks through the server's possible answers in one scene. The request and tip records keep
// growing across cases, so each case is judged by what it adds.
TEST_F(ForgotPasswordTest, TheServersRouteDecidesWhatOpens) {
    struct Case {
        const char* name;
        nlohmann::json reply;
        const char* tip;  // nullptr: none
        bool bindPhone;
        bool retrieval;
    };
    const Case cases[] = {
        {"neither questions nor phone",
         {{"Result", 10000}, {"IsSetProtect", 0}, {"IsPhoneBind", 0}},
         nullptr,
         true,
         false},
        {"questions win over a phone",
         {{"Result", 10000}, {"IsSetProtect", "1"}, {"IsPhoneBind", 1}},
         "请联系客服",
         false,
         false},
        {"phone bound",
         {{"Result", 10000}, {"IsSetProtect", 0}, {"IsPhoneBind", 1}, {"Phone", "139****5678"}},
         nullptr,
         false,
         true},
        {"refused", {{"Result", 20001}, {"Message", "账号不存在"}}, "账号不存在", false, false},
    };
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Remembers the scene's size so that everything the case opens can be closed again at its
        // end.
        const size_t children = scene()->getChildren().size();
        open<hall_new_login_forgetpassword>("forgot");
        const size_t tipsBefore = tips().size();
        replyJson("findpswchkun", c.reply);
        ASSERT_NO_FATAL_FAILURE(type(std::string(kForgot) + "kuang1/Text_1", "张 三&x"));
        ASSERT_TRUE(tap(std::string(kForgot) + "queding"));
        // Waits for the running total of answered requests, which is why the counter lives outside
        // the loop.
        ASSERT_TRUE(settle(++requests));
        const Seen request = testkit::last(seen("findpswchkun"));
        // The account holds a space and an ampersand. Unencoded, the ampersand would split the
        // form field in two.
        EXPECT_EQ(request.field("username"), engine::crypto::urlEncode("张 三&x"));
        EXPECT_EQ(request.field("sign"), expectedSign(request));
        const auto shown = tips();
        if (c.tip) {
            ASSERT_EQ(shown.size(), tipsBefore + 1);
            EXPECT_EQ(shown.back(), c.tip);
        } else {
            EXPECT_EQ(shown.size(), tipsBefore);
        }
        auto bind = testkit::findInRunningScene("common_shoujibangding");
        EXPECT_EQ(bind != nullptr, c.bindPhone);
        auto retrieval = scene()->getChildByName<hall_new_login_RetrevePwd>("my_mima");
        EXPECT_EQ(retrieval != nullptr, c.retrieval);
        if (retrieval) {
            // The number is shown exactly as the reply sent it, already masked.
            EXPECT_EQ(textAt("my_mima/shoujiyanzheng/yanzhengchenggong"), "139****5678");
        }
        // The forgot dialog stays under whatever it opened.
        EXPECT_NE(scene()->getChildByName("forgot"), nullptr);
        closeDialogsAbove(children);
    }
}

TEST_F(ForgotPasswordTest, AnEmptyAccountIsRefusedWithoutARequest) {
    open<hall_new_login_forgetpassword>("forgot");
    ASSERT_TRUE(tap(std::string(kForgot) + "queding"));
    EXPECT_EQ(tips(), std::vector<std::string>{"请您输入游戏账号"});
    // No request at all may reach the server, so the empty check has to run before anything is
    // sent.
    EXPECT_TRUE(server.requests().empty());
}

class RetrievalTest : public PersonalFixture {
  protected:
    // Builds the dialog step by step because the account and phone must be handed over before it
    // joins the scene.
    std::shared_ptr<hall_new_login_RetrevePwd> openLogin() {
        auto dialog = core::CXUiViewBase::create<hall_new_login_RetrevePwd>();
        dialog->setData("张三", "13912345678");
        dialog->setName("my_mima");
        scene()->addChild(dialog);
        advance(0.1);
        return dialog;
    }
    // Route panel, then the code check with the typed code.
    void passTheCodeCheck(const std::string& code, size_t requestsBefore) {
        ASSERT_TRUE(tap(std::string(kMima) + "tongguozhaohui/shouji/Button_1"));
        ASSERT_NO_FATAL_FAILURE(
            type(std::string(kMima) + "shoujiyanzheng/xiugaimima/kuang2/Text_1", code));
        replyJson("findpsw2", {{"Result", 10000}, {"Message", "ok"}});
        ASSERT_TRUE(tap(std::string(kMima) + "shoujiyanzheng/xiugaimima/queding"));
        ASSERT_TRUE(settle(requestsBefore + 1));
    }
};

TEST_F(RetrievalTest, TheStepsMoveForwardAndTheCodeIsTrimmedForBothChecks) {
    openLogin();
    EXPECT_TRUE(visible(std::string(kMima) + "tongguozhaohui"));
    EXPECT_FALSE(visible(std::string(kMima) + "shoujiyanzheng"));
    // The spaces around the code must be gone both in this check and in the later password
    // request, which sends the code again.
    ASSERT_NO_FATAL_FAILURE(passTheCodeCheck("  123456 ", 0));
    EXPECT_FALSE(visible(std::string(kMima) + "shoujiyanzheng"));
    EXPECT_TRUE(visible(std::string(kMima) + "yanzheng"));
    const Seen check = seen("findpsw2").at(0);
    EXPECT_EQ(check.names(), (std::vector<std::string>{"code", "guid", "sign", "username"}));
    EXPECT_EQ(check.field("code"), "123456");
    EXPECT_EQ(check.field("guid"), kDevice);
    EXPECT_EQ(check.field("username"), engine::crypto::urlEncode("张三"));

    ASSERT_NO_FATAL_FAILURE(
        type(std::string(kMima) + "yanzheng/xiugaimima/kuang2/Text_1", "abcdef"));
    ASSERT_NO_FATAL_FAILURE(
        type(std::string(kMima) + "yanzheng/xiugaimima/kuang3/Text_1", "abcdef"));
    replyJson("setnewpsw", {{"Result", 10000}, {"Message", "密码修改成功"}});
    ASSERT_TRUE(tap(std::string(kMima) + "yanzheng/xiugaimima/queding"));
    ASSERT_TRUE(settle(2));
    const Seen set = seen("setnewpsw").at(0);
    EXPECT_EQ(set.field("code"), "123456");
    EXPECT_EQ(set.field("newpsw"), engine::crypto::md5Hex("abcdef"));
    EXPECT_EQ(set.field("type"), "2");
    EXPECT_EQ(set.field("answer1"), "");
    EXPECT_EQ(set.field("sign"), expectedSign(set));
    // Success shows the server's message and closes the dialog; a refusal, tested separately,
    // keeps it open.
    EXPECT_EQ(testkit::last(tips()), "密码修改成功");
    EXPECT_EQ(scene()->getChildByName("my_mima"), nullptr);
}

// The rows follow the order of the checks: first field empty, second empty, mismatch, then length.
// The length counts bytes: 中文 is two characters but six bytes in UTF-8, so it passes the minimum
// of 6. A 32 character entry is sent unhashed.
TEST_F(RetrievalTest, NewPasswordChecksComeInOrderAndLongOnesAreSentAsTyped) {
    struct Case {
        const char* first;
        const char* second;
        const char* tip;  // nullptr: sent
        std::string sentHash;
    };
    // The cases keep raw pointers into this string, so it must outlive them and stay unchanged.
    const std::string longOne(32, 'k');
    const Case cases[] = {
        {"", "", "请输入新密码", ""},
        {"abcdef", "", "请再次输入新密码", ""},
        {"abcdef", "abcdeg", "新密码和确认密码不一致", ""},
        {"abcde", "abcde", "新密码长度低于6位", ""},
        {"中文", "中文", nullptr, engine::crypto::md5Hex("中文")},
        {longOne.c_str(), longOne.c_str(), nullptr, longOne},
    };
    openLogin();
    ASSERT_NO_FATAL_FAILURE(passTheCodeCheck("654321", 0));
    // Starts at 1 for the code check that has already been answered.
    size_t requests = 1;
    // Each password that is sent gets refused, which keeps the dialog open for the next case.
    replyJson("setnewpsw", {{"Result", 30001}, {"Message", "验证码已过期"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ASSERT_NO_FATAL_FAILURE(
            type(std::string(kMima) + "yanzheng/xiugaimima/kuang2/Text_1", c.first));
        ASSERT_NO_FATAL_FAILURE(
            type(std::string(kMima) + "yanzheng/xiugaimima/kuang3/Text_1", c.second));
        ASSERT_TRUE(tap(std::string(kMima) + "yanzheng/xiugaimima/queding"));
        if (c.tip) {
            EXPECT_EQ(testkit::last(tips()), c.tip);
            // The total includes the code check, which is not a setnewpsw request, hence one less.
            // The count must not grow when a local check fails.
            EXPECT_EQ(seen("setnewpsw").size(), requests - 1);
            continue;
        }
        ASSERT_TRUE(settle(++requests));
        EXPECT_EQ(testkit::last(seen("setnewpsw")).field("newpsw"), c.sentHash);
        // A refusal keeps the dialog and what was typed.
        EXPECT_EQ(testkit::last(tips()), "验证码已过期");
        EXPECT_TRUE(visible(std::string(kMima) + "yanzheng"));
    }
}

TEST_F(RetrievalTest, TheCodeRequestNamesTheAccountAndOnlyThePersonalTwinCountsWithoutSeconds) {
    struct Case {
        const char* name;
        bool personal;
        nlohmann::json reply;
        // An empty optional means that the countdown text must not be visible.
        std::optional<std::string> caption;  // after the reply
    };
    // The twins differ only when Seconds is missing: the login one starts no countdown, the
    // personal one assumes 60. An explicit 0 is respected and starts none.
    const Case cases[] = {
        {"login, 30 s", false, {{"Seconds", 30}}, "30s后重新发送"},
        {"login, no seconds", false, {{"Result", 0}}, std::nullopt},
        {"personal, no seconds", true, {{"Result", 0}}, "60s后重新发送"},
        {"personal, 0 s", true, {{"Seconds", 0}}, std::nullopt},
    };
    // The personal twin takes its number from the user info, while the login twin receives its own
    // through setData.
    user().phone = "13912345678";
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.personal) {
            open<hall_new_grzx_RetrevePwd>("my_mima");
            // The first three and last four digits stay readable. The request still carries the
            // full number.
            EXPECT_EQ(textAt("my_mima/shoujiyanzheng/yanzhengchenggong"), "139****5678");
        } else {
            openLogin();
        }
        replyJson("sendmessage", c.reply);
        ASSERT_TRUE(tap(std::string(kMima) + "tongguozhaohui/shouji/Button_1"));
        ASSERT_TRUE(tap(std::string(kMima) + "shoujiyanzheng/Button_4"));
        ASSERT_TRUE(settle(++requests));
        const Seen request = testkit::last(seen("sendmessage"));
        EXPECT_EQ(request.field("sendtype"), "3");
        EXPECT_EQ(request.field("password"), "");
        EXPECT_EQ(request.field("phone"), "13912345678");
        EXPECT_EQ(request.field("userid"),
                  engine::crypto::urlEncode(c.personal ? kAccount : "张三"));
        const std::string button = std::string(kMima) + "shoujiyanzheng/Button_4/";
        EXPECT_EQ(visible(button + "Text_2"), c.caption.has_value());
        if (c.caption) {
            EXPECT_EQ(textAt(button + "Text_2"), *c.caption);
        }
        // The next case reuses the name, so an old dialog left here could be found in place of the
        // new one.
        scene()->removeChildByName("my_mima");
    }
}

TEST_F(RetrievalTest, ThePersonalCheckAsksToBindOnlyWithoutAPhone) {
    auto dialog = open<hall_new_grzx_RetrevePwd>("my_mima");
    replyJson("issetprotectorpbind", {{"Result", 10000}, {"IsPhoneBind", 0}});
    dialog->check();
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(seen("issetprotectorpbind").at(0).field("password"),
              engine::crypto::md5Hex(kLoginPass));
    EXPECT_EQ(tips(), std::vector<std::string>{"请绑定手机后再操作"});
    replyJson("issetprotectorpbind", {{"Result", 10000}, {"IsPhoneBind", 1}});
    dialog->check();
    ASSERT_TRUE(settle(2));
    // The tips are cumulative, so a total still at 1 shows that the second check, with a phone
    // bound, added none.
    EXPECT_EQ(tips().size(), 1u);
}

}  // namespace
}  // namespace personaltest
