// The main road as the window draws it, only where it changed, against a
// whole repaint of every frame: in the client as app/ assembles it, logged
// in against the loopback world, the autoplay driver presses what a player
// presses from the hall through the rooms screen, one round at the table to
// its result, the rooms screen again and back to the hall.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/AutoplayDriver.h"
#include "engine/Director.h"
#include "tests/e2e/OpenerFixture.h"
#include "tests/support/RepaintCompare.h"

namespace {

using namespace std::chrono_literals;
using app::AutoplayDriver;

class RoadRepaintTest : public testkit::PlayingRoadFixture {};

TEST_F(RoadRepaintTest, EveryFrameFromTheHallThroughARoundAndBackEqualsAWholeRepaint) {
    ASSERT_NO_FATAL_FAILURE(enterHall(testkit::Profile::windows));
    testkit::RepaintCompare compare;
    AutoplayDriver driver(20s);
    std::string difference;
    int frame = 0;
    bool sawTable = false;
    const bool ended = pumpUntil(
        [&] {
            driver.afterFrame(engine::Director::getInstance());
            sawTable = sawTable || driver.step() == AutoplayDriver::Step::Table;
            difference = compare.frame();
            ++frame;
            return driver.finished() || !difference.empty();
        },
        180s);
    EXPECT_EQ(difference, "") << "frame " << frame << ", on the road's step "
                              << AutoplayDriver::stepName(driver.step());
    ASSERT_TRUE(ended) << "the road did not end; on the step "
                       << AutoplayDriver::stepName(driver.step());
    EXPECT_TRUE(driver.succeeded()) << driver.failure();
    EXPECT_TRUE(sawTable);
    EXPECT_TRUE(driver.roundEnded());
}

}  // namespace
