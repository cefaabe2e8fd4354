// Red points bound to a question about the user state, re-asked on the
// custom event named like the point.
#include <gtest/gtest.h>

#include "core/GlobalFunEvents.h"
#include "core/redBag_UIglobal.h"
#include "engine/ActionInterval.h"
#include "tests/core/uiglobal_fixture.h"

namespace {

using core::redBag_UIglobal;

class RedPointTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        dot->setName("task");
        scene->addChild(dot);
    }
    core::RedPoint::Predicate asks() {
        return [this] { return answer; };
    }
    engine::NodePtr dot = engine::Node::create();
    bool answer = true;
};

TEST_F(RedPointTest, ThePointFollowsTheAnswerOnEachEventOfItsName) {
    dot->setVisible(false);
    redBag_UIglobal::bindRedPoint(dot, asks(), false);
    EXPECT_TRUE(dot->isVisible());
    answer = false;
    core::dispatchEventByName("mail");
    EXPECT_TRUE(dot->isVisible());
    core::dispatchEventByName("task");
    EXPECT_FALSE(dot->isVisible());
    answer = true;
    core::dispatchEventByName("task");
    EXPECT_TRUE(dot->isVisible());
}

TEST_F(RedPointTest, WithoutPulseTheNodesOwnActionsStayUntilItHides) {
    dot->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    redBag_UIglobal::bindRedPoint(dot, asks(), false);
    EXPECT_EQ(dot->getNumberOfRunningActions(), 1u);
    answer = false;
    core::dispatchEventByName("task");
    EXPECT_EQ(dot->getNumberOfRunningActions(), 0u);
}

TEST_F(RedPointTest, NoQuestionHidesThePoint) {
    dot->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    redBag_UIglobal::bindRedPoint(dot, {}, true);
    EXPECT_FALSE(dot->isVisible());
    EXPECT_EQ(dot->getNumberOfRunningActions(), 0u);
}

TEST_F(RedPointTest, APulseRestsThreeSecondsThenBouncesAndRestartsOnEachEvent) {
    redBag_UIglobal::bindRedPoint(dot, asks(), true);
    advance(3.1);
    EXPECT_NEAR(dot->getScale(), 1.3, 0.01);
    advance(0.1);
    EXPECT_NEAR(dot->getScale(), 0.9, 0.01);
    advance(0.2);
    EXPECT_NEAR(dot->getScale(), 1.0, 0.01);
    // The next round starts with another rest.
    advance(2.0);
    EXPECT_NEAR(dot->getScale(), 1.0, 0.01);
    advance(1.1);
    EXPECT_NEAR(dot->getScale(), 1.3, 0.01);

    // An event restarts the pulse from its rest: one second into a rest,
    // the bounce then comes three seconds later, not two.
    advance(0.3);
    advance(1.0);
    core::dispatchEventByName("task");
    advance(2.2);
    EXPECT_NEAR(dot->getScale(), 1.0, 0.01);
    advance(0.9);
    EXPECT_NEAR(dot->getScale(), 1.3, 0.01);
}

TEST_F(RedPointTest, TheListenerGoesWithTheNode) {
    int asked = 0;
    redBag_UIglobal::bindRedPoint(
        dot, [&] { return ++asked > 0; }, false);
    EXPECT_EQ(asked, 1);
    dot->removeFromParent();
    dot.reset();
    core::dispatchEventByName("task");
    EXPECT_EQ(asked, 1);
}

}  // namespace
