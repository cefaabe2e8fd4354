#pragma once
// Waits of tests that run the client against a loopback server. Each wait
// ends on the event the test awaits, never on "some main-thread work ran"
// or on a sleep, and has a limit that only a fault reaches (a loaded
// machine running the sanitizers stays far below it). A wait that gives up
// says what it waited for and what it saw, so callers write
//
//     ASSERT_TRUE(testkit::awaitDelivered(server, 2));
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "tests/support/LoopbackHttpServer.h"

namespace testkit {

inline constexpr std::chrono::seconds kWaitLimit{60};

// Runs main-thread work (and `step` after each round, for fixtures that
// need frames meanwhile) until `done` holds. The failure names `what`.
::testing::AssertionResult runUntil(const std::function<bool()>& done, const std::string& what,
                                    const std::function<void()>& step = {},
                                    std::chrono::milliseconds limit = kWaitLimit);

// Runs main-thread work until the server has answered `n` requests in all
// (requests that reply handlers send included) and every one of those
// answers has reached its callback on the main thread: a probe request is
// sent once they are written, and the HTTP client hands the probe's reply
// to the main thread only after the replies it had already received.
::testing::AssertionResult awaitDelivered(const LoopbackHttpServer& server, size_t n,
                                          const std::function<void()>& step = {},
                                          std::chrono::milliseconds limit = kWaitLimit);

// The same for every request that has reached the server so far.
::testing::AssertionResult awaitAllDelivered(const LoopbackHttpServer& server,
                                             const std::function<void()>& step = {},
                                             std::chrono::milliseconds limit = kWaitLimit);

}  // namespace testkit
