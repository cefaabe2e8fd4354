// The three rich prompt bars: each text shown once in its own motion, and
// what hiding keeps or drops.
#include <gtest/gtest.h>

#include "app/ResourceLookup.h"
#include "engine/Director.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "hall/MarqueeText1.h"
#include "hall/MarqueeText2.h"
#include "hall/MarqueeText3.h"
#include "tests/support/app/AppFixture.h"

namespace hall {
namespace {

class RichBarsTest : public testkit::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        app::installResourceLookup();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        scene.reset();
        AppFixture::TearDown();
        engine::ResourceReader::setResolver(nullptr);
    }
    // Runs steps of the bars' timers, noting each new current text of bar 1.
    void stepBar1(MarqueeText1& bar, int steps, std::vector<std::string>& seen) {
        for (int i = 0; i < steps && bar.isVisible(); ++i) {
            advance(RichMarqueeBar::kStepSeconds);
            if (bar.currentMsg() && (seen.empty() || seen.back() != *bar.currentMsg()))
                seen.push_back(*bar.currentMsg());
        }
    }

    engine::ScenePtr scene;
};

TEST_F(RichBarsTest, BarOneShowsEachTextOnceThenHides) {
    auto bar = MarqueeText1::create();
    scene->addChild(bar);
    EXPECT_FALSE(bar->isVisible());
    for (const char* text : {"a", "b", "c"}) bar->AddRollMsg(text);
    std::vector<std::string> seen;
    stepBar1(*bar, 5000, seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->isStepping());
    EXPECT_TRUE(bar->rollMsgs().empty());
}

TEST_F(RichBarsTest, BarOneHiddenWhileTextsWaitDropsThem) {
    auto bar = MarqueeText1::create();
    scene->addChild(bar);
    bar->AddRollMsg("a");
    bar->AddRollMsg("b");
    advance(0.05);
    bar->hide();
    EXPECT_TRUE(bar->rollMsgs().empty());
    EXPECT_FALSE(bar->currentMsg());
    EXPECT_FALSE(bar->isStepping());
}

TEST_F(RichBarsTest, BarTwoFlipsInStaysAndFlipsOutInBothModes) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        auto bar = MarqueeText2::create();
        scene->addChild(bar);
        bar->setMoveMode(mode);
        bar->AddRollMsg("notice");
        const float d = mode == 2 ? -1.f : 1.f;
        advance(RichMarqueeBar::kStepSeconds);
        const float start = bar->label()->getPositionY();
        EXPECT_LT((start - bar->middle()) * d, 0);
        int atMiddle = 0;
        for (int i = 0; i < 2000 && bar->isVisible(); ++i) {
            advance(RichMarqueeBar::kStepSeconds);
            if (bar->label()->getPositionY() == bar->middle()) ++atMiddle;
        }
        // Reaching the middle, then its 150 still steps.
        EXPECT_EQ(atMiddle, MarqueeText2::kStaySteps + 1);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_TRUE(bar->rollMsgs().empty());
        bar->removeFromParent();
    }
}

TEST_F(RichBarsTest, BarThreeStartsLabelsAtIntervalsAndKeepsItsQueueWhenHidden) {
    auto bar = MarqueeText3::create();
    scene->addChild(bar);
    bar->AddRollMsg("one");
    bar->AddRollMsg("two");
    advance(RichMarqueeBar::kStepSeconds * 2);
    ASSERT_EQ(bar->textClip()->getChildrenCount(), 1u);
    EXPECT_EQ(bar->rollMsgs().size(), 1u);
    bar->hide();
    EXPECT_EQ(bar->textClip()->getChildrenCount(), 0u);
    EXPECT_EQ(bar->rollMsgs().size(), 1u);

    bar->AddRollMsg("three");
    EXPECT_TRUE(bar->isVisible());
    advance(RichMarqueeBar::kStepSeconds * 2);
    EXPECT_EQ(bar->rollMsgs().size(), 1u);  // "two" started first
    // Both rise through the band and the bar hides once the last has left.
    advance(40);
    EXPECT_TRUE(bar->rollMsgs().empty());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->textClip()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace hall
