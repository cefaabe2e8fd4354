/*
 * Pumps the main-thread queue on the calling thread until a condition holds or the time limit
 * passes. Waiting for delivery takes two such rounds, first for the server's answered count and
 * then for the reply to a probe request, and both share one limit. A failure in either round also
 * lists the requests the server recorded.
 */
#include "tests/support/HttpWait.h"

#include <memory>

#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/MainThreadQueue.h"

namespace testkit {
namespace {

std::string describe(const LoopbackHttpServer& server) {
    const auto requests = server.requests();
    std::string text = std::to_string(requests.size()) + " arrived, " +
                       std::to_string(server.answered()) + " answered";
    for (const auto& r : requests) {
        text += "\n  " + r.method + " " + r.path;
        if (auto action = r.param("action")) text += "?action=" + *action;
    }
    return text;
}

}  // namespace

::testing::AssertionResult runUntil(const std::function<bool()>& done, const std::string& what,
                                    const std::function<void()>& step,
                                    std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto& queue = engine::MainThreadQueue::instance();
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return ::testing::AssertionFailure()
                   << "gave up after " << limit.count() << " ms waiting for " << what;
        // The short wait lets the condition, the deadline and the step be looked at again even
        // when no work arrives.
        queue.waitAndDrain(std::chrono::milliseconds(10));
        if (step) step();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult awaitDelivered(const LoopbackHttpServer& server, size_t n,
                                          const std::function<void()>& step,
                                          std::chrono::milliseconds limit) {
    const auto start = std::chrono::steady_clock::now();
    auto answered = runUntil([&] { return server.answered() >= n; },
                             std::to_string(n) + " answered requests", step, limit);
    if (!answered) return answered << " (" << describe(server) << ")";
    // The callback shares ownership of the flag, since a probe reply may still arrive after this
    // function has given up and returned.
    auto back = std::make_shared<bool>(false);
    engine::HttpRequest probe;
    probe.url = server.probeUrl();
    probe.onComplete = [back](const engine::HttpResponse&) { *back = true; };
    engine::HttpClient::getInstance().send(std::move(probe));
    // The second round gets what the first left: with 60000 ms allowed and 45000 spent, 15000
    // remain, and never less than zero.
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    auto delivered = runUntil(
        [&] { return *back; },
        "the client to hand over the replies of " + std::to_string(n) + " answered requests", step,
        limit > spent ? limit - spent : std::chrono::milliseconds(0));
    if (!delivered) return delivered << " (" << describe(server) << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult awaitAllDelivered(const LoopbackHttpServer& server,
                                             const std::function<void()>& step,
                                             std::chrono::milliseconds limit) {
    // The count is taken once, so requests that arrive during the wait do not raise the target.
    return awaitDelivered(server, server.requests().size(), step, limit);
}

}  // namespace testkit
