// The window's way of drawing: only what changed, onto the kept frame. Each
// case changes a tree the way screens do and checks, frame by frame, that the
// kept picture equals a whole repaint, and that a still frame draws nothing.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/scene_fixture.h"
#include "tests/support/RepaintCompare.h"
#include "tests/support/TempDir.h"

namespace {

namespace ui = engine::ui;
using engine::Color3B;

std::shared_ptr<ui::Layout> panel(float x, float y, float w, float h, Color3B color) {
    auto p = ui::Layout::create();
    p->setAnchorPoint({0, 0});
    p->setPosition(x, y);
    p->setContentSize({w, h});
    p->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    p->setBackGroundColor(color);
    return p;
}

std::shared_ptr<ui::Text> text(const std::string& s, float x, float y) {
    auto t = ui::Text::create();
    t->setString(s);
    t->setFontSize(24);
    t->setPosition(x, y);
    return t;
}

// A screen like the hall's: a background, a bar of labels, a clipped list of
// rows and a dialog over it all.
struct Screen {
    engine::ScenePtr scene;
    std::shared_ptr<ui::Layout> bar, dialog;
    std::shared_ptr<ui::Text> balance, clock;
    std::shared_ptr<ui::ListView> list;
    std::shared_ptr<engine::LayerColor> shade;
};

Screen build(engine::Director& director) {
    Screen s;
    s.scene = engine::Scene::create();
    s.scene->addChild(panel(0, 0, 1136, 640, {30, 60, 90}));
    s.bar = panel(0, 560, 1136, 80, {90, 40, 20});
    s.balance = text("12345", 200, 40);
    s.clock = text("15", 1000, 40);
    s.bar->addChild(s.balance);
    s.bar->addChild(s.clock);
    s.scene->addChild(s.bar, 2);
    s.list = ui::ListView::create();
    s.list->setDirection(ui::ScrollView::Direction::VERTICAL);
    s.list->setContentSize({400, 300});
    s.list->setPosition({100, 150});
    s.list->setClippingEnabled(true);
    for (int i = 0; i < 30; ++i) {
        auto row = panel(0, 0, 400, 60, {static_cast<uint8_t>(40 + i * 6), 120, 60});
        row->addChild(text("row " + std::to_string(i), 200, 30));
        s.list->pushBackCustomItem(row);
    }
    s.scene->addChild(s.list, 1);
    s.shade = engine::LayerColor::create({0, 0, 0, 120});
    s.shade->setVisible(false);
    s.scene->addChild(s.shade, 5);
    s.dialog = panel(368, 170, 400, 300, {200, 200, 210});
    s.dialog->addChild(text("确定", 200, 150));
    s.dialog->setVisible(false);
    s.scene->addChild(s.dialog, 6);
    director.runWithScene(s.scene);
    director.mainLoop(0);
    return s;
}

class DamageRepaintTest : public scenetest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        screen = build(director());
        ASSERT_EQ(compare.frame(), "");  // the first frame is drawn whole
        ASSERT_TRUE(compare.drew());
    }
    // Runs a frame after `change` and checks both pictures agree.
    void step(const std::function<void()>& change, const std::string& what) {
        change();
        director().mainLoop(1.0 / 60);
        EXPECT_EQ(compare.frame(), "") << what;
    }
    Screen screen;
    testkit::RepaintCompare compare;
};

TEST_F(DamageRepaintTest, AStillScreenDrawsNothing) {
    for (int i = 0; i < 3; ++i) {
        director().mainLoop(1.0 / 60);
        EXPECT_EQ(compare.frame(), "");
        EXPECT_FALSE(compare.drew()) << "frame " << i;
    }
}

TEST_F(DamageRepaintTest, EachKindOfChangeIsDrawnWhereItHappened) {
    struct Case {
        const char* what;
        std::function<void(Screen&)> change;
    };
    const std::vector<Case> cases = {
        {"text of a label", [](Screen& s) { s.clock->setString("14"); }},
        {"longer text", [](Screen& s) { s.balance->setString("1234567890"); }},
        {"shorter text", [](Screen& s) { s.balance->setString("7"); }},
        {"move", [](Screen& s) { s.clock->setPosition(900, 30); }},
        {"colour",
         [](Screen& s) {
             s.bar->setBackGroundColor({20, 140, 40});
         }},
        {"opacity of a parent", [](Screen& s) { s.bar->setOpacity(100); }},
        {"dialog shown",
         [](Screen& s) {
             s.shade->setVisible(true);
             s.dialog->setVisible(true);
         }},
        {"dialog scaled", [](Screen& s) { s.dialog->setScale(0.5f); }},
        {"dialog rotated", [](Screen& s) { s.dialog->setRotation(10); }},
        {"dialog hidden",
         [](Screen& s) {
             s.dialog->setVisible(false);
             s.shade->setVisible(false);
         }},
        {"list scrolled", [](Screen& s) { s.list->jumpToPercentVertical(40); }},
        {"row removed", [](Screen& s) { s.list->removeItem(3); }},
        {"row added",
         [](Screen& s) {
             auto row = panel(0, 0, 400, 60, {250, 250, 0});
             s.list->insertCustomItem(row, 2);
         }},
        {"node removed", [](Screen& s) { s.clock->removeFromParent(); }},
        {"node added far away", [](Screen& s) { s.scene->addChild(text("新", 50, 50), 3); }},
        {"z order", [](Screen& s) { s.list->setLocalZOrder(10); }},
        {"content size",
         [](Screen& s) {
             s.bar->setContentSize({600, 80});
         }},
    };
    for (const Case& c : cases) {
        step([&] { c.change(screen); }, c.what);
        EXPECT_TRUE(compare.drew()) << c.what;
        // A change redraws about where it is, not the whole screen.
        if (std::string(c.what) == "text of a label") {
            EXPECT_LT(compare.drawnArea(), 1136L * 640 / 20) << c.what;
        }
    }
}

TEST_F(DamageRepaintTest, ActionsAndTimersThatMoveNodesKeepThePictureRight) {
    auto box = panel(10, 10, 80, 80, {250, 0, 0});
    screen.scene->addChild(box, 4);
    director().mainLoop(1.0 / 60);
    ASSERT_EQ(compare.frame(), "");
    int seconds = 15;
    screen.clock->schedule([&](float) { screen.clock->setString(std::to_string(--seconds)); }, 0.25,
                           "tick");
    for (int i = 0; i < 40; ++i) {
        step([&] { box->setPosition(10.f + i * 7.5f, 10.f + i * 3.f); },
             "frame " + std::to_string(i));
    }
}

// A move leaves the boxes under the moved node as they were: what changes
// under it afterwards must still be drawn again where it was drawn last.
TEST_F(DamageRepaintTest, ChangesUnderAMovedNodeAreDrawnWhereTheyWere) {
    auto holder = panel(600, 200, 300, 200, {10, 90, 10});
    auto inner = panel(20, 20, 120, 120, {200, 30, 30});
    auto label = text("内", 60, 60);
    inner->addChild(label);
    holder->addChild(inner);
    auto gone = text("去", 250, 150);
    holder->addChild(gone);
    screen.scene->addChild(holder, 3);
    ASSERT_EQ(compare.frames(1), "");
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the holder moves", [&] { holder->setPosition(500, 250); }},
        {"then its grandchild's text", [&] { label->setString("内容更长"); }},
        {"the holder moves again", [&] { holder->setPosition(450, 100); }},
        {"then its child moves", [&] { inner->setPosition(150, 60); }},
        {"the holder is scaled", [&] { holder->setScale(0.75f); }},
        {"then a child of it goes", [&] { gone->removeFromParent(); }},
        {"the holder moves, and its child in the same frame",
         [&] {
             holder->setPosition(100, 100);
             inner->setPosition(10, 10);
         }},
        {"the holder is hidden", [&] { holder->setVisible(false); }},
        {"moved while hidden", [&] { holder->setPosition(700, 300); }},
        {"shown again", [&] { holder->setVisible(true); }},
    };
    for (const auto& [what, change] : steps) step(change, what);
}

// A long list scrolled frame by frame, by a drag and by the list's own
// scrolling: the rows that come into view are drawn, whatever lies outside
// the list is left out of every frame, and each frame equals a whole one.
TEST_F(DamageRepaintTest, ALongListScrolledFrameByFrameStaysRight) {
    auto list = ui::ListView::create();
    list->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    list->setContentSize({500, 120});
    list->setPosition({300, 420});
    list->setClippingEnabled(true);
    for (int i = 0; i < 200; ++i) {
        auto tile = panel(0, 0, 90, 110, {static_cast<uint8_t>(i * 37 % 256), 80, 160});
        tile->addChild(text(std::to_string(i), 45, 55));
        list->pushBackCustomItem(tile);
    }
    screen.scene->addChild(list, 3);
    ASSERT_EQ(compare.frames(1), "");
    const engine::Vec2 middle{550, 480};
    director().injectTouch(engine::TouchPhase::BEGAN, middle);
    for (int i = 1; i <= 30; ++i) {
        const engine::Vec2 at{middle.x - 7.f * i, middle.y};
        step([&] { director().injectTouch(engine::TouchPhase::MOVED, at); },
             "drag " + std::to_string(i));
    }
    step(
        [&] {
            director().injectTouch(engine::TouchPhase::ENDED, {middle.x - 210, middle.y});
        },
        "drag ended");
    list->scrollToPercentHorizontal(60, 0.5, false);
    EXPECT_EQ(compare.frames(40), "");
    step([&] { list->jumpToPercentHorizontal(100); }, "jump to the end");
    // A still list draws nothing, however long.
    EXPECT_EQ(compare.frames(2), "");
    EXPECT_FALSE(compare.drew());
}

// A card-sized picture whose colour and opacity change from column to
// column and row to row, so that a copy scaled or cut anywhere else shows.
std::string writeCard(const testkit::TempDir& dir) {
    engine::render::SurfacePtr s = engine::render::makeSurface(124, 168);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const auto alpha = static_cast<Uint8>(x < 4 || x >= s->w - 4 ? 60 + x % 4 * 60 : 255);
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 2), static_cast<Uint8>(y),
                                 static_cast<Uint8>((x * 7 + y * 3) % 256), alpha);
        }
    }
    const std::string path = (dir.path() / "card.png").string();
    EXPECT_EQ(IMG_SavePNG(s.get(), path.c_str()), 0);
    return path;
}

// A picture placed at a fraction of a pixel can span a float's last bit
// less than its width, which the renderer scales to a pixel less; a change
// beside it that repaints part of it must draw that part as a whole frame
// draws it, not scale the part alone.
TEST_F(DamageRepaintTest, APictureAtAFractionOfAPixelIsRepaintedAsAWholeFrameDrawsIt) {
    testkit::TempDir dir;
    const std::string file = writeCard(dir);
    // Places along a row of cards, as a hand spaces them, and the first few
    // of those whose right edge lands a bit short of the width.
    std::vector<float> lefts = {20.f, 500.5f};
    for (int i = 0; i < 20 && lefts.size() < 5; ++i) {
        volatile float left = 20.f + static_cast<float>(i) * (972.f / 19.f);
        volatile float right = left + 124.f;
        if (right - left < 124.f) lefts.push_back(static_cast<float>(left));
    }
    ASSERT_GT(lefts.size(), 2u);
    for (const float left : lefts) {
        auto card = engine::Sprite::create(file);
        ASSERT_NE(card, nullptr);
        card->setAnchorPoint({0, 0});
        card->setPosition(left, 10);
        screen.scene->addChild(card, 3);
        // A mark over the card's lower middle, as a clock over a hand.
        auto mark = panel(left + 50, 10, 40, 20, {0, 0, 0});
        screen.scene->addChild(mark, 4);
        ASSERT_EQ(compare.frames(1), "") << left;
        step(
            [&] {
                mark->setBackGroundColor({200, 200, 0});
            },
            "the mark at " + std::to_string(left));
        step([&] { mark->setPositionX(left + 70); }, "the mark moved at " + std::to_string(left));
        step(
            [&] {
                card->removeFromParent();
                mark->removeFromParent();
            },
            "gone from " + std::to_string(left));
    }
}

// A clipping panel that waits off screen, as a page of rooms does before it
// slides in: its texts are measured there, and shown once it arrives.
TEST_F(DamageRepaintTest, TextsOfAClippedPanelThatSlidesInFromOffScreenAreDrawn) {
    auto page = panel(1300, 200, 300, 200, {60, 20, 90});
    page->setClippingEnabled(true);
    page->addChild(text("初级场", 150, 150));
    page->addChild(text("1000", 150, 60));
    screen.scene->addChild(page, 3);
    ASSERT_EQ(compare.frames(1), "");
    for (const float x : {1000.f, 700.f, 500.f}) {
        step([&] { page->setPositionX(x); }, "the panel at " + std::to_string(x));
    }
}

// Where nothing opaque lies below, only the clear of a repaint's box takes
// away what was drawn there: each box is cleared whole, whatever clip the
// frame before last drew under (a turned shape in a small box of its own).
TEST_F(DamageRepaintTest, ABoxIsClearedWholeAfterAFrameThatDrewInASmallerOne) {
    auto bare = engine::Scene::create();
    auto turned = panel(100, 100, 40, 40, {200, 40, 40});
    turned->setRotation(10);
    bare->addChild(turned);
    auto label = text("第一行文字", 600, 300);
    bare->addChild(label);
    director().pushScene(bare);
    director().mainLoop(1.0 / 60);
    ASSERT_EQ(compare.frame(), "");
    step([&] { turned->setRotation(20); }, "the shape turned");
    step([&] { label->setString("二"); }, "the text shortened far from it");
    step([&] { label->setPosition(500, 200); }, "the text moved");
}

// A small picture scaled at a clipping panel's edge, as an icon of a list's
// tile scrolled half out: the panel's clip cuts it, and so does the box of a
// change beside it. Its part is scaled as the whole frame scales it.
TEST_F(DamageRepaintTest, AScaledPictureAtAClippedPanelsEdgeIsRepaintedAsAWholeFrameDrawsIt) {
    testkit::TempDir dir;
    const std::string file = writeCard(dir);
    // Small enough to be scaled by the renderer, and big enough not to be;
    // the whole picture, and a part of it as a frame of a sheet is.
    const struct {
        float scale;
        bool part;
    } cases[] = {{0.3f, false}, {0.37f, false}, {0.8f, false}, {1.3f, false},
                 {0.3f, true},  {0.45f, true},  {1.3f, true}};
    for (const auto& c : cases) {
        const std::string at =
            " at scale " + std::to_string(c.scale) + (c.part ? ", a part" : ", whole");
        auto holder = panel(300, 300, 200, 100, {20, 60, 20});
        holder->setClippingEnabled(true);
        auto icon = c.part ? engine::Sprite::create(file, engine::Rect{20, 30, 90, 110})
                           : engine::Sprite::create(file);
        ASSERT_NE(icon, nullptr);
        icon->setAnchorPoint({0, 0});
        icon->setScale(c.scale);
        const float left = 200 - 124 * c.scale / 2 + 0.3f;
        icon->setPosition(left, 10.6f);
        holder->addChild(icon);
        auto mark = panel(left + 5, 15, 10, 10, {0, 0, 0});
        holder->addChild(mark, 2);
        screen.scene->addChild(holder, 4);
        ASSERT_EQ(compare.frames(1), "") << at;
        step([&] { mark->setBackGroundColor({200, 200, 0}); }, "the mark changed" + at);
        step([&] { icon->setColor({120, 200, 255}); }, "the icon tinted" + at);
        step([&] { mark->setPositionX(left + 20); }, "the mark moved" + at);
        step([&] { holder->removeFromParent(); }, "the panel gone" + at);
    }
}

// A row of many tiles in a scroll view, most of them outside its view: the
// tiles out of view are passed over by the boxes their parent keeps, so each
// way a tile or what it holds can come into view, or leave it, must show.
TEST_F(DamageRepaintTest, TilesOfALongRowThatComeIntoViewOrLeaveItAreDrawn) {
    auto row = ui::ScrollView::create();
    row->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    row->setContentSize({500, 120});
    row->setPosition({300, 420});
    row->setInnerContainerSize({100.f * 60, 120});
    std::vector<std::shared_ptr<ui::Layout>> tiles;
    std::vector<std::shared_ptr<ui::Text>> labels;
    for (int i = 0; i < 60; ++i) {
        auto tile = panel(100.f * i + 5, 5, 90, 110, {static_cast<uint8_t>(i * 37 % 256), 80, 160});
        labels.push_back(text(std::to_string(i), 45, 55));
        tile->addChild(labels.back());
        row->addChild(tile);
        tiles.push_back(tile);
    }
    row->setInnerContainerPosition({-1000, 0});  // tiles 10 to 14 in view
    screen.scene->addChild(row, 3);
    ASSERT_EQ(compare.frames(1), "");
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a far tile moved into view", [&] { tiles[40]->setPosition(1210, 5); }},
        {"a tile in view moved out of it", [&] { tiles[11]->setPosition(4000, 5); }},
        {"a hidden far tile shown in view",
         [&] {
             tiles[30]->setVisible(false);
             tiles[30]->setPosition(1105, 5);
         }},
        {"then shown", [&] { tiles[30]->setVisible(true); }},
        {"a far tile's label moved into view", [&] { labels[50]->setPosition(-3700, 40); }},
        {"its text changed there", [&] { labels[50]->setString("远处"); }},
        {"a far tile grown into view",
         [&] {
             tiles[16]->setAnchorPoint({1, 0});
             tiles[16]->setContentSize({400, 110});
         }},
        {"a tile in view removed", [&] { tiles[12]->removeFromParent(); }},
        {"a tile added in view",
         [&] {
             row->addChild(panel(1310, 20, 60, 60, {250, 250, 0}));
         }},
        {"one put below the others", [&] { tiles[13]->setLocalZOrder(-1); }},
        {"the tiles scaled", [&] { row->getInnerContainer()->setScale(0.5f); }},
        {"scrolled while scaled",
         [&] {
             row->setInnerContainerPosition({-300, 0});
         }},
        {"every box measured again", [] { engine::Node::repaintAll(); }},
        {"scrolled after it",
         [&] {
             row->setInnerContainerPosition({-1900, 0});
         }},
    };
    for (const auto& [what, change] : steps) step(change, what);
}

TEST_F(DamageRepaintTest, ANewSceneIsDrawnWhole) {
    auto next = engine::Scene::create();
    next->addChild(panel(100, 100, 300, 200, {0, 200, 0}));
    director().pushScene(next);
    director().mainLoop(1.0 / 60);
    EXPECT_EQ(compare.frame(), "");
    ASSERT_EQ(compare.damage().lastDamage().size(), 1u);
    EXPECT_EQ(compare.drawnArea(), 1136L * 640);
    director().popScene();
    director().mainLoop(1.0 / 60);
    EXPECT_EQ(compare.frame(), "");
    step([&] { screen.clock->setString("9"); }, "after the scene came back");
}

}  // namespace
