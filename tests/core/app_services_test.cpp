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

struct Counter {
    int value = 0;
};

// Lookups are remembered per type: a new App, an App inside another and a
// service added after a miss are each found as they are now.
TEST(AppServicesTest, LookupsFollowTheAppTheyAreAskedOf) {
    {
        core::App first;
        first.lazy<Counter>().value = 1;
        EXPECT_EQ(first.find<Counter>()->value, 1);
    }
    core::App second;
    EXPECT_EQ(second.find<Counter>(), nullptr);
    second.lazy<Counter>().value = 2;
    EXPECT_EQ(second.find<Counter>()->value, 2);
    {
        core::App inner;
        EXPECT_EQ(inner.find<Counter>(), nullptr);
        EXPECT_EQ(second.find<Counter>()->value, 2);
        inner.lazy<Counter>().value = 3;
        EXPECT_EQ(core::App::get().find<Counter>()->value, 3);
        EXPECT_EQ(second.find<Counter>()->value, 2);
    }
    EXPECT_EQ(core::App::get().find<Counter>()->value, 2);
}

}  // namespace
