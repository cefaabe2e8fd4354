// The trace of the entry points now running, as an error report shows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ErrorBoundary.h"

namespace {

TEST(TraceScopeTest, NamesTheRunningScopesInnermostFirstAndForgetsThoseThatEnded) {
    EXPECT_EQ(engine::currentTrace(), "stack traceback:");
    {
        engine::TraceScope outer("message");
        {
            engine::TraceScope inner("timer");
            EXPECT_EQ(engine::currentTrace(), "stack traceback:\n\ttimer\n\tmessage");
        }
        EXPECT_EQ(engine::currentTrace(), "stack traceback:\n\tmessage");
    }
    EXPECT_EQ(engine::currentTrace(), "stack traceback:");
}

// Scopes nested past what the trace names are still counted: leaving them
// gives back the trace of the scopes around them.
TEST(TraceScopeTest, ScopesNestedVeryDeepUnwindToTheTraceAroundThem) {
    engine::TraceScope outer("message");
    {
        std::vector<std::unique_ptr<engine::TraceScope>> deep;
        for (int i = 0; i < 100; ++i) deep.push_back(std::make_unique<engine::TraceScope>("deep"));
        const std::string trace = engine::currentTrace();
        EXPECT_EQ(trace.rfind("\n\tmessage"), trace.size() - std::string("\n\tmessage").size());
        while (!deep.empty()) deep.pop_back();
    }
    EXPECT_EQ(engine::currentTrace(), "stack traceback:\n\tmessage");
}

}  // namespace
