// What the table draws from its pictures and layouts: the result badges
// with the sign glyph of their digit atlas (the most negative score too),
// the landlord effect flying to the banker's mark, the chest's gold and
// bean awards, the rule pages, the consumption notice, the carry dialog's
// currency icon and pressed zoom, the hand's list form and the tap counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game519/src/CarryDialog.h"
#include "game519/src/GameEndView.h"
#include "game519/src/RuleView.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace game519test {
namespace {

// Adds the picture helper to the game client fixture. The tests below seat the player with
// startSeated, drive the client through messages or direct calls, check the node tree, and mostly
// finish with a snapshot of the running scene.
class PicturesTest : public GameClientFixture {
  protected:
    // Closes the network tip first so that it does not cover the picture. Both checks are
    // non-fatal, so a failed snapshot still lets the calling test go on. Comparing with an empty
    // vector, not just testing for emptiness, makes a failure print the placeholder entries.
    std::string shot(const std::string& name) {
        closeNetworkTip();
        std::string png =
            testkit::snapshot(*engine::Director::getInstance().getRunningScene(), name);
        EXPECT_FALSE(png.empty()) << name;
        EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{}) << name;
        return png;
    }
};

// One score with the badge node and the digit string expected for it. The string starts with '/',
// the character just before '0' in ASCII, which stands for the sign glyph in the atlas.
struct BadgeCase {
    std::int64_t score;
    const char* badge;
    const char* digits;
};

TEST_F(PicturesTest, ScoreBadgesWriteTheSignGlyphAndTheWholeMagnitude) {
    // A fatal assertion inside a helper returns from that helper alone; this wrapper ends the test
    // as well, so nothing below runs on a half-built table.
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Zero counts as a win. The lowest score has the magnitude 9223372036854775808, one more than
    // the highest int64 value, so plain signed negation would overflow; the expected string
    // demands the exact magnitude.
    for (const BadgeCase& c :
         {BadgeCase{0, "gameend_back_win", "/0"}, BadgeCase{-20, "gameend_back_lose", "/20"},
          BadgeCase{kMax, "gameend_back_win", "/9223372036854775807"},
          BadgeCase{kMin, "gameend_back_lose", "/9223372036854775808"}}) {
        auto item = game519::ScoreItem::create(c.score);
        ASSERT_TRUE(item->getChildByName(c.badge)) << c.score;
        ASSERT_TRUE(item->digits) << c.score;
        EXPECT_EQ(item->digits->getString(), c.digits);
        // With '/' as the start character, the sign is glyph 0 and the digits '0' to '9' are
        // glyphs 1 to 10, so "/20" draws glyphs 0, 3 and 1.
        EXPECT_EQ(item->digits->getStartChar(), "/");
        EXPECT_EQ(item->digits->getCharMapFile(),
                  c.score >= 0 ? game519::ScoreItem::kWinDigits : game519::ScoreItem::kLoseDigits);
        EXPECT_EQ(item->getContentSize(), item->getChildByName(c.badge)->getContentSize());
    }
    // A released sheet is loaded again for the badge.
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(game519::ScoreItem::kSheet);
    EXPECT_TRUE(game519::ScoreItem::create(5)->getChildByName("gameend_back_win"));

    bs::twoddz::game_end end;
    // Puts the widest loss next to an ordinary win, so the snapshot shows how the result view lays
    // out a 19-digit magnitude.
    for (std::int64_t delta : {kMin, std::int64_t{40}}) {
        auto* r = end.add_results();
        r->set_deltascore(delta);
    }
    client()->gameEndView()->setGameResult(end, 1);
    shot("game519_result_badges_extreme");
}

TEST_F(PicturesTest, TheLandlordEffectPlaysItsLayoutAndFliesToTheBankersMark) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    deal(1, testkit::cards("3 3 4 4 5 5 6 7 8 9 10 J Q K A 2 SJ"));
    bidEnd(2, testkit::cards("6 9 K"));
    auto effect = client()->getChildByName("dizhuxiaoguo");
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->isVisible());
    ASSERT_TRUE(effect->getChildByName("Image_effect"));
    advance(0.1);
    EXPECT_LT(effect->getChildByName("Image_effect")->getScaleX(), 1.0f);  // its timeline runs
    // The banker's mark stays hidden while the effect is running and appears once it has landed.
    EXPECT_FALSE(panel(2).sp_land->isVisible());
    shot("game519_landlord_effect");
    // With the 0.1 s already advanced, this brings the clock to 1.5 s after the bidding end, when
    // the effect must have arrived and hidden itself.
    advance(0.8 + 0.5 + 0.1);
    EXPECT_FALSE(effect->isVisible());
    // The mark's position is relative to its panel, while the effect is a child of the client.
    // Going through world space puts both in the client's coordinates before they are compared.
    const engine::Vec2 mark =
        client()->convertToNodeSpace(panel(2).convertToWorldSpace(panel(2).sp_land->getPosition()));
    EXPECT_NEAR(effect->getPositionX(), mark.x, 0.5f);
    EXPECT_NEAR(effect->getPositionY(), mark.y, 0.5f);
    EXPECT_TRUE(panel(2).sp_land->isVisible());
    // The next bidding end reuses the one node.
    bidEnd(1, testkit::cards("6 9 K"));
    int effects = 0;
    // The comparison yields 0 or 1, so the sum is the number of children with that name; a second
    // effect node would make it 2.
    for (const auto& child : client()->getChildren()) effects += child->getName() == "dizhuxiaoguo";
    EXPECT_EQ(effects, 1);
}

TEST_F(PicturesTest, TheChestsGoldAndBeansShowTheirOwnAwardsAboveTheTable) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1, 1, {{10010, "1"}}));
    bs::matchclient::TimeLimitedTaskInd won;
    won.set_ind_code(3);
    won.set_get_gold_count(300);
    won.set_diamond_count(50);
    match(58, won);
    auto layer = client()->getChildByName(game519::GameClient::kAwardLayer);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getLocalZOrder(), game519::GameClient::kZDialog);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    // Order matters: the gold popup is expected as child 0 and the bean popup as child 1. The bean
    // text takes its number from diamond_count.
    const std::pair<const char*, const char*> expected[] = {{"jinbi3.png", "300金币"},
                                                            {"hall_gold.png", "50金豆"}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& popup = layer->getChildren()[i];
        auto image = popup->findChildByName<engine::ui::ImageView>("award_image");
        auto name = popup->findChildByName<engine::ui::Text>("award_name");
        ASSERT_TRUE(image && name);
        EXPECT_EQ(image->getTextureName(), expected[i].first);
        EXPECT_EQ(name->getString(), expected[i].second);
    }
    advance(0.5);
    shot("game519_chest_awards");
}

TEST_F(PicturesTest, RulePagesShowTheirLayoutsRules) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    for (int kind : {0, 1, 2}) {
        auto page = game519::RuleView::create(kind);
        auto rules = page->findChildByName<engine::ui::Text>("Text_rule");
        auto title = page->findChildByName<engine::ui::Text>("Text_title");
        ASSERT_TRUE(rules && title) << kind;
        // A substring check, so the rest of the rule text can change without breaking the test.
        EXPECT_NE(rules->getString().find("让牌"), std::string::npos) << kind;
        EXPECT_TRUE(page->findChildByName("btn_close")) << kind;
    }
    client()->showRuleView(2);
    EXPECT_EQ(client()
                  ->getChildByName<game519::RuleView>("RuleView")
                  ->findChildByName<engine::ui::Text>("Text_title")
                  ->getString(),
              "好友房规则");
    shot("game519_rule_friend_room");
}

TEST_F(PicturesTest, TheConsumptionNoticeSlidesItsLayoutInByItsPicturesHeight) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    table().HeadView_Show();
    table().showXiaoHaoAni(6);
    auto notice = table().getChildByName("xiaohaotishi");
    ASSERT_TRUE(notice);
    const float rise = notice->getChildByName("Image_1")->getContentSize().height;
    EXPECT_EQ(notice->getChildByName<engine::ui::Text>("Text_1")->getString(), "本局固定消耗6");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The notice starts just outside the top edge and moves down by its picture's full height. In
    // a window 720 high with a picture 60 high, its y goes from 750 to 690.
    EXPECT_FLOAT_EQ(notice->getPositionY(), win.height + rise / 2);
    EXPECT_FALSE(table().headview.isVisible());
    advance(1.05);
    EXPECT_NEAR(notice->getPositionY(), win.height - rise / 2, 0.5f);
    shot("game519_consumption_notice");
    // By now 5.15 s have passed since the notice was shown, and the head view it had hidden must
    // be back.
    advance(4.1);
    EXPECT_TRUE(table().headview.isVisible());
}

TEST_F(PicturesTest, TheCarryDialogShowsTheCurrencyIconAndZoomsItsOkWhilePressed) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1, 1, {{10008, "1"}}));
    auto dialog = game519::CarryDialog::create(std::string("100"), 5000);
    client()->addChild(dialog, game519::GameClient::kZDialog, "CarryDialog");
    ASSERT_TRUE(dialog->I_Bg->getChildByName("I_JinDouBg")->getChildByName("I_JinDou"));
    // Measured before the press, while the button has its normal scale; the same point serves for
    // press and release.
    const engine::Vec2 ok = testkit::worldCentre(*dialog->B_OK);
    closeNetworkTip();
    engine::Director& director = engine::Director::getInstance();
    director.injectTouch(engine::TouchPhase::BEGAN, ok);
    EXPECT_FLOAT_EQ(dialog->B_OK->getScaleX(), game519::CarryDialog::kPressedScale);
    shot("game519_carry_pressed");
    // Counted after the press, so the later comparison proves that the release is what sends a
    // record. The release also removes the dialog from its parent.
    const size_t before = sentRecords().size();
    director.injectTouch(engine::TouchPhase::ENDED, ok);
    EXPECT_FLOAT_EQ(dialog->B_OK->getScaleX(), 1.0f);
    EXPECT_GT(sentRecords().size(), before);
    EXPECT_FALSE(dialog->getParent());
}

TEST_F(PicturesTest, TheHandsListFormAppendsTheFirstCardsUnsorted) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    // The order is deliberately unsorted: a sorting insert would not give back 3, K, 5.
    const CardBytes cards = testkit::cards("3 K 5 A");
    table().addHandCard(cards, 3);
    EXPECT_EQ(table().handCards(), (CardBytes{cards[0], cards[1], cards[2]}));
    table().addHandCard(cards, 99);  // a count beyond the list takes the list
    // The second call appends to the hand instead of replacing it: 3 cards plus the 4 in the list
    // make 7.
    EXPECT_EQ(table().handCards().size(), 7u);
    // The last-card flag has to sit on the card now at the end of the hand.
    EXPECT_TRUE(table().sp_handcard_list.back()->bLastCard);
}

TEST_F(PicturesTest, TheTapCounterCountsTwoTapsInsideItsWindowsThenResets) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    closeNetworkTip();
    const engine::Vec2 off{200, 400};  // above the hand, on the table
    auto tapAt = [&] {
        closeNetworkTip();  // the logon's late network tip would take the touch
        engine::Director::getInstance().injectTouch(engine::TouchPhase::BEGAN, off);
        engine::Director::getInstance().injectTouch(engine::TouchPhase::ENDED, off);
    };
    tapAt();
    EXPECT_EQ(table().nTouchCounts, 1);
    advance(0.1);
    tapAt();
    EXPECT_EQ(table().nTouchCounts, 2);
    // The counter stops at 2, so a quick third tap neither raises it nor starts a new count.
    tapAt();  // a third tap inside the windows is not counted
    EXPECT_EQ(table().nTouchCounts, 2);
    advance(0.3);
    EXPECT_EQ(table().nTouchCounts, 0);
    // Taps 0.3 s apart are two single taps.
    tapAt();
    advance(0.3);
    EXPECT_EQ(table().nTouchCounts, 0);
    // The pause has already cleared the first tap, so this one counts as 1, not as the second of a
    // pair.
    tapAt();
    EXPECT_EQ(table().nTouchCounts, 1);
}

}  // namespace
}  // namespace game519test
