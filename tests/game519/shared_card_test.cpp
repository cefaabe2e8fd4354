// The shared card picture: one sprite on the face background that redraws
// itself for another card, keeping or changing its scale.
#include <gtest/gtest.h>

#include "game519/common/CardManger.h"
#include "tests/support/Snapshot.h"
#include "tests/support/app/AppFixture.h"

namespace game519::common {
namespace {

class SharedCardTest : public testkit::AppFixture {};

bool has(const CardManger& card, const char* name) { return card.getChildByName(name) != nullptr; }

TEST_F(SharedCardTest, DrawsFaceMarksBacksAndJokers) {
    // The ace of spades: big and small suit marks, the black value mark.
    auto ace = CardManger::create(CardManger::NOMAL, 0x8C);
    EXPECT_EQ(ace->getSpriteFrameName(), CardManger::kBase);
    ASSERT_TRUE(has(*ace, "rank"));
    EXPECT_EQ(
        std::static_pointer_cast<engine::Sprite>(ace->getChildByName("rank"))->getSpriteFrameName(),
        "hei14.png");
    EXPECT_TRUE(has(*ace, "suit_big"));
    auto small = ace->getChildByName("suit_small");
    ASSERT_TRUE(small);
    EXPECT_FLOAT_EQ(small->getScaleX(), 0.4f);
    EXPECT_FLOAT_EQ(small->getScaleY(), 0.5f);

    // Hearts take the red value mark; a byte of 0 is the back.
    auto heart = CardManger::create(CardManger::CENTER, 0x66);  // the 8 of hearts
    EXPECT_EQ(std::static_pointer_cast<engine::Sprite>(heart->getChildByName("rank"))
                  ->getSpriteFrameName(),
              "hong8.png");
    EXPECT_FLOAT_EQ(heart->getScaleX(), 0.7f);
    heart->resetCard(0);
    EXPECT_TRUE(has(*heart, "paibei"));
    EXPECT_FALSE(has(*heart, "rank"));

    // The sheet has no suit frames for the jokers: the picture, no marks.
    auto joker = CardManger::create(CardManger::NOMAL, 0xCF);
    EXPECT_TRUE(has(*joker, "dawang"));
    EXPECT_FALSE(has(*joker, "rank"));
    // Without marks a plain card is its blank face.
    joker->newCard(CardManger::NOMAL, 0x21, true);
    EXPECT_EQ(joker->getChildrenCount(), 0u);
}

TEST_F(SharedCardTest, ResetKeepsTheScaleAndNewCardSetsIt) {
    auto card = CardManger::create(CardManger::SMALL, 0x21);
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.4f);
    card->resetCard(0xAE);  // the small joker
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.4f);
    EXPECT_TRUE(has(*card, "xiaowang"));
    EXPECT_FALSE(has(*card, "suit_big"));  // what was drawn before is gone
    card->newCard(CardManger::NOMAL, 0x21);
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.0f);

    const auto full = card->getSize(CardManger::NOMAL);
    EXPECT_GT(full.width, 0);
    EXPECT_FLOAT_EQ(card->getSize(CardManger::CENTER).width, full.width * 0.7f);
    EXPECT_FLOAT_EQ(card->getSize(CardManger::SMALL).height, full.height * 0.4f);
    // Created without a card, it shows only its face background.
    EXPECT_EQ(CardManger::create()->getChildrenCount(), 0u);
}

TEST_F(SharedCardTest, SnapshotOfARowOfCards) {
    auto row = engine::Node::create();
    const std::uint8_t cards[] = {0x8C, 0x66, 0x21, 0xAE, 0xCF, 0};
    float x = 120;
    for (std::uint8_t byte : cards) {
        auto card = CardManger::create(CardManger::NOMAL, byte);
        card->setPosition(x, 320);
        row->addChild(card);
        x += 160;
    }
    const std::string png = testkit::snapshot(*row, "shared_card_row");
    ASSERT_FALSE(png.empty());
    auto image = testkit::SnapshotImage::load(png);
    ASSERT_TRUE(image.valid());
    // Each card drew something at its place.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(image.hasDetail(60 + 160 * i, 260, 120, 120)) << "card " << i;
}

}  // namespace
}  // namespace game519::common
