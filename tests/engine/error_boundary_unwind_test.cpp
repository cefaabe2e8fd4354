// A trace scope is no boundary: an error passes through it, and the boundary
// that catches the error reports the trace of the point it left from, with
// every scope it passed through, once.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ErrorBoundary.h"

namespace {

class UnwindTrace : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setErrorHandler([this](const std::string& message, const std::string& trace) {
            reports.push_back(message + "|" + trace);
        });
    }
    void TearDown() override { engine::setErrorHandler(nullptr); }

    std::vector<std::string> reports;
};

TEST_F(UnwindTrace, TheBoundaryReportsTheScopesTheErrorPassedThroughOnce) {
    EXPECT_FALSE(engine::guarded("boundary", [] {
        engine::TraceScope outer("delivery");
        engine::TraceScope inner("handler");
        throw std::runtime_error("failed");
    }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "failed|stack traceback:\n\thandler\n\tdelivery\n\tboundary");
    EXPECT_EQ(engine::currentTrace(), "stack traceback:");
}

// The trace of one error is not handed to the next: neither to the next
// boundary nor to an error raised after one was caught on its way.
TEST_F(UnwindTrace, AnotherErrorNamesOnlyItsOwnScopes) {
    engine::guarded("first", [] {
        engine::TraceScope scope("deep");
        throw std::runtime_error("one");
    });
    engine::guarded("second", [] { throw std::runtime_error("two"); });
    engine::guarded("third", [] {
        try {
            engine::TraceScope scope("caught on its way");
            throw std::runtime_error("handled");
        } catch (const std::runtime_error&) {
        }
        engine::TraceScope scope("later");
        throw std::runtime_error("three");
    });
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], "one|stack traceback:\n\tdeep\n\tfirst");
    EXPECT_EQ(reports[1], "two|stack traceback:\n\tsecond");
    EXPECT_EQ(reports[2], "three|stack traceback:\n\tlater\n\tthird");
}

}  // namespace
