#pragma once
// The user-centre client against a loopback "user centre": a fresh App on
// a FakeHost playing the desktop host, whose AES (ECB, Base64 text) is real,
// in test mode so that the requests go to the plain-HTTP test root, which
// points at the loopback server. The server unwraps every body the way the
// user centre does (trailer, key, cipher, Base64, JSON), checks the sign
// with its own computation and answers from replies set per path.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GlobalFunEvents.h"
#include "core/ManualClock.h"
#include "core/Random.h"
#include "core/TipSink.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/UserDefault.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "tests/support/EngineReset.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace ucetest {

inline constexpr const char* kSecret = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";
inline constexpr const char* kTrailer = "FEDCBA9876543210FEDCBA9876543210";
inline constexpr const char* kTestApp = "100047";
inline constexpr const char* kSealingKey = "0123456789abcdef0123456789ABCDEF";

// One request as the user centre unwrapped it.
struct Unwrapped {
    std::string path;
    std::string contentType;
    bool decoded = false;  // trailer, cipher and JSON all read
    int offset = -1;
    std::string appId;
    nlohmann::json params;
    bool signOk = false;
};

// A random source that always draws the same offset.
class FixedOffset : public core::Random {
  public:
    explicit FixedOffset(long long offset) : offset_(offset) {}
    long long between(long long, long long) override { return offset_; }
    void set(long long offset) { offset_ = offset; }

  private:
    long long offset_;
};

inline std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The user centre's own check: "appid=" + appId, the non-empty parameters
// but appId and sign in name order, "&appsecret=" + secret.
inline std::string expectedSign(const nlohmann::json& params) {
    std::string base = "appid=" + params.value("appId", std::string());
    for (const auto& [name, value] : params.items()) {
        if (name == "appId" || name == "sign") continue;
        std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        if (text.empty()) continue;
        base += "&" + name + "=" + text;
    }
    return engine::crypto::md5Hex(base + "&appsecret=" + kSecret);
}

inline Unwrapped unwrap(const testkit::RecordedRequest& r) {
    Unwrapped u;
    u.path = r.path;
    u.contentType = r.header("Content-Type").value_or("");
    auto body = nlohmann::json::parse(r.body, nullptr, false);
    if (!body.is_object() || !body["data"].is_string()) return u;
    const std::string data = body["data"];
    if (data.size() < 40) return u;
    const std::string trailer = data.substr(data.size() - 40);
    const std::string constant = kTrailer;
    if (trailer.substr(0, 6) != constant.substr(0, 6) ||
        trailer.substr(8, 15) != constant.substr(6, 15) ||
        trailer.substr(29) != constant.substr(21))
        return u;
    u.offset = std::stoi(trailer.substr(6, 2));
    u.appId = trailer.substr(23, 6);
    const std::string key = lower(kSecret).substr(static_cast<size_t>(u.offset), 16);
    auto cipher = engine::crypto::base64Decode(data.substr(0, data.size() - 40));
    if (!cipher) return u;
    auto base64 = engine::crypto::aesDecrypt(engine::crypto::BlockMode::Ecb, key, "", *cipher);
    if (!base64) return u;
    auto json = engine::crypto::base64Decode(*base64);
    if (!json) return u;
    u.params = nlohmann::json::parse(*json, nullptr, false);
    if (!u.params.is_object()) return u;
    u.decoded = true;
    u.signOk = u.params.value("sign", std::string()) == expectedSign(u.params);
    return u;
}

struct Tip {
    std::string text;
    int mode = 0;
};

class UceFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::resetEngine(dir_.str());
        engine::UserDefault::setSealingKey(kSealingKey);
        hostScope_ = std::make_unique<host::Host>(fake_);
        app_ = std::make_unique<core::App>();
        auto clock = std::make_unique<core::ManualClock>(0, 8 * 3600);
        clock_ = clock.get();
        app_->add<core::Clock>(std::move(clock));
        globals().platform = "windows";
        globals().TEST_MODE = "1";
        script().settings["user_centre_test_host"] = "127.0.0.1:" + std::to_string(server.port());
        script().settings[std::string("user_centre_secret_") + kTestApp] = kSecret;
        script().settings["user_centre_trailer"] = kTrailer;
        script().aesEncrypt = [](const std::string& text, const std::string& key) {
            auto cipher = engine::crypto::aesEncrypt(engine::crypto::BlockMode::Ecb, key, "", text);
            return cipher ? engine::crypto::base64Encode(*cipher) : std::string();
        };
        core::TipSink::get().onTip = [this](const std::string& text, int mode) {
            tips.push_back({text, mode});
        };
    }

    void TearDown() override {
        // Replies still in flight must not reach the App as it goes.
        engine::HttpClient::destroyInstance();
        engine::MainThreadQueue::instance().clear();
        app_.reset();
        hostScope_.reset();
        testkit::resetEngine();
    }

    core::Globals& globals() { return app_->globals(); }
    core::App& app() { return *app_; }
    host::FakeHostScript& script() { return fake_.script(); }
    host::FakeHost& fake() { return fake_; }
    engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    core::ManualClock& clock() { return *clock_; }
    // Every key offset drawn from now on is `offset`.
    FixedOffset& fixOffset(long long offset) {
        if (!fixed_)
            fixed_ = &static_cast<FixedOffset&>(
                app_->add<core::Random>(std::make_unique<FixedOffset>(offset)));
        fixed_->set(offset);
        return *fixed_;
    }

    // The user centre answers the path with these bodies in turn; the last
    // one stays. Status 200 unless given.
    void answer(const std::string& path, std::vector<std::string> bodies, int status = 200) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_[path] = std::deque<std::string>(bodies.begin(), bodies.end());
        }
        server.setHandler("/" + path, [this, path, status](const testkit::RecordedRequest& r) {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(unwrap(r));
            auto& queue = pending_[path];
            std::string body = queue.front();
            if (queue.size() > 1) queue.pop_front();
            return testkit::HttpReply(status, body, "application/json");
        });
    }
    std::vector<Unwrapped> seen() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }
    // Requests the client has sent so far (each logs its address at once).
    size_t sentCount() const {
        size_t n = 0;
        for (const auto& line : logs())
            if (line.rfind("UCE request ", 0) == 0) ++n;
        return n;
    }
    std::vector<std::string> logs() const { return log_.lines(); }
    bool logged(const std::string& text) const { return log_.contains(text); }

    ::testing::AssertionResult runUntil(const std::function<bool()>& done,
                                        const std::string& what = "the awaited outcome") {
        return testkit::runUntil(done, what);
    }
    // Runs main-thread work until every request sent so far, also those
    // sent by reply handlers, has been answered and its reply handled.
    ::testing::AssertionResult settle() {
        for (;;) {
            const size_t sent = sentCount();
            auto delivered = testkit::awaitDelivered(server, sent);
            if (!delivered || sentCount() == sent) return delivered;
        }
    }
    // The same for requests that log no address: until n have been
    // answered in all and their replies handled.
    ::testing::AssertionResult complete(size_t n) { return testkit::awaitDelivered(server, n); }

    // Keeps the JSON user data of every event of that name.
    std::shared_ptr<std::vector<nlohmann::json>> listen(const std::string& name) {
        auto events = std::make_shared<std::vector<nlohmann::json>>();
        core::registerCustomListener(name, [events](engine::EventCustom& event) {
            events->push_back(std::any_cast<nlohmann::json>(event.getUserData()));
        });
        return events;
    }

    std::vector<Tip> tips;

  private:
    FixedOffset* fixed_ = nullptr;
    testkit::TempDir dir_;
    host::FakeHost fake_;
    std::unique_ptr<host::Host> hostScope_;
    std::unique_ptr<core::App> app_;
    core::ManualClock* clock_ = nullptr;
    testkit::LogCapture log_;
    mutable std::mutex mutex_;
    std::map<std::string, std::deque<std::string>> pending_;
    std::vector<Unwrapped> seen_;

  public:
    // Last, so that it is destroyed first: its handler thread writes the
    // members above until it is joined.
    testkit::LoopbackHttpServer server;
};

}  // namespace ucetest
