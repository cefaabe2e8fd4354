// The payment-success handler, reached by the notice {"type": "changeScore",
// "subtype": "pay"}: what it refreshes follows the pay-state globals that
// the purchase set, and what it changes in them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GlobalFunEvents.h"
#include "core/PayState.h"
#include "core/UserInfo.h"
#include "tests/core/notices_fixture.h"

namespace noticetest {
namespace {

using nlohmann::json;

// Noted first in each purchase case, whatever the pay state holds.
const Calls kBefore = {"getUserInfo()", "hideLoadingView()", "onSend_GetNobleRewardReq()"};
const Calls kAfter = {"requestPanicBuyingList(true)"};

// One purchase: the state set before the notice, and what must follow from it. The whole call list
// is compared, so an extra call fails a case just as a missing one does.
struct PayCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    core::PayState pay;
    int firstPayLevel;
    bool tarn;
    Calls between;  // the calls between the fixed first and last ones
    // Where refreshFirstPay is expected, its argument is this same value.
    int levelAfter;
};

// gtest finds this by argument lookup, so it must stay in the namespace of PayCase. A failing case
// then prints its name, not its bytes.
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

// A purchase with the gift flag raised; paymentType stays as PayState initialises it.
core::PayState gift(int type, double amount, std::int64_t gold) {
    core::PayState pay;
    pay.bGiftPay = true;
    pay.nGiftType = type;
    pay.currencyAmount = amount;
    pay.nGetGold = gold;
    return pay;
}

// A purchase that leaves the gift flag, the amount and the gold as PayState initialises them.
core::PayState plain(int type, const char* method = "weixin") {
    core::PayState pay;
    pay.nGiftType = type;
    pay.paymentType = method;
    return pay;
}

class PaymentSuccess : public NoticeFixture, public ::testing::WithParamInterface<PayCase> {
  protected:
    void SetUp() override {
        NoticeFixture::SetUp();
        // The listener notes into the same list as the recorders, so the test can see that the
        // event comes after the handler's other calls.
        core::registerCustomListener("Pay_Change_Success",
                                     [this](engine::EventCustom&) { note("Pay_Change_Success"); });
    }
    void pay() { notice(json{{"type", "changeScore"}, {"subtype", "pay"}}); }
};

TEST_P(PaymentSuccess, RefreshesWhatThePurchaseChanged) {
    const PayCase& c = GetParam();
    // The whole singleton is overwritten before the notice, so no field from an earlier case can
    // steer the handler.
    core::PayState::get() = c.pay;
    core::UserInfo::getInstance().levelOfFirstPay = c.firstPayLevel;
    globals().Global_ENABLE_TARNDDZ = c.tarn ? "1" : "0";

    pay();

    Calls expected = kBefore;
    expected.insert(expected.end(), c.between.begin(), c.between.end());
    expected.insert(expected.end(), kAfter.begin(), kAfter.end());
    expected.push_back("Pay_Change_Success()");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(core::UserInfo::getInstance().levelOfFirstPay, c.levelAfter);

    const core::PayState& after = core::PayState::get();
    // Both hold in each case, also for a purchase that was neither a gift nor a flash sale.
    EXPECT_FALSE(after.bGiftPay);
    EXPECT_TRUE(after.bPanicBuyBack);
    // What the purchase wrote stays until the next purchase writes it.
    EXPECT_EQ(after.nGiftType, c.pay.nGiftType);
    EXPECT_EQ(after.currencyAmount, c.pay.currencyAmount);
    EXPECT_EQ(after.paymentType, c.pay.paymentType);
    EXPECT_EQ(after.nGetGold, c.pay.nGetGold);
}

// A gift moves the first-pay level on: 0 to 1, 1 to 2, 3 to -1, and -1 stays -1; a plain purchase
// leaves it. The three Tarn cases close in on the relief, noted as onChargeSuccess: amount 6 with
// 500 gold gets it, amount 10 or 501 gold does not. Type 10 paid by "red_bag_quan" needs no gift
// flag, and type 15 adds requestMatchPackage after the level refresh. Type 9 differs by method:
// "alipay" shows the tip, "weixin" adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Purchases, PaymentSuccess,
    ::testing::Values(
        PayCase{"PlainRecharge", plain(9), 2, false, {}, 2},
        PayCase{"FirstChargeTier", gift(4, 30, 3000), 1, false, {"refreshFirstPay(2)"}, 2},
        PayCase{"LastTierMarksEveryTierBought",
                gift(4, 30, 3000),
                3,
                false,
                {"refreshFirstPay(-1)"},
                -1},
        PayCase{"GiftAfterEveryTierKeepsThemBought",
                gift(12, 30, 3000),
                -1,
                false,
                {"refreshFirstPay(-1)"},
                -1},
        PayCase{"TarnSmallFirstGiftGrantsARelief",
                gift(4, 6, 500),
                0,
                true,
                {"redBagFirstGetReq()", "onChargeSuccess()", "refreshFirstPay(1)"},
                1},
        PayCase{"TarnGiftOfTenIsNoRelief",
                gift(4, 10, 500),
                0,
                true,
                {"redBagFirstGetReq()", "refreshFirstPay(1)"},
                1},
        PayCase{"TarnGiftWithMoreGoldIsNoRelief",
                gift(4, 6, 501),
                0,
                true,
                {"redBagFirstGetReq()", "refreshFirstPay(1)"},
                1},
        PayCase{"ReliveCardPackWithoutGiftFlag",
                plain(10, "red_bag_quan"),
                0,
                false,
                {"onSend_GetReliveCardListReq()", "onSend_GoldSuccorReq(0)"},
                0},
        PayCase{"MatchPackage",
                gift(15, 6, 0),
                0,
                false,
                {"refreshFirstPay(1)", "requestMatchPackage()"},
                1},
        PayCase{"AlipayShowsTheFlashSaleTip",
                plain(9, "alipay"),
                0,
                false,
                {"showChargeSuccessForPanicBuy()"},
                0}),
    [](const auto& info) { return std::string(info.param.name); });

// Reuses pay() and the listener. These tests are TEST_F and carry no parameter, so they must not
// call GetParam().
class FlashSale : public PaymentSuccess {};

TEST_F(FlashSale, APendingItemMovesIntoTheBoughtList) {
    // A reference to the singleton, so the checks after pay() see what the handler wrote.
    core::PayState& state = core::PayState::get();
    state.prepareToBuyPanicSysId = 77;
    pay();
    EXPECT_EQ(state.tblForPanicBought, (std::vector<std::int64_t>{77}));
    // 0 stands for no pending item, which is why the second pay() below leaves the list at one
    // entry.
    EXPECT_EQ(state.prepareToBuyPanicSysId, 0);
    EXPECT_TRUE(state.wasPanicBought(77));

    // A second success without a pending item adds nothing, and still tells
    // the listeners.
    pay();
    EXPECT_EQ(state.tblForPanicBought, (std::vector<std::int64_t>{77}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Pay_Change_Success()"), 2);
}

TEST_F(FlashSale, TheHostCanCallTheHandlerByName) {
    // Raised first, so that finding it lowered shows that the call by name reached the handler.
    core::PayState::get().bGiftPay = true;
    hostCalls("kelGlobalFunction_QueryFundReq_WhenSuccess");
    EXPECT_FALSE(core::PayState::get().bGiftPay);
    EXPECT_EQ(calls.back(), "Pay_Change_Success()");
}

}  // namespace
}  // namespace noticetest
