#pragma once
// Waits for what a test awaits: runs the main-thread queue (where web
// replies arrive) until the condition holds, within a generous limit that
// only a real fault reaches. The caller names what it waited for, so a
// failure says what never came.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/MainThreadQueue.h"

namespace personaltest {

inline ::testing::AssertionResult waitFor(const std::function<bool()>& condition,
                                          const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return ::testing::AssertionFailure() << "never came: " << what;
        engine::MainThreadQueue::instance().waitAndDrain(std::chrono::milliseconds(20));
    }
    return ::testing::AssertionSuccess();
}

}  // namespace personaltest
