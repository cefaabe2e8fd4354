// The create-room form: the option string's grammar, the remembered
// choices, one choice per row, and the create request it sends once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UserDefault.h"
#include "game519/src/redBag_HaoYouCreateRoom.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"

namespace game519test {
namespace {

using Form = game519::redBag_HaoYouCreateRoom;
using Rows = std::vector<Form::Row>;

struct GrammarCase {
    const char* name;
    const char* text;
    Rows rows;
};
// Lives in the same namespace as GrammarCase so that gtest can find it; a null text prints as
// "none" because streaming a null pointer is undefined.
void PrintTo(const GrammarCase& c, std::ostream* os) {
    *os << c.name << " \"" << (c.text ? c.text : "none") << '"';
}

class OptionStringTest : public testing::TestWithParam<GrammarCase> {};

TEST_P(OptionStringTest, SplitsIntoRows) {
    EXPECT_EQ(Form::configStrToTable(GetParam().text), GetParam().rows);
}

// Empty pieces vanish at every level: "#a=1||2##" leaves one row with 1 and 2, and a title without
// options yields no row at all. In "a=1|2=3" only the parts before the second equals sign count,
// so the 3 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Grammar, OptionStringTest,
    testing::Values(GrammarCase{"Empty", "", {}},
                    GrammarCase{"TwoRows", "A=x|y#B=u|v", {{"A", {"x", "y"}}, {"B", {"u", "v"}}}},
                    GrammarCase{"RepeatedAndEdgeSeparators", "#a=1||2##", {{"a", {"1", "2"}}}},
                    GrammarCase{"OnlySeparators", "###||==", {}},
                    GrammarCase{"RowWithoutOptions", "a=#b=1", {{"b", {"1"}}}},
                    GrammarCase{"ExtraEqualsUsesFirstTwo", "a=1|2=3", {{"a", {"1", "2"}}}}),
    [](const testing::TestParamInfo<GrammarCase>& info) { return std::string(info.param.name); });

class CreateRoomTest : public GameClientFixture {
  protected:
    std::shared_ptr<Form> open(const std::string& options, const std::string& remembered) {
        bootWithPlan(1, {{38, options}});
        startGame();
        // The remembered string has to be stored before the form is created, because the tests
        // expect its choices to be selected from the start.
        engine::UserDefault::getInstance().setStringForKey(Form::kRecentKey, remembered);
        auto form = Form::create();
        engine::Director::getInstance().getRunningScene()->addChild(form);
        return form;
    }
};

struct RememberCase {
    const char* name;
    const char* remembered;
    const char* selection;
};
void PrintTo(const RememberCase& c, std::ostream* os) {
    *os << c.name << " remembered " << (c.remembered ? c.remembered : "none");
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RememberedChoiceTest : public CreateRoomTest,
                             public testing::WithParamInterface<RememberCase> {};

TEST_P(RememberedChoiceTest, PreselectsEveryRow) {
    auto form = open("局数=3局|5局|9局#让牌=不让|让1张", GetParam().remembered);
    EXPECT_EQ(form->getUserConfigStr(), GetParam().selection);
}

// A row whose title is not remembered falls back to its first option. A remembered option that is
// no longer offered is different: 7局 selects nothing, so the whole 局数 row is absent from the
// result. Unknown titles and garbage are ignored.
INSTANTIATE_TEST_SUITE_P(
    Remembered, RememberedChoiceTest,
    testing::Values(RememberCase{"Nothing", "", "局数=3局#让牌=不让"},
                    RememberCase{"Both", "局数=9局#让牌=让1张", "局数=9局#让牌=让1张"},
                    RememberCase{"NoLongerOffered", "局数=7局#让牌=让1张", "让牌=让1张"},
                    RememberCase{"UnknownTitle", "底分=10#局数=5局", "局数=5局#让牌=不让"},
                    RememberCase{"Garbage", "##==#", "局数=3局#让牌=不让"}),
    [](const testing::TestParamInfo<RememberCase>& info) { return std::string(info.param.name); });

TEST_F(CreateRoomTest, EachRowKeepsExactlyOneChoice) {
    auto form = open("局数=3局|5局|9局#让牌=不让|让1张", "");
    // The boxes of all rows share one list in row order: 0 to 2 belong to 局数 and 3 and 4 to 让牌. A
    // tap on 2 must therefore leave the second row alone.
    form->_allOptionItems[2]->tap();  // 9局
    EXPECT_EQ(form->getUserConfigStr(), "局数=9局#让牌=不让");
    form->_allOptionItems[2]->tap();  // tapping the chosen box keeps it
    EXPECT_EQ(form->getUserConfigStr(), "局数=9局#让牌=不让");
    closeNetworkTip();
    EXPECT_FALSE(
        testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "game519_create_room")
            .empty());
}

TEST_F(CreateRoomTest, CreateRemembersAndSendsTheChoicesOnce) {
    auto form = open("局数=3局|5局", "");
    form->_allOptionItems[1]->tap();
    const size_t before = sentRecords().size();
    int called = 0;
    // Only event 2 is counted, so another event reported by the form would not disturb the result.
    form->setCallback([&](engine::Node*, int event) { called += event == 2; });
    form->onSubmit();
    // The first submit detaches the form from its parent. The local pointer keeps it alive, so
    // this call shows that a repeat neither reports nor sends again.
    form->onSubmit();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(form->getParent());
    // The choice is stored under the key that open filled with the remembered string, so the next
    // form can preselect it. The request carries the same text in create_data.
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(Form::kRecentKey, ""), "局数=5局");
    const auto records = sentRecords();
    ASSERT_EQ(records.size(), before + 1);
    bs::matchclient::DuelActionInd create;
    ASSERT_TRUE(create.ParseFromString(records[before].buff));
    EXPECT_EQ(create.act_kind(), 1);
    // A create request must leave the room number unset, not send it as zero; has_room_no tells
    // these two apart.
    EXPECT_FALSE(create.has_room_no());
    EXPECT_EQ(create.config_index(), 1);
    EXPECT_EQ(create.create_data(), "局数=5局");
}

// Booting without entry 38 leaves the form no rows to choose from. Submitting must then send no
// record, and closing must still remove the form from its parent.
TEST_F(CreateRoomTest, AFormWithoutOptionsSendsNothing) {
    bootWithPlan(1);
    startGame();
    auto form = Form::create();
    engine::Director::getInstance().getRunningScene()->addChild(form);
    const size_t before = sentRecords().size();
    form->onSubmit();
    EXPECT_EQ(sentRecords().size(), before);
    form->onClose();
    EXPECT_FALSE(form->getParent());
}

}  // namespace
}  // namespace game519test
