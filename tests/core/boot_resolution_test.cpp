// The start configuration's design resolution: 1136 x 640 fitted to the
// frame's height, or to its width on frames of about 4:3.
#include <gtest/gtest.h>

#include "core/Boot.h"
#include "engine/Director.h"
#include "tests/support/CaseNames.h"

namespace {

struct FrameCase {
    float width, height;
    engine::ResolutionPolicy policy;
};

// GoogleTest finds this by argument-dependent lookup and prints, for instance, 1024x768 in a
// failure instead of the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class DesignResolution : public ::testing::TestWithParam<FrameCase> {
  protected:
    void TearDown() override { engine::Director::destroyInstance(); }
};

TEST_P(DesignResolution, FitsByTheFrameRatio) {
    const FrameCase& c = GetParam();
    // A new director for each case keeps the policy set by the case before from passing as this
    // one's result.
    engine::Director::destroyInstance();
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(c.width, c.height);
    core::Boot::applyDesignResolution(director);
    EXPECT_EQ(director.getDesignResolutionSize(), (engine::Size{1136, 640}));
    EXPECT_EQ(director.getResolutionPolicy(), c.policy) << c.width << "x" << c.height;
}

// The two middle cases pin the limit: 1340 / 1000 = 1.34 still fits by width, while 1341 / 1000 =
// 1.341 already fits by height. Comparing with a bare 4:3 would fail the second case.
INSTANTIATE_TEST_SUITE_P(
    Boot, DesignResolution,
    ::testing::Values(FrameCase{1024, 768, engine::ResolutionPolicy::FIXED_WIDTH},   // 1.33
                      FrameCase{1340, 1000, engine::ResolutionPolicy::FIXED_WIDTH},  // 1.34
                      FrameCase{1341, 1000, engine::ResolutionPolicy::FIXED_HEIGHT},
                      FrameCase{1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT}),  // 1.775
    testkit::IndexedName());

}  // namespace
