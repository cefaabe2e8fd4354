#pragma once
// Waits for what a test awaits: runs the main-thread queue (where web
// replies arrive) until the condition holds, within a generous limit that
// only a real fault reaches. The caller names what it waited for, so a
// failure says what never came.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/support/HttpWait.h"

namespace personaltest {

inline ::testing::AssertionResult waitFor(const std::function<bool()>& condition,
                                          const std::string& what) {
    return testkit::runUntil(condition, what);
}

}  // namespace personaltest
