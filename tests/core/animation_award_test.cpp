// The single-award and award-row pop-ups with their shipped layouts and sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GlobalAnimation.h"
#include "core/NoticeTargets.h"
#include "core/fundInfoConfig.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tests/core/uiglobal_fixture.h"
#include "tests/support/Touch.h"

namespace {

using core::GlobalAnimation;
using engine::ui::ImageView;
using engine::ui::TextureResType;

// The pop-ups are added as children of game and are looked up by their layout names. Tests move
// time with advance(), press buttons through injected touches, and read the result from the node
// tree, the counters and the sprite frame cache.
class AwardTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        scene->addChild(game);
        // The touch paths start with this name, as in game/ani_getaward/Panel_content/btn_sure.
        game->setName("game");
        // Something the parent runs, which a button press stops.
        game->runAction(engine::RepeatForever::create(engine::DelayTime::create(1)));
        core::NoticeTargets::get().DataTrans.onTipToast = [this](const std::string& text) {
            toasts.push_back(text);
        };
    }
    // Gives null once the pop-up has been removed, so the tests also use it to ask whether the
    // pop-up is still open.
    engine::NodePtr single() const { return game->getChildByName("hall_getAwardAni2"); }
    engine::NodePtr row() const { return game->getChildByName("ani_getaward"); }
    // A frame is in the cache only while its sheet is loaded, so this shows whether closing a
    // pop-up released its sheet.
    static bool loaded(const char* frame) {
        return engine::SpriteFrameCache::instance().hasSpriteFrame(frame);
    }
    void press(const std::string& path) {
        auto node = testkit::findInRunningScene(path);
        ASSERT_TRUE(node) << path;
        const engine::Vec2 at = testkit::worldCentre(*node);
        engine::Director::getInstance().injectTouch(engine::TouchPhase::BEGAN, at);
        // The scale has to be read between the two touches: it shows the pressed state, and the
        // release may close the pop-up.
        pressedScale = node->getScale();
        engine::Director::getInstance().injectTouch(engine::TouchPhase::ENDED, at);
    }
    // The slots of the row, in order.
    std::vector<engine::NodePtr> slots() const {
        std::vector<engine::NodePtr> out;
        auto line = row()->findChildByName("getaward_ani_dikuangbg_4");
        // The line also holds nodes that are not slots, so the sprite type and the slot's frame
        // name pick out the right ones.
        for (const auto& c : line->children())
            if (auto s = std::dynamic_pointer_cast<engine::Sprite>(c);
                s && s->getSpriteFrameName() == GlobalAnimation::kRowSlotFrame)
                out.push_back(c);
        return out;
    }
    float step(size_t entries) const {
        auto line = row()->findChildByName("getaward_ani_dikuangbg_4");
        return std::ceil(line->getContentSize().width / static_cast<float>(entries + 1));
    }

    engine::NodePtr game = engine::Node::create();
    std::vector<std::string> toasts;
    int oks = 0, gets = 0;
    float pressedScale = 0;
};

TEST_F(AwardTest, TheSingleAwardFillsTheScreenWithTheImageAndTheNamedButton) {
    GlobalAnimation::showGetAwardAni(game, "hall/coin.png", TextureResType::LOCAL, "100金币");
    auto popup = single();
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->getContentSize().width, 1136);
    EXPECT_FLOAT_EQ(popup->getPositionX(), 568);
    EXPECT_FLOAT_EQ(popup->getPositionY(), 320);
    EXPECT_FLOAT_EQ(popup->getChildByName("Panel_Mask")->getContentSize().height, 640);
    EXPECT_EQ(popup->getChildByName("Panel_bg")
                  ->getChildByName<engine::ui::Text>("award_name")
                  ->getString(),
              "100金币");
    auto image = popup->findChildByName<ImageView>("award_image");
    EXPECT_EQ(image->getTextureName(), "hall/coin.png");
    EXPECT_TRUE(image->isVisible());
    EXPECT_FALSE(popup->findChildByName("award_stuff")->isVisible());
    EXPECT_TRUE(popup->findChildByName("btn_sure")->isVisible());
    EXPECT_FALSE(popup->findChildByName("btn_get")->isVisible());
    EXPECT_TRUE(loaded("award_btn_sure.png"));

    // The final 2 selects the get button in place of the sure button, which is what the first call
    // shows by default.
    GlobalAnimation::showGetAwardAni(game, "x.png", TextureResType::LOCAL, "", std::nullopt, false,
                                     {}, 2);
    // The first pop-up is still open under the same name, so a lookup by name would not single out
    // the new one.
    auto second = game->children().back();
    EXPECT_FALSE(second->findChildByName("btn_sure")->isVisible());
    EXPECT_TRUE(second->findChildByName("btn_get")->isVisible());
}

TEST_F(AwardTest, WithASheetTheImageIsAFrameShownAtItsUntrimmedSize) {
    // Naming a sheet moves the picture from award_image to award_stuff, and the award is then a
    // frame of that sheet rather than a file.
    GlobalAnimation::showGetAwardAni(game, "tp_jlcoin.png", TextureResType::PLIST, "金币X5 ",
                                     std::string("commonModule/AwardPlist.plist"));
    auto popup = single();
    EXPECT_FALSE(popup->findChildByName("award_image")->isVisible());
    auto stuff = popup->findChildByName<ImageView>("award_stuff");
    EXPECT_TRUE(stuff->isVisible());
    EXPECT_EQ(stuff->getTextureName(), "tp_jlcoin.png");
    EXPECT_EQ(stuff->getTextureResType(), TextureResType::PLIST);
    EXPECT_FLOAT_EQ(stuff->getContentSize().width, 90);
    EXPECT_FLOAT_EQ(stuff->getContentSize().height, 90);
}

TEST_F(AwardTest, TheSingleAwardGoesAtTheEndOfItsTimelineUnlessKept) {
    GlobalAnimation::showGetAwardAni(game, "a.png", TextureResType::LOCAL, "a");
    advance(1.5);
    EXPECT_TRUE(single());
    // The pop-up is present at 1.5 seconds and gone at 2.1, so its timeline ends in between.
    advance(0.6);
    EXPECT_FALSE(single());
    EXPECT_FALSE(loaded("award_glow.png"));
    // The action started in SetUp is still running: closing by itself leaves the parent alone,
    // whereas a button press stops what the parent runs.
    EXPECT_EQ(game->getNumberOfRunningActions(), 1u);
}

TEST_F(AwardTest, AKeptAwardWithGlowStaysAndTurnsItsLights) {
    GlobalAnimation::showGetAwardAni(game, "a.png", TextureResType::LOCAL, "a", std::nullopt, true,
                                     {}, 1, {}, true);
    // This goes past the moment at which an award that is not kept would have been removed.
    advance(2.1);
    auto popup = single();
    ASSERT_TRUE(popup);
    auto rays = popup->findChildByName("houfaguang");
    auto glow = popup->findChildByName("tp_faguang_effect_1");
    const float before = rays->getRotation();
    advance(1.0);
    // The rays turn a quarter circle per second. The tolerance of 2 degrees allows for time being
    // cut into frames.
    EXPECT_NEAR(rays->getRotation() - before, 90, 2);
    EXPECT_GT(glow->getRotation(), 60);
    EXPECT_TRUE(loaded("award_glow.png"));
}

TEST_F(AwardTest, PressingOkCallsBackStopsTheParentAndClosesThePopUp) {
    // Both callbacks are passed, so the counters show that the sure button runs the first and
    // leaves the other alone.
    GlobalAnimation::showGetAwardAni(
        game, "a.png", TextureResType::LOCAL, "a", std::nullopt, true, [&] { ++oks; }, 1,
        [&] { ++gets; });
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(press("game/hall_getAwardAni2/Panel_bg/btn_sure"));
    EXPECT_FLOAT_EQ(pressedScale, 0.9f);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(gets, 0);
    // The endless action from SetUp is gone as well, because the press stops everything the parent
    // runs.
    EXPECT_EQ(game->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(single());
    EXPECT_FALSE(loaded("award_btn_sure.png"));
}

TEST_F(AwardTest, PressingGetCallsTheGetFunction) {
    // In mode 2 the press goes to the last callback, and the one for the sure button must stay
    // unused.
    GlobalAnimation::showGetAwardAni(
        game, "a.png", TextureResType::LOCAL, "a", std::nullopt, true, [&] { ++oks; }, 2,
        [&] { ++gets; });
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(press("game/hall_getAwardAni2/Panel_bg/btn_get"));
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(oks, 0);
    EXPECT_FALSE(single());
}

TEST_F(AwardTest, TheRowPlacesOneSlotPerAwardAtEvenSteps) {
    // A count may be given as a number or as text.
    GlobalAnimation::showGetAwardNewAni(game, {{"10", 5000}, {"8", 300}, {"9", "120"}});
    ASSERT_TRUE(row());
    EXPECT_FALSE(row()->findChildByName("award_image")->isVisible());
    auto s = slots();
    ASSERT_EQ(s.size(), 3u);
    const float at = step(3);
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_FLOAT_EQ(s[i]->getPositionX(), at * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(s[i]->getPositionY(), 105);
    }
    // The children of a slot come in a fixed order: icon, count, name. The other row tests rely on
    // these positions too.
    const auto& kids = s[0]->children();
    ASSERT_EQ(kids.size(), 3u);
    auto icon = std::dynamic_pointer_cast<engine::Sprite>(kids[0]);
    EXPECT_EQ(icon->getSpriteFrameName(), "tp_jlcoin.png");
    // The icon starts almost invisible and has grown to full size after 0.12 seconds, so the
    // starting scale must be read before any time passes.
    EXPECT_FLOAT_EQ(icon->getScale(), 0.05f);
    auto count = std::dynamic_pointer_cast<engine::Label>(kids[1]);
    EXPECT_EQ(count->getString(), "x5000");
    EXPECT_EQ(count->getBMFontFile(), "hall_new/res/fnt/getaward_ani_nb.fnt");
    EXPECT_FLOAT_EQ(count->getPositionY(), 0);
    auto name = std::dynamic_pointer_cast<engine::Label>(kids[2]);
    EXPECT_EQ(name->getString(), "金币");
    EXPECT_EQ(name->getFontName(), "fzcy.TTF");
    EXPECT_EQ(name->getTextColor(), engine::Color4B(249, 220, 148, 255));
    EXPECT_FLOAT_EQ(name->getPositionY(), -30);
    advance(0.12);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(AwardTest, AnAwardWhoseIconIsMissingIsToastedAndTheOthersMoveUp) {
    // The item itself stays known and only its picture cannot be found. That case is reported with
    // a toast.
    core::fundInfoConfig::get().global_fundInfoConfig["8"].picName = "no_such_frame.png";
    GlobalAnimation::showGetAwardNewAni(game, {{"10", 5000}, {"8", 300}, {"9", 120}});
    EXPECT_EQ(toasts, std::vector<std::string>{"奖品已放入你的财富中，稍等片刻就能查看了"});
    auto s = slots();
    ASSERT_EQ(s.size(), 2u);
    // The step is still that of three awards, but the failed one uses up no position, so the
    // remaining two stand at one and two steps and the free space is at the end.
    EXPECT_FLOAT_EQ(s[0]->getPositionX(), step(3));
    EXPECT_FLOAT_EQ(s[1]->getPositionX(), 2 * step(3));
}

TEST_F(AwardTest, EntriesWithoutACountOrAnItemAreLeftOutButKeepTheirShare) {
    // A count of zero drops the entry whether it is a number or text. The row still opens, with no
    // slots in it.
    GlobalAnimation::showGetAwardNewAni(game, {{"10", 0}, {"8", "0"}});
    ASSERT_TRUE(row());
    EXPECT_TRUE(slots().empty());
    // The first row must go, because row() looks it up by name and both rows have the same one.
    game->removeAllChildren();

    GlobalAnimation::showGetAwardNewAni(game, {{"4242", 5}, {"94", 2}});
    auto s = slots();
    ASSERT_EQ(s.size(), 1u);
    // The unknown item 4242 gets no slot but still counts for the spacing, so the only slot stands
    // at a third of the line, not in the middle.
    EXPECT_FLOAT_EQ(s[0]->getPositionX(), step(2));
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Label>(s[0]->children()[2])->getString(),
              "参赛门票");
}

TEST_F(AwardTest, GivenTextsStandForEverySlotAndTheZOrderIsKept) {
    // The first text replaces the item name and the second the count, in every slot.
    GlobalAnimation::showGetAwardNewAni(game, {{"10", 5}, {"9", 6}}, 77, {}, std::string("奖励"),
                                        std::string("x?"));
    EXPECT_EQ(row()->getLocalZOrder(), 77);
    for (const auto& s : slots()) {
        EXPECT_EQ(std::dynamic_pointer_cast<engine::Label>(s->children()[1])->getString(), "x?");
        EXPECT_EQ(std::dynamic_pointer_cast<engine::Label>(s->children()[2])->getString(), "奖励");
    }
    // An empty list opens nothing, so the row from before remains the only child.
    GlobalAnimation::showGetAwardNewAni(game, {});
    EXPECT_EQ(game->getChildrenCount(), 1u);
}

TEST_F(AwardTest, TheRowOpensOnceThenRepeatsItsLastPartUntilClosed) {
    GlobalAnimation::showGetAwardNewAni(game, {{"10", 5}}, std::nullopt, [&] { ++oks; });
    // The timeline runs on the row without a tag of its own, so it is fetched by the invalid tag.
    // Holding it lets the test follow the change from the opening to the repeated part.
    auto timeline = std::dynamic_pointer_cast<engine::ActionTimeline>(
        row()->getActionByTag(engine::Action::INVALID_TAG));
    ASSERT_TRUE(timeline);
    advance(2.0);
    // After 2 seconds the opening is still playing through once. By 4 seconds the timeline has
    // changed to looping over frames 130 to 210, and it stays there until the button is pressed.
    EXPECT_FALSE(timeline->isLooping());
    advance(2.0);
    ASSERT_TRUE(row());
    EXPECT_TRUE(timeline->isLooping());
    EXPECT_GE(timeline->getCurrentFrame(), 130);
    EXPECT_LE(timeline->getCurrentFrame(), 210);
    advance(2.0);
    EXPECT_GE(timeline->getCurrentFrame(), 130);
    ASSERT_NO_FATAL_FAILURE(press("game/ani_getaward/Panel_content/btn_sure"));
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(row());
    EXPECT_EQ(game->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(loaded(GlobalAnimation::kRowSlotFrame));
    // Closing releases the sheet of the row itself, while the sheet with the award icons stays
    // loaded.
    EXPECT_TRUE(loaded("tp_jlcoin.png"));
}

}  // namespace
