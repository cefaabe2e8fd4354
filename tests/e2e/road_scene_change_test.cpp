// The main road frame by frame as the client's loop shows it: the main loop
// runs (and applies a scene change asked for since the last frame), the
// frame is drawn, then the player's press lands. Every frame shows a screen
// on the running scene; leaving the table and leaving the rooms screen,
// each frame is drawn too and is never of one colour: the old screen or the
// new one, nothing between. The road is played twice, so the screens
// opened again leave the same way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/AutoplayDriver.h"
#include "engine/Director.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "tests/e2e/OpenerFixture.h"

namespace {

using namespace std::chrono_literals;
using app::AutoplayDriver;

// A host view of the running scene that is shown and holds a shown screen.
bool showsAScreen(const engine::Director& director) {
    const engine::ScenePtr& scene = director.getRunningScene();
    if (!scene) return false;
    for (const auto& view : scene->getChildren()) {
        if (!view->isVisible()) continue;
        for (const auto& screen : view->getChildren())
            if (screen->isVisible()) return true;
    }
    return false;
}

// The frame as the window draws it has more than one colour.
bool drawsAPicture(engine::render::Canvas& canvas, const engine::Director& director) {
    canvas.clear({0, 0, 0, 255});
    engine::render::Renderer(canvas).drawDirector(director);
    const auto picture = canvas.capture();
    if (!picture) return false;
    const Uint32 first = *static_cast<const Uint32*>(picture->pixels);
    for (int y = 0; y < picture->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                            static_cast<ptrdiff_t>(y) * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
            if (row[x] != first) return true;
    }
    return false;
}

class RoadSceneChangeTest : public testkit::PlayingRoadFixture {};

TEST_F(RoadSceneChangeTest, LeavingTheTableAndTheRoomsShowsTheOldScreenOrTheNewOne) {
    ASSERT_NO_FATAL_FAILURE(enterHall(testkit::Profile::windows));
    auto canvas = engine::render::Canvas::offscreen(1136, 640);
    ASSERT_TRUE(canvas);
    AutoplayDriver driver(20s);
    driver.playRoads(2);
    engine::Director& director = engine::Director::getInstance();
    // Frames checked per leaving step, and the first frame that showed nothing.
    std::map<AutoplayDriver::Step, int> checked;
    std::string blank;
    int frame = 0;
    const bool ended = pumpUntil(
        [&] {
            ++frame;
            const AutoplayDriver::Step step = driver.step();
            // Drawn from the table's result to the hall's balance.
            const bool leaving = step == AutoplayDriver::Step::LeaveTable ||
                                 step == AutoplayDriver::Step::LeaveRooms ||
                                 step == AutoplayDriver::Step::Balance;
            if (leaving) ++checked[step];
            const bool screen = showsAScreen(director);
            const bool picture = !leaving || drawsAPicture(*canvas, director);
            if (!screen || !picture) {
                std::ostringstream out;
                out << "frame " << frame << " on the step " << AutoplayDriver::stepName(step)
                    << (screen ? "" : ": no shown screen on the running scene")
                    << (picture ? "" : ": a canvas of one colour");
                blank = out.str();
            }
            driver.afterFrame(director);
            return driver.finished() || !blank.empty();
        },
        180s);
    EXPECT_EQ(blank, "");
    ASSERT_TRUE(ended) << "the road did not end; on the step "
                       << AutoplayDriver::stepName(driver.step());
    EXPECT_TRUE(driver.succeeded()) << driver.failure();
    EXPECT_EQ(driver.roadsDone(), 2);
    // Each leaving step drew frames: the scene changes came under the check.
    EXPECT_GT(checked[AutoplayDriver::Step::LeaveTable], 0);
    EXPECT_GT(checked[AutoplayDriver::Step::LeaveRooms], 0);
    EXPECT_GT(checked[AutoplayDriver::Step::Balance], 0);
}

}  // namespace
