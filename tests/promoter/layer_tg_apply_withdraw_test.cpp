// The withdrawal dialog: the button's tests over one table of cases, the
// Alipay and WeChat paths through the host's notices, and the result panel.
#include <gtest/gtest.h>

#include <ostream>

#include "core/onresult.h"
#include "engine/ui/TextField.h"
#include "promoter/LayerTGApplyWithdraw.h"
#include "tests/promoter/PromoterScreenFixture.h"

namespace promotertest {
namespace {

using nlohmann::json;
using promoter::LayerTGApplyWithdraw;

constexpr const char* kName = "btnWithdrawLayer";

class LayerTGApplyWithdrawTest : public PromoterScreenFixture {
  protected:
    // A promoter of the level and balance, the configuration's minimum, the dialog open.
    void openDialog(int level, const json& balance, const json& minimum) {
        start("android");
        ASSERT_TRUE(
            configured({{"minWithdraw", minimum},
                        {"withdrawDescription", {"first", "%E6%AF%8F%E6%97%A5+1%E6%AC%A1"}}}));
        ASSERT_TRUE(loggedIn({{"spreaderTypeId", level}, {"getBalance", balance}}));
        answer("applywithdrawalipay", json::object());
        answer("applywithdraw", json::object());
        answer("alipayauthinfo", {{"authInfo", "auth-text"}});
        dialog_ = open<LayerTGApplyWithdraw>(kName);
    }
    void type(const std::string& amount) {
        auto field = std::dynamic_pointer_cast<engine::ui::TextField>(
            at(std::string(kName) + "/frameBg/editBoxBg/textField"));
        ASSERT_TRUE(field);
        field->setString(amount);
    }
    bool press() { return tap(std::string(kName) + "/frameBg/btnWithdrawCash"); }
    static void notice(const json& n) { core::onresult(n.dump()); }
    std::string field() { return text(std::string(kName) + "/frameBg/editBoxBg/textField"); }
    std::weak_ptr<LayerTGApplyWithdraw> dialog_;
};

// ---- the button's tests ----

struct Case {
    const char* name;
    int level;
    const char* balance;
    json minimum;
    const char* typed;
    const char* toast;  // nullptr: the withdrawal goes out
    const char* sent;   // the amount sent
};

// Cases print by their names.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"AtTheBalance", 1, "10.00", 1, "10", nullptr, "10.00"},
    {"OneCentOverTheBalance", 1, "10.00", 1, "10.01", LayerTGApplyWithdraw::kNotEnough, nullptr},
    {"BelowTheMinimum", 1, "10.00", 1, "0.5", "领取金额必须在 1元 以上", nullptr},
    {"AtTheMinimum", 2, "10.00", "5", "5.00", nullptr, "5.00"},
    {"FractionalMinimumShowsItsWholeYuan", 1, "10.00", "2.5", "2.49", "领取金额必须在 2元 以上",
     nullptr},
    {"MinimumNotANumberIsOne", 1, "10.00", "abc", "0.99", "领取金额必须在 1元 以上", nullptr},
    {"ZeroWithAZeroMinimum", 1, "10.00", 0, "0", "领取金额必须在 0元 以上", nullptr},
    {"CentsComparedExactly", 1, "0.30", 0.1, "0.30", nullptr, "0.30"},
    {"OrdinaryPromoterEvenWhenEmpty", 0, "10.00", 1, "", LayerTGApplyWithdraw::kNotPromoter,
     nullptr},
    {"OrdinaryPromoterWithAnAmount", 0, "10.00", 1, "5", LayerTGApplyWithdraw::kNotPromoter,
     nullptr},
    {"Empty", 1, "10.00", 1, "", LayerTGApplyWithdraw::kBadInput, nullptr},
    {"NotANumber", 1, "10.00", 1, "abc", LayerTGApplyWithdraw::kBadInput, nullptr},
    {"Nan", 1, "10.00", 1, "nan", LayerTGApplyWithdraw::kBadInput, nullptr},
    {"Inf", 1, "10.00", 1, "inf", LayerTGApplyWithdraw::kBadInput, nullptr},
    {"Negative", 1, "10.00", 1, "-1", LayerTGApplyWithdraw::kBadInput, nullptr},
    {"Exponent", 1, "10.00", 1, "1e1", LayerTGApplyWithdraw::kBadInput, nullptr},
    {"Hexadecimal", 1, "10.00", 1, "0x10", LayerTGApplyWithdraw::kBadInput, nullptr},
    {"ThreeDecimals", 1, "10.00", 1, "1.005", LayerTGApplyWithdraw::kBadInput, nullptr},
    {"Blanks", 1, "10.00", 1, " 5", LayerTGApplyWithdraw::kBadInput, nullptr},
    {"BalanceNotANumberIsZero", 1, "n/a", 1, "1", LayerTGApplyWithdraw::kNotEnough, nullptr},
};

class WithdrawButtonTest : public LayerTGApplyWithdrawTest,
                           public ::testing::WithParamInterface<Case> {};

TEST_P(WithdrawButtonTest, ToastsOrSendsTheAmount) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openDialog(c.level, c.balance, c.minimum));
    mgr().setAlipayUserId("2088-7");
    ASSERT_NO_FATAL_FAILURE(type(c.typed));
    const size_t before = requestCount();
    ASSERT_TRUE(press());
    if (c.toast) {
        EXPECT_EQ(tips().toasts, std::vector<std::string>{c.toast});
        EXPECT_EQ(overlays(), 0u) << "a refused amount sent a request";
        EXPECT_FALSE(dialog_.lock()->pendingCents());
        return;
    }
    EXPECT_TRUE(tips().toasts.empty());
    EXPECT_EQ(field(), "") << "the amount field is cleared once sent";
    // The withdrawal and the promoter record that its success asks for.
    ASSERT_TRUE(settle(before + 2));
    auto s = seen("applywithdrawalipay");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].signOk);
    EXPECT_EQ(s[0].fields["amount"], c.sent);
    EXPECT_EQ(s[0].fields["alipayUserId"], "2088-7");
    EXPECT_EQ(s[0].fields["userId"], "p-1");
    EXPECT_EQ(s[0].fields["password"], "pw-hash");
    EXPECT_EQ(seen("getspreaderinfo").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Amounts, WithdrawButtonTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the host's notices ----

TEST_F(LayerTGApplyWithdrawTest, AlipayAuthorisationSendsTheWithdrawalOnce) {
    ASSERT_NO_FATAL_FAILURE(openDialog(1, "20.00", 1));
    // An answer before any withdrawal was asked for sends nothing.
    notice({{"type", "alipaylogin"}, {"alipay_user_id", "2088-1"}});
    EXPECT_EQ(overlays(), 0u);
    EXPECT_FALSE(mgr().getAlipayUserId());

    ASSERT_NO_FATAL_FAILURE(type("12.5"));
    const size_t before = requestCount();
    ASSERT_TRUE(press());
    ASSERT_TRUE(settle(before + 1));
    ASSERT_EQ(seen("alipayauthinfo").size(), 1u);
    EXPECT_TRUE(seen("alipayauthinfo")[0].signOk);
    auto logons = calls("loginAlipay");
    ASSERT_EQ(logons.size(), 1u);
    EXPECT_EQ(logons[0].args.at(0).toText(), "auth-text");
    EXPECT_TRUE(seen("applywithdrawalipay").empty());

    // A broken-off authorisation changes nothing.
    notice({{"type", "alipaylogin"}});
    EXPECT_EQ(overlays(), 0u);

    notice({{"type", "alipaylogin"}, {"alipay_user_id", "2088-1"}});
    EXPECT_EQ(overlays(), 1u);
    EXPECT_EQ(field(), "");
    EXPECT_FALSE(dialog_.lock()->pendingCents());
    // The host repeats itself; a WeChat id comes too: neither sends again.
    notice({{"type", "alipaylogin"}, {"alipay_user_id", "2088-1"}});
    notice({{"type", "GetTARNTOpenId"}, {"openid", "wx-open-1"}});
    EXPECT_EQ(overlays(), 1u);
    ASSERT_TRUE(settle(before + 3));
    auto s = seen("applywithdrawalipay");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].fields["amount"], "12.50");
    EXPECT_EQ(s[0].fields["alipayUserId"], "2088-1");
    EXPECT_TRUE(seen("applywithdraw").empty());
    EXPECT_EQ(requestCount(), before + 3);

    // A later withdrawal skips the authorisation while the user id is held.
    ASSERT_TRUE(tap(std::string(kName) + "/withdrawResult/frameBg/btnClose"));
    ASSERT_NO_FATAL_FAILURE(type("1"));
    ASSERT_TRUE(press());
    ASSERT_TRUE(settle(before + 5));
    EXPECT_EQ(seen("applywithdrawalipay").size(), 2u);
    EXPECT_EQ(seen("alipayauthinfo").size(), 1u);
}

TEST_F(LayerTGApplyWithdrawTest, HeldAuthorisationGoesStraightToTheHost) {
    ASSERT_NO_FATAL_FAILURE(openDialog(1, "20.00", 1));
    ASSERT_NO_FATAL_FAILURE(type("3"));
    size_t before = requestCount();
    ASSERT_TRUE(press());
    ASSERT_TRUE(settle(before + 1));
    // The authorisation ends without a user id; a new press asks the host again.
    ASSERT_TRUE(press());
    EXPECT_EQ(overlays(), 0u);
    EXPECT_EQ(calls("loginAlipay").size(), 2u);
    EXPECT_EQ(seen("alipayauthinfo").size(), 1u);
}

TEST_F(LayerTGApplyWithdrawTest, WeChatOpenIdSendsOnlyForAStartedWithdrawalAndOnce) {
    ASSERT_NO_FATAL_FAILURE(openDialog(1, "20.00", 1));
    notice({{"type", "GetTARNTOpenId"}, {"openid", "wx-open-1"}});
    EXPECT_EQ(overlays(), 0u) << "an unsolicited open id sent a withdrawal";

    ASSERT_NO_FATAL_FAILURE(type("7.25"));
    size_t before = requestCount();
    ASSERT_TRUE(press());
    ASSERT_TRUE(settle(before + 1));  // the authorisation info
    before = requestCount();
    notice({{"type", "GetTARNTOpenId"}});  // without an id: nothing
    EXPECT_EQ(overlays(), 0u);
    notice({{"type", "GetTARNTOpenId"}, {"openid", "wx-open-1"}});
    EXPECT_EQ(field(), "");
    notice({{"type", "GetTARNTOpenId"}, {"openid", "wx-open-1"}});
    notice({{"type", "alipaylogin"}, {"alipay_user_id", "2088-1"}});
    ASSERT_TRUE(settle(before + 2));  // the withdrawal and the refreshed record
    auto s = seen("applywithdraw");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].signOk);
    EXPECT_EQ(s[0].fields["amount"], "7.25");
    EXPECT_EQ(s[0].fields["opendId"], "wx-open-1");
    EXPECT_TRUE(seen("applywithdrawalipay").empty());
    EXPECT_EQ(requestCount(), before + 2);
    // The result panel reads the same whichever way the money went.
    EXPECT_EQ(text(std::string(kName) + "/withdrawResult/frameBg/textMsg"),
              LayerTGApplyWithdraw::kCheckAlipay);
}

TEST_F(LayerTGApplyWithdrawTest, FailedWithdrawalKeepsTheFormWithAnEmptyField) {
    ASSERT_NO_FATAL_FAILURE(openDialog(1, "20.00", 1));
    answer("applywithdrawalipay", json::object(), "40010", "余额不足");
    mgr().setAlipayUserId("2088-7");
    ASSERT_NO_FATAL_FAILURE(type("2"));
    size_t before = requestCount();
    ASSERT_TRUE(press());
    ASSERT_TRUE(settle(before + 1));
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"余额不足"});
    EXPECT_TRUE(shown(std::string(kName) + "/frameBg"));
    EXPECT_FALSE(at(std::string(kName) + "/withdrawResult"));
    EXPECT_EQ(field(), "");
    EXPECT_EQ(seen("getspreaderinfo").size(), 1u);
}

TEST_F(LayerTGApplyWithdrawTest, FormAndResultPanel) {
    ASSERT_NO_FATAL_FAILURE(openDialog(1, "20.00", 1));
    EXPECT_EQ(text(std::string(kName) + "/frameBg/lblMoney"), "20.00");
    EXPECT_FALSE(shown(std::string(kName) + "/frameBg/sprWXIcon"));
    EXPECT_EQ(text(std::string(kName) + "/frameBg/textDes1"), LayerTGApplyWithdraw::kToAlipay);
    EXPECT_EQ(text(std::string(kName) + "/frameBg/textDes2"), "每日 1次");
    ASSERT_NO_FATAL_FAILURE(type("12"));
    snap("promoter_withdraw_form");

    // The field is shown with two decimals once it loses the keyboard.
    auto field = std::dynamic_pointer_cast<engine::ui::TextField>(
        at(std::string(kName) + "/frameBg/editBoxBg/textField"));
    EXPECT_EQ(field->getTextHorizontalAlignment(), engine::TextHAlignment::RIGHT);
    EXPECT_EQ(field->getTextVerticalAlignment(), engine::TextVAlignment::CENTER);
    EXPECT_TRUE(field->isCursorEnabled());
    field->attachWithIME();
    field->detachWithIME();
    EXPECT_EQ(field->getString(), "12.00");

    mgr().setAlipayUserId("2088-7");
    answer("getspreaderinfo", {{"spreaderTypeId", 1}, {"getBalance", "8.00"}});
    size_t before = requestCount();
    ASSERT_TRUE(press());
    ASSERT_TRUE(settle(before + 2));
    EXPECT_FALSE(shown(std::string(kName) + "/frameBg"));
    EXPECT_EQ(text(std::string(kName) + "/withdrawResult/frameBg/textMsg"), "请在支付宝中查收");
    advance(0.5);
    snap("promoter_withdraw_result");
    ASSERT_TRUE(tap(std::string(kName) + "/withdrawResult/frameBg/btnClose"));
    EXPECT_FALSE(at(std::string(kName) + "/withdrawResult"));
    EXPECT_TRUE(shown(std::string(kName) + "/frameBg"));
    // The refreshed balance; 12 is now above it.
    EXPECT_EQ(text(std::string(kName) + "/frameBg/lblMoney"), "8.00");
    ASSERT_NO_FATAL_FAILURE(type("12"));
    ASSERT_TRUE(press());
    EXPECT_EQ(tips().toasts.back(), LayerTGApplyWithdraw::kNotEnough);
}

TEST_F(LayerTGApplyWithdrawTest, AReplyAfterTheDialogClosedIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(openDialog(1, "20.00", 1));
    mgr().setAlipayUserId("2088-7");
    ASSERT_NO_FATAL_FAILURE(type("2"));
    size_t before = requestCount();
    ASSERT_TRUE(press());
    dialog_.lock()->removeFromParent();
    ASSERT_TRUE(settle(before + 1));
    EXPECT_TRUE(dialog_.expired());
    EXPECT_EQ(seen("getspreaderinfo").size(), 1u);
    EXPECT_TRUE(errorMessages().empty());
}

}  // namespace
}  // namespace promotertest
