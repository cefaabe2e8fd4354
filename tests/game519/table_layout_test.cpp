// The table as a player sees it on the widest and the narrowest screen the
// client fits (a 19.5:9 phone fitted to the design height, a 4:3 tablet
// fitted to the design width, and the design size itself): at the own play
// turn with a full hand, no button stands over a seat's head frame or score
// bar, the buttons of the play row stand clear of each other, the task
// button and the clock stand clear of the last card, the idle cards' back
// picture shows its nine backs clear of the seats and buttons, the clock
// stands on its dark plate and a seat shows no empty rank bar. A snapshot
// of each size is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>

#include "engine/Director.h"
#include "game519/src/HeadView.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"

namespace game519test {
namespace {

struct ScreenCase {
    const char* name;
    float frameWidth, frameHeight;
    float winWidth, winHeight;  // the design area the frame is fitted to
};

std::ostream& operator<<(std::ostream& os, const ScreenCase& c) { return os << c.name; }

// What a node and everything shown in it cover, in world coordinates.
struct Box {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool empty() const { return minX > maxX; }
    void add(const engine::Vec2& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.minX << "," << b.minY << ")-(" << b.maxX << "," << b.maxY << ")";
}

void cover(const engine::Node& node, Box& box) {
    if (!node.isVisible()) return;
    const engine::Size s = node.getContentSize();
    if (s.width > 0 && s.height > 0) {
        box.add(node.convertToWorldSpace({0, 0}));
        box.add(node.convertToWorldSpace({s.width, s.height}));
    }
    for (const engine::NodePtr& child : node.getChildren()) cover(*child, box);
}

Box boxOf(const engine::NodePtr& node) {
    Box box;
    if (node && node->isVisibleInTree()) cover(*node, box);
    return box;
}

bool overlap(const Box& a, const Box& b) {
    return !a.empty() && !b.empty() && a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY &&
           b.minY < a.maxY;
}

class TableLayout : public GameClientFixture, public testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        GameClientFixture::SetUp();
        engine::Director::getInstance().setFrameSize(GetParam().frameWidth, GetParam().frameHeight);
        // A gold room: the seats show their coins and no rank.
        ASSERT_NO_FATAL_FAILURE(startSeated(1, /*planType=*/10));
        // The landlord's full hand, the opponent's full fan, the own turn.
        table().HeadView_Show();
        table().setHandCardData(testkit::cards("3 3 4 4 5 5 6 7 8 9 10 J Q K A 2 2 2 SJ BJ"), 20);
        panel(2).setHandCnt(17);
        // The round's start shows the seats and takes the start buttons away.
        panel(1).setVisible(true);
        panel(2).setVisible(true);
        table().operview.showBtnRuleAndStart(false);
        table().operview.onTurnOper(true, "outcard", 6);
        // The nine idle cards lie face down through the round.
        table().showFeiPaiView(true, true);
        advance(0.5);
        closeNetworkTip();
    }

    engine::NodePtr named(const std::string& name) const {
        return engine::Director::getInstance().getRunningScene()->findChildByName(name);
    }
    engine::NodePtr inSeat(int chair, const std::string& name) {
        return panel(chair).getChildByName(name);
    }
};

TEST_P(TableLayout, NothingAPlayerReadsOrTouchesIsCovered) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    ASSERT_NEAR(win.width, GetParam().winWidth, 1.0);
    ASSERT_NEAR(win.height, GetParam().winHeight, 1.0);
    ASSERT_FALSE(testkit::snapshot(*engine::Director::getInstance().getRunningScene(),
                                   std::string("table_layout_") + GetParam().name,
                                   static_cast<int>(win.width), static_cast<int>(win.height))
                     .empty());

    const Box opponentFrame = boxOf(inSeat(2, "player_toux"));
    const Box ownScore = boxOf(inSeat(1, "scoreSlot"));
    ASSERT_FALSE(opponentFrame.empty());
    ASSERT_FALSE(ownScore.empty());
    struct Pair {
        const char* button;
        Box other;
        const char* what;
    };
    const Pair pairs[] = {
        {"btn_rule", opponentFrame, "the opponent's head frame"},
        {"btn_rule", boxOf(named("btn_prize")), "the prize button"},
        {"btn_pass", ownScore, "the own score bar"},
        {"btn_pass", boxOf(named("btn_tishi")), "the hint button"},
        {"btn_tishi", boxOf(named("btn_out")), "the play button"},
    };
    const engine::NodePtr lastCard = table().sp_handcard_list.back();
    const Box idleBacks = boxOf(named("unusedCardBack"));
    ASSERT_FALSE(idleBacks.empty());
    const Pair others[] = {
        {"Button_task", boxOf(lastCard), "the last card of the hand"},
        {"Button_task", boxOf(named("clock_bg")), "the clock"},
        {"Button_task", boxOf(named("btn_prize")), "the prize button"},
        {"Button_task", boxOf(named("redBag")), "the chest"},
        {"clock_bg", boxOf(lastCard), "the last card of the hand"},
        {"unusedCardBack", boxOf(inSeat(1, "player_toux")), "the own head frame"},
        {"unusedCardBack", boxOf(named("btn_quit")), "the quit button"},
        {"unusedCardBack", boxOf(named("HeadView")), "the top bar"},
    };
    for (const Pair& pair : others) {
        const Box box = boxOf(named(pair.button));
        ASSERT_FALSE(box.empty()) << pair.button;
        EXPECT_FALSE(overlap(box, pair.other))
            << pair.button << " " << box << " covers " << pair.what << " " << pair.other;
    }
    // The back picture holds its caption and all nine backs.
    for (const char* inside : {"caption", "back1", "back9"}) {
        const Box part = boxOf(named("unusedCardBack")->getChildByName(inside));
        ASSERT_FALSE(part.empty()) << inside;
        EXPECT_TRUE(idleBacks.minX <= part.minX && idleBacks.maxX >= part.maxX &&
                    idleBacks.minY <= part.minY && idleBacks.maxY >= part.maxY)
            << inside << " " << part << " outside " << idleBacks;
    }

    for (const Pair& pair : pairs) {
        const Box button = boxOf(named(pair.button));
        ASSERT_FALSE(button.empty()) << pair.button;
        EXPECT_FALSE(overlap(button, pair.other))
            << pair.button << " " << button << " covers " << pair.what << " " << pair.other;
    }

    // The opponent's fan stands below the top bar, not under it.
    const Box fan = boxOf(inSeat(2, "cardFan"));
    ASSERT_FALSE(fan.empty());
    EXPECT_LE(fan.maxY, win.height - game519::HeadView::kReachFromTop) << "fan " << fan;

    // The clock stands on its plate, which holds all of it.
    const Box clock = boxOf(named("clock"));
    const Box plate = boxOf(named("clock_bg"));
    ASSERT_FALSE(clock.empty());
    EXPECT_TRUE(plate.minX <= clock.minX && plate.maxX >= clock.maxX && plate.minY <= clock.minY &&
                plate.maxY >= clock.maxY)
        << "clock " << clock << " plate " << plate;

    // A gold room has no rank to show: neither seat shows an empty rank bar.
    for (int chair : {1, 2}) EXPECT_FALSE(inSeat(chair, "rankSlot")->isVisible()) << chair;
}

INSTANTIATE_TEST_SUITE_P(Screens, TableLayout,
                         testing::Values(ScreenCase{"widest", 2436, 1125, 1386, 640},
                                         ScreenCase{"narrowest", 2048, 1536, 1136, 852},
                                         ScreenCase{"design", 1136, 640, 1136, 640}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game519test
