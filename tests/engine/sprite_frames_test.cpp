// Sheets that share a frame name: the later sheet's frame is the one in use,
// and taking a sheet away leaves the other sheets' frames in place.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/UnusedSpriteFrames.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TempDir.h"

namespace {

class SpriteFramesTest : public ::testing::Test {
  protected:
    void TearDown() override { frames().removeAll(); }

    static engine::SpriteFrameCache& frames() { return engine::SpriteFrameCache::instance(); }

    // A list file of the frames named, each 2x2, on the texture "<name>.png".
    std::string sheet(const std::string& name, const std::vector<std::string>& names) {
        const std::string path = (dir.path() / (name + ".plist")).string();
        std::ofstream out(path);
        out << "<plist><dict><key>frames</key><dict>";
        for (const std::string& frame : names)
            out << "<key>" << frame << "</key><dict><key>frame</key><string>{{0,0},{2,2}}"
                << "</string></dict>";
        out << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
            << "<key>textureFileName</key><string>" << name << ".png</string></dict>"
            << "</dict></plist>";
        return path;
    }

    // The texture the frame of that name is cut from ("" when there is none).
    static std::string textureOf(const std::string& frame) {
        const engine::SpriteFrame* found = frames().getSpriteFrameByName(frame);
        if (!found) return "";
        const std::string& texture = found->textureName;
        return texture.substr(texture.find_last_of('/') + 1);
    }

    testkit::TempDir dir;
};

TEST_F(SpriteFramesTest, ASharedNameGoesBackToTheSheetUnderItWhenTheLaterSheetGoes) {
    const std::string hall = sheet("hall", {"gold.png", "bag.png"});
    const std::string game = sheet("game", {"gold.png", "card.png"});
    ASSERT_TRUE(frames().addSpriteFramesWithFile(hall));
    ASSERT_TRUE(frames().addSpriteFramesWithFile(game));
    EXPECT_EQ(textureOf("gold.png"), "game.png");

    frames().removeSpriteFramesFromFile(game);
    EXPECT_EQ(textureOf("gold.png"), "hall.png");
    EXPECT_EQ(textureOf("bag.png"), "hall.png");
    EXPECT_EQ(textureOf("card.png"), "");

    // Loaded again, it wins again; the earlier sheet going leaves it so.
    ASSERT_TRUE(frames().addSpriteFramesWithFile(game));
    frames().removeSpriteFramesFromFile(hall);
    EXPECT_EQ(textureOf("gold.png"), "game.png");
    EXPECT_EQ(textureOf("bag.png"), "");
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded(hall));

    frames().removeSpriteFramesFromFile(game);
    EXPECT_EQ(textureOf("gold.png"), "");
}

TEST_F(SpriteFramesTest, AFrameAddedAloneOverASheetsNameStaysWhenTheSheetGoes) {
    const std::string hall = sheet("hall", {"gold.png"});
    ASSERT_TRUE(frames().addSpriteFramesWithFile(hall));
    engine::SpriteFrame alone;
    alone.name = "gold.png";
    alone.textureName = "alone.png";
    frames().addSpriteFrame(alone);

    frames().removeSpriteFramesFromFile(hall);
    EXPECT_EQ(textureOf("gold.png"), "alone.png");
}

}  // namespace

// The frames a screen restarting over new resources keeps: those a node of
// the Director's scenes shows, by sprite frame or widget picture name.
TEST(UnusedSpriteFrames, OnlyTheFramesNoNodeShowsGo) {
    testkit::resetEngine();
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    cache.removeAll();
    for (const char* name : {"shown.png", "button.png", "loose.png", "other.png"}) {
        engine::SpriteFrame frame;
        frame.name = name;
        frame.textureName = "sheet.png";
        frame.rect = engine::Rect(0, 0, 4, 4);
        frame.originalSize = engine::Size(4, 4);
        cache.addSpriteFrame(frame);
    }
    auto scene = engine::Scene::create();
    scene->addChild(engine::Sprite::createWithSpriteFrameName("shown.png"));
    auto holder = engine::Node::create();
    holder->addChild(
        engine::ui::Button::create("button.png", "", "", engine::ui::TextureResType::PLIST));
    scene->addChild(holder);
    engine::Director::getInstance().pushScene(scene);

    EXPECT_EQ(engine::ui::removeUnusedSpriteFrames(), 2u);
    EXPECT_TRUE(cache.hasSpriteFrame("shown.png"));
    EXPECT_TRUE(cache.hasSpriteFrame("button.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("loose.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("other.png"));
    cache.removeAll();
    testkit::resetEngine();
}
