// The friend-room carry dialog: the typed amount's strict reading, the
// bounds from the match configuration, the slider, and OK sending the
// carry-in and the ready action once.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game519/src/CarryDialog.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"

namespace game519test {
namespace {

using game519::CarryDialog;

struct AmountCase {
    const char* name;
    const char* text;
    std::optional<std::int64_t> value;
};
// gtest finds this printer through the namespace of its argument, so it must stay beside
// AmountCase. Streaming a null char pointer is undefined, hence the check on text.
void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.name << " \"" << (c.text ? c.text : "none") << '"';
}

class CarryAmountTest : public testing::TestWithParam<AmountCase> {};

TEST_P(CarryAmountTest, ReadsOnlyPlainWholeNumbers) {
    EXPECT_EQ(CarryDialog::parseWholeAmount(GetParam().text), GetParam().value);
}

// A leading zero is allowed, but signs, blanks, fractions and other notations are not. The twenty
// nines do not fit in 64 bits and must be refused, not wrapped or clamped. The first field becomes
// part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CarryAmountTest,
    testing::Values(AmountCase{"Plain", "250", 250}, AmountCase{"LeadingZero", "0250", 250},
                    AmountCase{"Empty", "", std::nullopt}, AmountCase{"Plus", "+250", std::nullopt},
                    AmountCase{"Minus", "-250", std::nullopt},
                    AmountCase{"Fraction", "250.5", std::nullopt},
                    AmountCase{"Exponent", "2e3", std::nullopt},
                    AmountCase{"Hex", "0x10", std::nullopt},
                    AmountCase{"Blank", " 250", std::nullopt},
                    AmountCase{"FullWidthDigits", "２５０", std::nullopt},
                    AmountCase{"TooLong", "99999999999999999999", std::nullopt}),
    [](const testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

class CarryDialogTest : public GameClientFixture {
  protected:
    std::shared_ptr<CarryDialog> open(std::int64_t total, const char* sitDown = "100",
                                      std::vector<std::pair<int, std::string>> config = {}) {
        // The configuration goes in before the game starts, and the dialog is added last because
        // it needs the running scene as its parent.
        bootWithPlan(1, std::move(config));
        startGame();
        auto dialog = CarryDialog::create(std::string(sitDown), total);
        engine::Director::getInstance().getRunningScene()->addChild(dialog);
        return dialog;
    }
};

TEST_F(CarryDialogTest, TypedAmountsInsideTheBoundsAreTakenOthersRestoreTheLast) {
    auto dialog = open(500);
    // The lowest carry is one above the sit-down amount of 100, and the dialog opens at the cap
    // with the slider at its far end.
    EXPECT_EQ(dialog->lowestCarry(), 101);
    EXPECT_EQ(dialog->cap(), 500);
    EXPECT_EQ(dialog->curCarryCount, 500);
    EXPECT_EQ(dialog->S_Carry->getPercent(), 100);
    EXPECT_TRUE(dialog->onInputDone("101"));
    EXPECT_EQ(dialog->curCarryCount, 101);
    EXPECT_EQ(dialog->S_Carry->getPercent(), 0);
    // 100 and 501 lie just outside the bounds; the others are not plain whole numbers. Each must
    // leave the last good amount, 101, in place and clear the input field.
    for (const char* refused : {"100", "501", "1e2", "-300", "300.0"}) {
        dialog->onInputBegin();
        EXPECT_FALSE(dialog->onInputDone(refused)) << refused;
        EXPECT_EQ(dialog->curCarryCount, 101) << refused;
        EXPECT_EQ(dialog->AL_CarryCount->getString(), "101") << refused;
        EXPECT_EQ(dialog->TF_Input->getString(), "") << refused;
    }
    // Half of the span from 101 to 500 is 199.5, which makes 300.5; the expected 300 shows that
    // the fraction is dropped.
    dialog->onSliderPercent(50);
    EXPECT_EQ(dialog->curCarryCount, 300);
    closeNetworkTip();
    EXPECT_FALSE(testkit::snapshot(*engine::Director::getInstance().getRunningScene(),
                                   "game519_carry_dialog")
                     .empty());
}

TEST_F(CarryDialogTest, TheFrozenAmountAndTheCarryLimitShapeTheBounds) {
    // The configured 30 lowers the minimum: 100 - 30 + 1 is 71. The total is large enough that the
    // fixed limit, not the total, sets the cap.
    auto dialog = open(2000000, "100", {{10021, "30"}});
    EXPECT_EQ(dialog->lowestCarry(), 71);
    EXPECT_EQ(dialog->cap(), CarryDialog::kCoinCarryMax);
}

TEST_F(CarryDialogTest, WithNoRoomBetweenTheBoundsTheSliderStays) {
    // A total of 101 makes both bounds 101. The span is zero, so an amount has no percentage; the
    // input is still taken, but the slider must keep the 40 set by hand.
    auto dialog = open(101);
    dialog->S_Carry->setPercent(40);
    EXPECT_TRUE(dialog->onInputDone("101"));
    EXPECT_EQ(dialog->S_Carry->getPercent(), 40);
}

TEST_F(CarryDialogTest, ACreatedRoomOpensTheDialogWhoseOkSendsOnce) {
    startSeated(1, 1, {{10001, "100"}});
    bs::matchclient::DuelActionInd act;
    act.set_act_kind(1);
    act.set_act_ok(true);
    act.set_room_no(246810);
    act.set_my_health(400);
    act.set_saved_health(0);
    // The dialog is not created by the test here: this message makes the client open it, and
    // my_health of 400 shows up as its cap.
    match(59, act);
    auto dialog = client()->getChildByName<CarryDialog>("CarryDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->cap(), 400);
    ASSERT_TRUE(dialog->onInputDone("250"));
    // Counted only now, so that records sent while seating and opening the dialog do not matter.
    const size_t before = sentRecords().size();
    dialog->onOk();
    // The first OK takes the dialog off the client; the local shared pointer keeps the object
    // alive for this second call, which must send nothing.
    dialog->onOk();
    EXPECT_FALSE(client()->getChildByName("CarryDialog"));
    const auto records = sentRecords();
    // The size is asserted before the records are indexed. Order matters too: the carry-in, sub id
    // 62, must go out before the ready action, sub id 59 with kind 3.
    ASSERT_EQ(records.size(), before + 2);
    EXPECT_EQ(records[before].sub_id, 62);
    bs::matchclient::SetHealthTakeReq take;
    ASSERT_TRUE(take.ParseFromString(records[before].buff));
    EXPECT_EQ(take.new_health(), 250);
    EXPECT_EQ(records[before + 1].sub_id, 59);
    bs::matchclient::DuelActionInd ready;
    ASSERT_TRUE(ready.ParseFromString(records[before + 1].buff));
    EXPECT_EQ(ready.act_kind(), 3);
    EXPECT_EQ(ready.room_no(), 246810);
}

}  // namespace
}  // namespace game519test
