// What the hall and its rooms screen look like to a player: the two balance
// bars show two currencies, the quick-start title stands in the middle of
// its button until the subtitle comes, and each room tile holds its level
// and name inside its header band with the online count labelled; on the
// widest and the narrowest screen the client fits and on the design size.
// Each state is saved as a snapshot and checked on its named nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MJHall/mjhall_rooms_layer.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

using testkit::findInRunningScene;

// A node's box in world coordinates (its content rectangle, children left out).
struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float midX() const { return (minX + maxX) / 2; }
    float midY() const { return (minY + maxY) / 2; }
    bool holds(const Box& b) const {
        return minX <= b.minX && maxX >= b.maxX && minY <= b.minY && maxY >= b.maxY;
    }
    bool overlaps(const Box& b) const {
        return minX < b.maxX && b.minX < maxX && minY < b.maxY && b.minY < maxY;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.minX << "," << b.minY << ")-(" << b.maxX << "," << b.maxY << ")";
}

Box boxOf(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0, 0});
    const engine::Vec2 b = node.convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The mean colour of a world box in a full-screen snapshot.
engine::render::Rgba meanColour(const testkit::SnapshotImage& image, const Box& box) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(box.minY); y < static_cast<int>(box.maxY); ++y)
        for (int x = static_cast<int>(box.minX); x < static_cast<int>(box.maxX); ++x) {
            const engine::render::Rgba p = image.pixel(x, image.height() - 1 - y);
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    if (n == 0) return {0, 0, 0, 0};
    return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n),
            255};
}

int colourDistance(const engine::render::Rgba& a, const engine::render::Rgba& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

engine::render::Rgba pixelAt(const testkit::SnapshotImage& image, float x, float y) {
    return image.pixel(static_cast<int>(x), image.height() - 1 - static_cast<int>(y));
}

struct ScreenCase {
    const char* name;
    float frameWidth, frameHeight;
};

class HallLooksTest : public HallScreenFixture, public testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        HallScreenFixture::SetUp();
        engine::Director::getInstance().setFrameSize(GetParam().frameWidth, GetParam().frameHeight);
    }
    testkit::SnapshotImage snap(const std::string& name) {
        const engine::Size win = engine::Director::getInstance().getWinSize();
        const std::string png =
            testkit::snapshot(*running(), name + "_" + GetParam().name, static_cast<int>(win.width),
                              static_cast<int>(win.height));
        EXPECT_FALSE(png.empty()) << name;
        EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{}) << name;
        return testkit::SnapshotImage::load(png);
    }
};

TEST_P(HallLooksTest, TheTwoBalanceBarsShowTwoCurrencies) {
    setPlayer("玩家");
    bootRealHall();
    deliverPages({cardGamePage()});
    advance(1.0);
    auto gold = findInRunningScene("redBagHall/hall_top_right/coin_bg/icon");
    auto voucher = findInRunningScene("redBagHall/hall_top_right/coin_bg_1/icon");
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(voucher, nullptr);
    const testkit::SnapshotImage image = snap("hall_balance_bars");
    ASSERT_TRUE(image.valid());
    const engine::render::Rgba goldIcon = meanColour(image, boxOf(*gold));
    const engine::render::Rgba voucherIcon = meanColour(image, boxOf(*voucher));
    EXPECT_GT(colourDistance(goldIcon, voucherIcon), 90) << "both bars draw the same picture";
}

// Gold coins and gold beans are two pictures of the shared icon sheet: the
// bean ("hall_gold.png") is not the coin ("jinbi.png").
class HallArtTest : public HallScreenFixture {};

TEST_F(HallArtTest, TheCoinAndTheBeanAreTwoPictures) {
    setPlayer("玩家");
    bootRealHall();
    deliverPages({cardGamePage()});
    advance(1.0);
    ASSERT_TRUE(engine::SpriteFrameCache::instance().hasSpriteFrame("jinbi.png"));
    ASSERT_TRUE(engine::SpriteFrameCache::instance().hasSpriteFrame("hall_gold.png"));
    auto board = engine::Node::create();
    board->setContentSize({200, 100});
    auto coin = engine::ui::ImageView::create("jinbi.png", engine::ui::TextureResType::PLIST);
    coin->setPosition({50, 50});
    board->addChild(coin);
    auto bean = engine::ui::ImageView::create("hall_gold.png", engine::ui::TextureResType::PLIST);
    bean->setPosition({150, 50});
    board->addChild(bean);
    const std::string png = testkit::snapshot(*board, "hall_coin_and_bean", 200, 100);
    ASSERT_FALSE(png.empty());
    const testkit::SnapshotImage image = testkit::SnapshotImage::load(png);
    ASSERT_TRUE(image.valid());
    EXPECT_GT(colourDistance(meanColour(image, boxOf(*coin)), meanColour(image, boxOf(*bean))), 60);
}

TEST_P(HallLooksTest, TheQuickStartTitleStandsInTheMiddleUntilItsSubtitleComes) {
    setPlayer("玩家");
    bootRealHall();
    auto button = findInRunningScene("redBagHall/hall_bottom/btn_quickStart");
    ASSERT_NE(button, nullptr);
    auto title = button->getChildByName("Text_quick");
    auto subtitle =
        std::dynamic_pointer_cast<engine::ui::Text>(button->getChildByName("Text_gameName"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(subtitle, nullptr);
    ASSERT_EQ(subtitle->getString(), "");
    snap("hall_quick_start_alone");
    const Box face = boxOf(*button);
    EXPECT_NEAR(boxOf(*title).midY(), face.midY(), 6)
        << "title " << boxOf(*title) << " on " << face;

    // The card game was the last one played: its rooms name the subtitle.
    user().redBag_coin = 5000;
    user().setLastGame(kCardGamePage);
    deliverPages({cardGamePage()});
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000}});
    advance(1.0);
    ASSERT_NE(subtitle->getString(), "");
    snap("hall_quick_start_with_subtitle");
    for (const Box& part : {boxOf(*title), boxOf(*subtitle)})
        EXPECT_TRUE(face.holds(part)) << part << " outside " << face;
    EXPECT_FALSE(boxOf(*title).overlaps(boxOf(*subtitle)))
        << boxOf(*title) << " over " << boxOf(*subtitle);
    EXPECT_GT(boxOf(*title).minY, boxOf(*subtitle).maxY - 1);
}

TEST_P(HallLooksTest, RoomTilesHoldTheirNamesInTheHeaderBandAndLabelTheOnlineCount) {
    setPlayer("玩家");
    bootRealHall();
    user().redBag_coin = 5000;
    deliverPages({cardGamePage()});
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000}, {9002, "高手场", 100000}});
    advance(1.0);
    ASSERT_TRUE(testkit::tap("redBagHall/GameScrollView/519/Image_bg"));
    advance(1.0);
    auto rooms =
        std::dynamic_pointer_cast<mjhall_rooms_layer>(findInRunningScene("roomsLayer/roomsLayer"));
    ASSERT_NE(rooms, nullptr);
    ASSERT_EQ(rooms->tiles().size(), 2u);
    const testkit::SnapshotImage image = snap("rooms_tiles");
    ASSERT_TRUE(image.valid());
    for (const auto& tile : rooms->tiles()) {
        ASSERT_NE(tile->Image_bg, nullptr);
        const engine::Node& bg = *tile->Image_bg;
        auto part = [&](const char* name) {
            engine::NodePtr node = bg.getChildByName(name);
            EXPECT_NE(node, nullptr) << name;
            return node ? boxOf(*node) : Box{};
        };
        const Box face = boxOf(bg), level = part("limit_label_0"), name = part("Text_roomName");
        const Box score = part("Panel_1");
        // Beside the texts, at the tile's left, the band's colour reaches
        // from above the level down past the name, and stops above the score.
        const float x = face.minX + 20;
        const engine::render::Rgba band = pixelAt(image, x, level.maxY);
        for (float y : {level.midY(), name.midY(), name.minY - 2})
            EXPECT_LT(colourDistance(pixelAt(image, x, y), band), 24)
                << "the band ends above y " << y << " on " << face;
        EXPECT_GT(colourDistance(pixelAt(image, x, score.midY()), band), 24)
            << "no band to see on " << face;

        // The online count carries its caption, left of it, clear of the join text.
        const Box count = part("Text_3"), caption = part("Text_3_title"), join = part("Text_4");
        EXPECT_TRUE(bg.getChildByName("Text_3_title")->isVisible());
        EXPECT_LE(caption.maxX, count.minX);
        EXPECT_NEAR(caption.midY(), count.midY(), 1);
        EXPECT_FALSE(caption.overlaps(join)) << caption << " over " << join;
        EXPECT_TRUE(face.holds(count)) << count << " outside " << face;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HallLooksTest,
                         testing::Values(ScreenCase{"widest", 2436, 1125},
                                         ScreenCase{"narrowest", 2048, 1536},
                                         ScreenCase{"design", 1136, 640}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hall
