// The join-room keypad: its input rules and the join request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TipLayer.h"
#include "game519/src/redBag_HaoYouJoinRoom.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"

namespace game519test {
namespace {

using Pad = game519::redBag_HaoYouJoinRoom;

// Types on the join-room keypad and checks the digits it keeps and the request it sends. open()
// boots the client, starts the game and hangs a fresh pad on the running scene; type() then turns
// a string into key presses. The parameterised tests cover the input rules alone, and the last two
// submit a short and a full number.
class JoinRoomTest : public GameClientFixture {
  protected:
    std::shared_ptr<Pad> open() {
        bootWithPlan(1);
        startGame();
        auto pad = Pad::create();
        engine::Director::getInstance().getRunningScene()->addChild(pad);
        return pad;
    }
    // Any character other than D and C is taken as a digit by subtracting '0', so key strings must
    // hold nothing else.
    static void type(Pad& pad, const std::string& keys) {
        for (char k : keys) {
            if (k == 'D')
                pad.onDelClicked();
            else if (k == 'C')
                pad.onClearClicked();
            else
                pad.onNumberClicked(k - '0');
        }
    }
};

struct KeyCase {
    const char* name;
    const char* keys;  // digits, D delete, C clear
    const char* text;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name << " keys " << (c.keys ? c.keys : "none");
}

// Joins the booted fixture with the case parameter, so open() and type() can be used in the table
// tests too.
class KeypadRulesTest : public JoinRoomTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeypadRulesTest, TypesIntoTheSlots) {
    auto pad = open();
    type(*pad, GetParam().keys);
    EXPECT_EQ(pad->getRoomNumberText(), GetParam().text);
    // The pad's own counter has to match the visible text after every kind of key.
    EXPECT_EQ(pad->_n_Cnt, static_cast<int>(std::string(GetParam().text).size()));
}

// In DeleteAfterFull the 7 is ignored, D removes the 6 and 8 takes its place: 123456, 12345,
// 123458.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadRulesTest,
    testing::Values(KeyCase{"Six", "123456", "123456"},
                    KeyCase{"SeventhIgnored", "1234567", "123456"}, KeyCase{"DeleteEmpty", "D", ""},
                    KeyCase{"DeleteLast", "12D3", "13"}, KeyCase{"ClearAfterThree", "123C", ""},
                    KeyCase{"ClearThenType", "99C12", "12"},
                    KeyCase{"DeleteAfterFull", "1234567D8", "123458"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(JoinRoomTest, FewerThanSixDigitsSayItIsWrongAndKeepTheDigits) {
    auto pad = open();
    type(*pad, "123");
    const size_t before = sentRecords().size();
    pad->onSubmit();
    // A short number is refused on the client, and nothing goes to the server.
    EXPECT_EQ(sentRecords().size(), before);
    EXPECT_EQ(pad->getRoomNumberText(), "123");
    auto tip = hub::DataTrans::currentScene()->getChildByName<core::TipDlg>("tipDlg");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Text_Info->getString(), Pad::kWrongNumber);
}

TEST_F(JoinRoomTest, JoinSendsTheNumberOnceWithoutLeadingZeros) {
    auto pad = open();
    // The leading zero fills one of the six slots, but the number is sent as an integer, so 012345
    // arrives as 12345.
    type(*pad, "012345");
    closeNetworkTip();
    EXPECT_FALSE(
        testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "game519_join_room")
            .empty());
    int called = 0;
    pad->setCallback([&](engine::Node*, int event) { called += event == 2; });
    const size_t before = sentRecords().size();
    pad->onSubmit();
    // The first submit has already taken the pad off the scene; `pad` still holds it, so a second
    // press can be made, and it must neither send nor call back again.
    pad->onSubmit();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(pad->getParent());
    const auto records = sentRecords();
    ASSERT_EQ(records.size(), before + 1);
    bs::matchclient::DuelActionInd join;
    ASSERT_TRUE(join.ParseFromString(records[before].buff));
    EXPECT_EQ(join.act_kind(), 13);
    EXPECT_EQ(join.room_no(), 12345);
    EXPECT_EQ(join.config_index(), 1);
}

}  // namespace
}  // namespace game519test
