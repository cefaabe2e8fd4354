#pragma once
// The promoter centre against a loopback promoter API: the booted client on
// the fake host (desktop unless a test picks another platform), a logged-on
// user, the test root pointed at the loopback server, and a tip presenter
// that records every tip and toast. The server decodes each body (Base64,
// JSON), checks its sign with its own computation and answers per action.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hub/TipPresenter.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/app/AppFixture.h"

namespace promotertest {

inline constexpr const char* kSecret = "9F86D081884C7D659A2FEAA0C55AD015";
inline constexpr long long kUser = 70001;
inline constexpr long long kGameId = 880123;
inline constexpr const char* kNick = "推广达人";
inline constexpr const char* kDevice = "mac-00-11";
inline constexpr const char* kVersion = "3.2.1";

struct Tip {
    std::string text;
    int mode = 0;
};

// Keeps every tip and toast of the hub.
class RecordingTips : public hub::TipPresenter {
  public:
    bool onTip(hub::TipRequest request) override {
        tips.push_back({request.text, request.mode});
        return true;
    }
    void onTipToast(const std::string& text) override { toasts.push_back(text); }
    std::vector<Tip> tips;
    std::vector<std::string> toasts;
};

// One request as the promoter API read it.
struct Seen {
    std::string path;
    std::string action;
    nlohmann::json fields;  // the decoded body
    bool signOk = false;
};

class PromoterFixture : public testkit::AppFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Boots to the logon scene (a running scene for the overlays) with the
    // user logged on. Platform "windows", "android" or "iphone".
    void start(const std::string& os = "windows", bool tarn = false);

    // The API answers `action` with code and data (bodies in turn; the last stays).
    void answer(const std::string& action, const nlohmann::json& data,
                const std::string& code = "50000", const std::string& msg = "");
    void answerRaw(const std::string& action, testkit::HttpReply reply);
    std::vector<Seen> seen() const;
    std::vector<Seen> seen(const std::string& action) const;
    size_t requestCount() const;

    // Runs the main loop, a frame per round, until the predicate holds.
    ::testing::AssertionResult runUntil(const std::function<bool()>& done,
                                        const std::string& what = "the awaited outcome");
    // Runs until `n` requests in all have been answered and their replies
    // handled on the main thread, then runs a frame.
    ::testing::AssertionResult settle(size_t n);
    // Loading overlays on the running scene.
    static size_t overlays();

    RecordingTips& tips() { return *tips_; }
    std::vector<std::string> tipTexts() const;

  private:
    RecordingTips* tips_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
    std::map<std::string, testkit::HttpReply> replies_;

  public:
    // Last, so that it is destroyed first: its handler thread writes the
    // members above until it is joined.
    testkit::LoopbackHttpServer server;
};

// The promoter API's own sign check.
std::string expectedSign(const nlohmann::json& fields);

// A reply body: {"code": code, "msg": msg, "data": data}.
std::string replyBody(const nlohmann::json& data, const std::string& code = "50000",
                      const std::string& msg = "");

}  // namespace promotertest
