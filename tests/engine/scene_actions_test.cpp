// Actions under the virtual clock: composed actions land on exact values at
// chosen times, whatever the frame lengths.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "tests/engine/scene_fixture.h"

using namespace engine;

namespace {

// Runs composed actions on a node of the running scene and checks position, opacity, scale or
// rotation after chosen amounts of virtual time. SetUp starts a scene and hangs one plain node
// under it, because actions advance only for a node in the running scene. Each test then gives
// that node an action, moves time on with mainLoop(seconds) and compares. No real time is waited
// for, so a frame may be as long or short as a test wants. The ease tests reuse the same fixture
// with a table of curves.
class ActionsTest : public scenetest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    ScenePtr scene;
    NodePtr node;
};

TEST_F(ActionsTest, SequenceOfMoveFadeCallAndRemoveSelf) {
    std::vector<double> calls;
    node->runAction(Sequence::create(
        MoveTo::create(1.0, {100, 0}), FadeOut::create(0.5),
        CallFunc::create([&] { calls.push_back(director().getScheduler().now()); }),
        RemoveSelf::create()));
    // Watches the node without owning it, to show at the end that neither the scene nor the
    // finished sequence still holds it.
    std::weak_ptr<Node> weak = node;
    director().mainLoop(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(node->getOpacity(), 255);
    director().mainLoop(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getOpacity(), 255);
    director().mainLoop(0.25);
    // Halfway through the fade the value is 255 * 0.5 = 127.5, and the fraction is dropped.
    EXPECT_EQ(node->getOpacity(), 127);
    EXPECT_TRUE(calls.empty());
    director().mainLoop(0.25);
    EXPECT_EQ(node->getOpacity(), 0);
    // ASSERT rather than EXPECT, since the next check indexes calls[0].
    ASSERT_EQ(calls.size(), 1u);
    // The call comes at the end of the fade, 1.0 + 0.5 s; the frame lengths used are exact in
    // binary, so their sum is too.
    EXPECT_DOUBLE_EQ(calls[0], 1.5);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The fixture's pointer must be the last one; a hold left in the action system would keep the
    // weak pointer alive.
    node.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(ActionsTest, OddFramesStillEndExactly) {
    // 7 frames of 0.3 s: the sequence's parts overlap frame boundaries.
    node->runAction(Sequence::create(MoveBy::create(1.0, {10, 0}), DelayTime::create(0.5),
                                     ScaleTo::create(0.5, 2.0f), RotateBy::create(0.1, 90)));
    // The parts last 1.0 + 0.5 + 0.5 + 0.1 = 2.1 s. The move ends inside the fourth frame (0.9 to
    // 1.2), and the seventh (1.8 to 2.1) holds the end of the scaling and the whole rotation, so
    // one frame has to serve several parts.
    for (int i = 0; i < 7; ++i) director().mainLoop(0.3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverCarriesTimeIntoTheNextRound) {
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1.0, {10, 0}), MoveBy::create(1.0, {-10, 0}))));
    for (int i = 0; i < 10; ++i) director().mainLoop(0.29);  // 2.9 s
    // A round takes 2 s, so 2.9 s is 0.9 s into the second round's first move: x = 9. The seventh
    // frame ends at 2.03 s; dropping its spare 0.03 s would leave x at 8.7.
    EXPECT_NEAR(node->getPositionX(), 9.0, 1e-4);
    // Three rounds of 0.5 s end at 1.5 s, within the 1.6 s that follow. The endless action keeps
    // moving the same node along x meanwhile, so y reaches 30 only if both relative moves add up.
    node->runAction(Repeat::create(MoveBy::create(0.5, {0, 10}), 3));
    for (int i = 0; i < 4; ++i) director().mainLoop(0.4);  // 1.6 s
    EXPECT_FLOAT_EQ(node->getPositionY(), 30);
    // The one left is the endless action.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    auto spawn = Spawn::create(MoveTo::create(1.0, {20, 0}), FadeTo::create(2.0, 55));
    node->runAction(spawn);
    director().mainLoop(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
    // One of two seconds has passed: 255 + (55 - 255) * 0.5 = 155. The move is over by now, yet
    // the spawn is not done until the fade is.
    EXPECT_EQ(node->getOpacity(), 155);
    EXPECT_FALSE(spawn->isDone());
    director().mainLoop(1.0);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

struct EaseCase {
    const char* name;
    // Puts the curve under test around a plain move; a function, because some eases take a rate or
    // period besides the action.
    std::function<ActionIntervalPtr(ActionIntervalPtr)> wrap;
    float atHalf;  // x after half the time, moving 0 -> 100
};

// googletest finds this overload by argument lookup and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseTest : public ActionsTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, CurveShapesTheMiddleAndEndsOnTheTarget) {
    node->runAction(GetParam().wrap(MoveTo::create(1.0, {100, 0})));
    director().mainLoop(0.5);
    // The table's values are rounded to four decimals, hence the tolerance.
    EXPECT_NEAR(node->getPositionX(), GetParam().atHalf, 1e-3);
    director().mainLoop(0.5);
    // A curve that overshoots on the way must still finish on the target itself.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

// Each atHalf is 100 times the curve at t = 0.5: in2 gives 0.5^2 = 0.25, out2 gives 0.5^(1/2) =
// 0.7071 and sineOut gives sin(45 degrees), the same. backOut and elasticOut are past the target
// at that moment, so x above 100 is expected and must not be clamped.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTest,
    ::testing::Values(
        EaseCase{"in2", [](ActionIntervalPtr a) { return EaseIn::create(a, 2); }, 25},
        EaseCase{"out2", [](ActionIntervalPtr a) { return EaseOut::create(a, 2); }, 70.7107f},
        EaseCase{"sineOut", [](ActionIntervalPtr a) { return EaseSineOut::create(a); }, 70.7107f},
        EaseCase{"backOut", [](ActionIntervalPtr a) { return EaseBackOut::create(a); }, 108.7698f},
        EaseCase{"elasticOut", [](ActionIntervalPtr a) { return EaseElasticOut::create(a, 0.3); },
                 101.5625f},
        EaseCase{"bounceOut", [](ActionIntervalPtr a) { return EaseBounceOut::create(a); },
                 76.5625f},
        EaseCase{"exponentialIn", [](ActionIntervalPtr a) { return EaseExponentialIn::create(a); },
                 3.025f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, TaggedActionsAreFoundAndStopped) {
    auto move = MoveBy::create(1.0, {100, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(FadeOut::create(1.0));
    EXPECT_EQ(node->getActionByTag(7), move);
    director().mainLoop(0.5);
    // Stopping leaves the node where the action had brought it, at x = 50, and does not touch the
    // fade, which runs on to 0.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    director().mainLoop(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsOffTheRunningScene) {
    auto loose = Node::create();
    loose->runAction(MoveTo::create(1.0, {100, 0}));
    director().mainLoop(1.0);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    director().mainLoop(0.5);
    // The second spent outside the scene does not count: half of the move is done, not all of it.
    EXPECT_FLOAT_EQ(loose->getPositionX(), 50);
}

TEST_F(ActionsTest, ThrowingCallFuncIsReportedAndTheSequenceGoesOn) {
    node->runAction(Sequence::create(CallFunc::create([] { throw std::runtime_error("bad call"); }),
                                     MoveTo::create(1.0, {10, 0})));
    // A CallFunc takes no time, so this single frame covers both the throw and the whole move.
    director().mainLoop(1.0);
    // The fixture collects the texts of exceptions thrown by callbacks in errors.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "bad call");
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

}  // namespace
