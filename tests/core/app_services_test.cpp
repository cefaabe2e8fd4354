// The application's registry of services: a service that is being torn down
// is no longer found, so what its destruction sets off (a screen's exit that
// asks for its neighbours, say) cannot reach it half destroyed.
#include <gtest/gtest.h>

#include <vector>

#include "core/App.h"

namespace {

struct Seen {
    bool selfFound = true;
    bool earlierFound = false;
};

struct Earlier {};

struct Later {
    explicit Later(Seen& s) : seen(s) {}
    ~Later() {
        seen.selfFound = core::App::get().find<Later>() != nullptr;
        seen.earlierFound = core::App::get().find<Earlier>() != nullptr;
    }
    Seen& seen;
};

TEST(AppServicesTest, AServiceBeingDestroyedIsNotFoundWhileThoseMadeBeforeItAre) {
    Seen seen;
    {
        core::App app;
        app.lazy<Earlier>();
        app.add<Later>(std::make_unique<Later>(seen));
    }
    EXPECT_FALSE(seen.selfFound);
    EXPECT_TRUE(seen.earlierFound);
}

}  // namespace
