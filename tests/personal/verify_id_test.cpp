// Real-name verification: the name and number rules, the signed
// "certification" request, and what success and refusal leave behind.
#include <gtest/gtest.h>

#include "bridge/UserCenterHooks.h"
#include "common/redBag_verifyID.h"
#include "engine/Crypto.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/support/Checked.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

using common::redBag_verifyID;

// The first part is the name the tests give to open. A form opened under another name, such as
// "verifyID2", needs its path written out.
constexpr const char* kForm = "verifyID/common_shimingrenzheng/Image_bg/";

// The length is counted in bytes: a single Chinese character takes three in UTF-8 and passes
// alone. One space, ASCII letter or digit anywhere refuses the name, whether at the start, in the
// middle or at the end.
TEST(VerifyIdRules, NamesAreThreeOrMoreBytesOfNonAsciiCharacters) {
    const std::pair<const char*, bool> cases[] = {
        {"张", true},     {"张三", true}, {"张 三", false}, {"张三a", false},
        {"1张三", false}, {"ab", false},  {"", false},
    };
    for (const auto& [name, ok] : cases) EXPECT_EQ(redBag_verifyID::isCardName(name), ok) << name;
}

// Each refused number breaks one rule: a leading 0, the years 3990 and 1890, month 23, day 47, a
// final y, or a length of 15 or 19. The same seventeen digits pass with 4, x and X at the end, so
// the last place is tested for its kind of character and not computed as a check digit.
TEST(VerifyIdRules, NumbersFollowThePositionClasses) {
    const std::pair<const char*, bool> cases[] = {
        {"110101199003071234", true},   {"11010119900307123x", true},
        {"11010119900307123X", true},   {"11010119900307123y", false},
        {"011010199003071234", false},  {"110101399003071234", false},
        {"110101189003071234", false},  {"110101199023071234", false},
        {"110101199003471234", false},  {"110101900307123", false},
        {"1101011990030712345", false},
    };
    for (const auto& [number, ok] : cases)
        EXPECT_EQ(redBag_verifyID::isCardNumber(number), ok) << number;
}

class VerifyIdTest : public PersonalFixture {
  protected:
    // Fills both fields and presses submit, without judging the outcome, so that refused and
    // accepted entries can share it.
    void submit(const std::string& name, const std::string& number) {
        ASSERT_NO_FATAL_FAILURE(type(std::string(kForm) + "name_bg/nameTxt", name));
        ASSERT_NO_FATAL_FAILURE(type(std::string(kForm) + "id_bg/IDnumTxt", number));
        ASSERT_TRUE(tap(std::string(kForm) + "btn_submit"));
    }
};

// Each submission has one faulty field, so each gives one tip, in that order. "Li三" is long enough
// at five bytes and fails for its Latin letters alone.
TEST_F(VerifyIdTest, FaultyInputsAreTippedAndNotSent) {
    open<redBag_verifyID>("verifyID");
    ASSERT_NO_FATAL_FAILURE(submit("Li三", "110101199003071234"));
    ASSERT_NO_FATAL_FAILURE(submit("张三", "11010119900307123y"));
    EXPECT_EQ(tips(), (std::vector<std::string>{"姓名格式错误", "身份证号格式错误"}));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(VerifyIdTest, ARefusalKeepsTheFormAndASuccessVerifiesThePlayer) {
    auto dialog = open<redBag_verifyID>("verifyID");
    int called = 0;
    dialog->setCallback([&called] { ++called; });
    // The test lets go of its own pointer, so the form has to live through the request and its
    // removal without it.
    dialog.reset();
    replyJson("certification", {{"Result", 20003}, {"Message", "身份证号与姓名不符"}});
    ASSERT_NO_FATAL_FAILURE(submit("张三", "11010119900307123x"));
    ASSERT_TRUE(settle(1));
    EXPECT_FALSE(user().hasIdentified);
    EXPECT_EQ(testkit::last(tips()), "身份证号与姓名不符");
    EXPECT_EQ(textAt(std::string(kForm) + "id_bg/IDnumTxt"), "11010119900307123x");

    replyJson("certification", {{"Result", 10000}, {"Message", "认证成功"}});
    // Submits the text the refusal left in the fields; nothing is typed again.
    ASSERT_TRUE(tap(std::string(kForm) + "btn_submit"));
    ASSERT_TRUE(settle(2));
    const Seen request = testkit::last(seen("certification"));
    EXPECT_EQ(request.names(), (std::vector<std::string>{"guid", "idcard", "password", "realname",
                                                         "sign", "userid"}));
    EXPECT_EQ(request.field("idcard"), "11010119900307123x");
    // The recorded field is still in its encoded form, so the expected name is encoded too.
    EXPECT_EQ(request.field("realname"), engine::crypto::urlEncode("张三"));
    EXPECT_EQ(request.field("sign"), expectedSign(request));
    EXPECT_TRUE(user().hasIdentified);
    // One call after two replies: the refusal did not run the callback.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(scene()->getChildByName("verifyID"), nullptr);
}

// The flag is read when a form opens. The second form needs a name of its own because the first is
// still on the scene.
TEST_F(VerifyIdTest, AForcedVerificationHasNoCloseButton) {
    user().IsForceRealVertify = 1;
    open<redBag_verifyID>("verifyID");
    EXPECT_FALSE(visible(std::string(kForm) + "btn_close"));
    user().IsForceRealVertify = 0;
    open<redBag_verifyID>("verifyID2");
    EXPECT_TRUE(visible("verifyID2/common_shimingrenzheng/Image_bg/btn_close"));
}

// The hook must add exactly one child to the scene, and as the last one, which is where the form
// is looked for.
TEST_F(VerifyIdTest, ThePaymentGateOpensTheFormOnTheRunningScene) {
    const size_t before = scene()->getChildren().size();
    ASSERT_TRUE(bridge::UserCenterHooks::get().openVerifyForm());
    ASSERT_EQ(scene()->getChildren().size(), before + 1);
    EXPECT_NE(std::dynamic_pointer_cast<redBag_verifyID>(testkit::last(scene()->getChildren())),
              nullptr);
}

}  // namespace
}  // namespace personaltest
