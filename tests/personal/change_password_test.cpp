// The logon password change: the checks in their order, the "editpwd"
// request read back, and the new hash serving the rest of the run.
#include <gtest/gtest.h>

#include "common/PhoneWebApi.h"
#include "common/redBag_bindPhone.h"
#include "core/PasswordHash.h"
#include "engine/Crypto.h"
#include "engine/ui/TextField.h"
#include "hub/DataTransWebCommon.h"
#include "personal/hall_new_grzx_ChangePwd.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/personal/WaitFor.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

using personal::hall_new_grzx_ChangePwd;

// The three boxes kuang1 to kuang3 sit below this path, next to the buttons queding and
// wangjimima.
constexpr const char* kForm = "my_xiugaiPWD/hall_new_grzx_ChangePwd/Image_bg/xiugaimima/";

// The rules are tested straight through the static check(), the rest by filling and tapping the
// open dialog. The old password is compared with the one from the host's logon reply, which
// useLoginPass() can replace.
class ChangePasswordTest : public PersonalFixture {
  protected:
    void fill(const std::string& oldPwd, const std::string& newPwd, const std::string& again) {
        type(std::string(kForm) + "kuang1/Text_1", oldPwd);
        type(std::string(kForm) + "kuang2/Text_1", newPwd);
        type(std::string(kForm) + "kuang3/Text_1", again);
    }
    // The password sits in the extra info of a serialized logon reply. It has to be set before
    // anything reads the logon password.
    void useLoginPass(const std::string& pass) {
        bs::client::LoginRsp login;
        login.mutable_extra_info()->set_login_pass(pass);
        script().loginReply = login.SerializeAsString();
    }
};

TEST_F(ChangePasswordTest, TheChecksRunInOrder) {
    struct Row {
        const char* oldPwd;
        const char* newPwd;
        const char* again;
        const char* tip;
    };
    // Empty boxes come first, then the lengths, each from old to new to repeated, then whether the
    // old password is right, and last whether the new ones agree. The "wrongpw" row breaks the
    // last two rules at once and must report the old password. Five characters are too few, and
    // six pass.
    const Row rows[] = {
        {"", "", "", "请您输入原密码"},
        {"secret", "", "x", "请您输入新密码"},
        {"secret", "abcdef", "", "请再次输入新密码"},
        {"12345", "abcdef", "abcdef", "原密码长度不得低于6位"},
        {"secret", "abcde", "abcdef", "新密码长度不得低于6位"},
        {"secret", "abcdef", "abcde", "确认密码长度低于6位"},
        {"wrongpw", "abcdef", "abcdeg", "原密码错误"},
        {"secret", "abcdef", "abcdeg", "新密码和确认密码不一致"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hall_new_grzx_ChangePwd::check(row.oldPwd, row.newPwd, row.again), row.tip)
            << row.tip;
    // No value means the entries are accepted; otherwise the result is the tip to show.
    EXPECT_EQ(hall_new_grzx_ChangePwd::check("secret", "abcdef", "abcdef"), std::nullopt);
}

TEST_F(ChangePasswordTest, AHostThatKeepsTheHashStillKnowsTheOldPassword) {
    // The host may hand over the MD5 hash instead of the plain text, and check() must recognise
    // the typed password in either case.
    useLoginPass(engine::crypto::md5Hex(kLoginPass));
    EXPECT_EQ(hall_new_grzx_ChangePwd::check(kLoginPass, "abcdef", "abcdef"), std::nullopt);
    // One letter in the other case must fail, so the comparison may not ignore case.
    EXPECT_EQ(hall_new_grzx_ChangePwd::check("secreT", "abcdef", "abcdef"), "原密码错误");
}

TEST_F(ChangePasswordTest, ARefusalKeepsTheFormAndASuccessSignsLaterRequestsWithTheNewHash) {
    auto dialog = open<hall_new_grzx_ChangePwd>("my_xiugaiPWD");
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_changePwd").empty());
    fill(kLoginPass, "n3wpass", "n3wpass");
    replyJson("editpwd", {{"Result", 20001}, {"Message", "修改失败"}});
    ASSERT_TRUE(tap(std::string(kForm) + "queding"));
    EXPECT_TRUE(dialog->loading()->isVisible());
    // The second tap falls while the first request is unanswered and must be swallowed; the count
    // of one below proves it.
    ASSERT_TRUE(tap(std::string(kForm) + "queding"));  // one request per answer
    // The answer arrives on its own time, so the test waits for the tip it causes before looking
    // at the form.
    ASSERT_TRUE(waitFor([this] { return !tips().empty(); }, "the refusal's tip"));
    EXPECT_FALSE(dialog->loading()->isVisible());
    EXPECT_EQ(seen("editpwd").size(), 1u);
    EXPECT_EQ(tips().back(), "修改失败");
    EXPECT_NE(scene()->getChildByName("my_xiugaiPWD"), nullptr);

    const Seen sent = seen("editpwd").at(0);
    // Only hashes of the two passwords travel, as the next lines show; the repeated entry is not
    // sent.
    EXPECT_EQ(sent.names(),
              (std::vector<std::string>{"guid", "newpwd", "oldpwd", "sign", "userid"}));
    EXPECT_EQ(sent.field("oldpwd"), engine::crypto::md5Hex(kLoginPass));
    EXPECT_EQ(sent.field("newpwd"), engine::crypto::md5Hex("n3wpass"));
    EXPECT_EQ(sent.field("userid"), std::to_string(kUser));
    EXPECT_EQ(sent.field("sign"), expectedSign(sent));

    replyJson("editpwd", {{"Result", 10000}, {"Message", "修改成功"}});
    // The boxes are not filled again: the refusal left them as they were.
    ASSERT_TRUE(tap(std::string(kForm) + "queding"));
    // Two tips in all, the refusal's and this one.
    ASSERT_TRUE(waitFor([this] { return tips().size() == 2; }, "the success tip"));
    advance(1.0 / 60);
    EXPECT_EQ(tips().back(), "修改成功");
    EXPECT_EQ(scene()->getChildByName("my_xiugaiPWD"), nullptr);
    const std::string newHash = engine::crypto::md5Hex("n3wpass");
    // Both request helpers have to serve the new hash at once; one still holding the old would
    // send a password the server no longer accepts.
    EXPECT_EQ(common::PhoneWebApi::loginPasswordHash(), newHash);
    EXPECT_EQ(hub::DataTransWebCommon::password(), newHash);
    EXPECT_EQ(hall_new_grzx_ChangePwd::check("n3wpass", "abcdef", "abcdef"), std::nullopt);
    // A new logon starts from the host's password again.
    user().reset();
    // The changed hash belongs to the user's state, so a reset drops it and the host's logon
    // password applies again.
    EXPECT_EQ(core::PasswordHash::loginPassword(), engine::crypto::md5Hex(kLoginPass));
}

TEST_F(ChangePasswordTest, TheCursorsAreOnAndHideBeyondFourteenCharacters) {
    open<hall_new_grzx_ChangePwd>("my_xiugaiPWD");
    for (int box = 1; box <= 3; ++box) {
        auto field = std::dynamic_pointer_cast<engine::ui::TextField>(testkit::findInRunningScene(
            std::string(kForm) + "kuang" + std::to_string(box) + "/Text_1"));
        ASSERT_NE(field, nullptr) << box;
        EXPECT_TRUE(field->isCursorEnabled()) << box;
    }
    auto field = std::dynamic_pointer_cast<engine::ui::TextField>(
        testkit::findInRunningScene(std::string(kForm) + "kuang2/Text_1"));
    // The text goes in through the input calls, not through type(), so the cursor can be checked
    // at the exact limit: on at 14 characters, off at 15, on again after one is deleted.
    field->attachWithIME();
    field->insertText(std::string(14, 'a'));
    EXPECT_TRUE(field->isCursorEnabled());
    // The cursor is drawn as a bar at the end of the text.
    EXPECT_EQ(field->getDrawnText().back(), '|');
    field->insertText("b");
    EXPECT_FALSE(field->isCursorEnabled());
    field->deleteBackward();
    EXPECT_TRUE(field->isCursorEnabled());
    field->detachWithIME();
}

TEST_F(ChangePasswordTest, ALongNewPasswordTravelsAsTyped) {
    open<hall_new_grzx_ChangePwd>("my_xiugaiPWD");
    // 32 characters is the length of an MD5 hash in hex. A new password this long goes out
    // unchanged, whereas "n3wpass" above was hashed.
    const std::string longOne(32, 'k');
    fill(kLoginPass, longOne, longOne);
    // A refusal, so the run's password stays as it was.
    replyJson("editpwd", {{"Result", 20001}, {"Message", "x"}});
    ASSERT_TRUE(tap(std::string(kForm) + "queding"));
    ASSERT_TRUE(waitFor([this] { return !seen("editpwd").empty(); }, "the request"));
    EXPECT_EQ(seen("editpwd").at(0).field("newpwd"), longOne);
}

TEST_F(ChangePasswordTest, ForgottenPasswordsGoToBindingOrRetrieval) {
    auto dialog = open<hall_new_grzx_ChangePwd>("my_xiugaiPWD");
    ASSERT_TRUE(tap(std::string(kForm) + "wangjimima"));
    // Without a bound phone the link leads to the binding dialog. The test finds that one by its
    // type among the children, and the retrieval form by its name.
    EXPECT_EQ(dialog->getChildByName("my_mima"), nullptr);
    std::shared_ptr<common::redBag_bindPhone> binding;
    for (const auto& child : dialog->getChildren())
        if (auto b = std::dynamic_pointer_cast<common::redBag_bindPhone>(child)) binding = b;
    ASSERT_NE(binding, nullptr);
    // Taken away so that the second tap starts from the plain form, this time with a phone.
    binding->removeFromParent();
    user().phone = "13800138000";
    ASSERT_TRUE(tap(std::string(kForm) + "wangjimima"));
    EXPECT_NE(dialog->getChildByName("my_mima"), nullptr);
}

}  // namespace
}  // namespace personaltest
