#pragma once
// The phone web-API client against a loopback server: a fresh App on a
// FakeHost playing the desktop host, whose getDesStr enciphers with real
// DES (ECB, Base64 text) under the host's own key, the signing and body
// keys as host settings, the tips and the log recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/TipSink.h"
#include "core/WebApiReply.h"
#include "engine/Crypto.h"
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

namespace webapitest {

inline constexpr const char* kSigningKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kBodyKey = "Bk7Qx2Lm";
inline constexpr const char* kDesktopDesKey = "Dsk8Host";

struct Tip {
    std::string text;
    int mode = 0;
};

// The desktop host's cipher as the fake plays it, and its inverse for the server.
inline std::string desCipher(const std::string& key, const std::string& plain) {
    auto cipher = engine::crypto::desEncrypt(engine::crypto::BlockMode::Ecb, key, "", plain);
    return cipher ? engine::crypto::base64Encode(*cipher) : std::string();
}
inline std::optional<std::string> desPlain(const std::string& key, const std::string& text) {
    auto bytes = engine::crypto::base64Decode(text);
    if (!bytes) return std::nullopt;
    return engine::crypto::desDecrypt(engine::crypto::BlockMode::Ecb, key, "", *bytes);
}

// Percent-decoding as a form server does it ("+" stays "+").
inline std::string percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            if (auto byte = engine::crypto::hexDecode(text.substr(i + 1, 2))) {
                out += *byte;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// "a=1&b=2" as pairs in order, values as they stand on the wire.
inline std::vector<std::pair<std::string, std::string>> splitQuery(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        size_t eq = pair.find('=');
        if (!pair.empty())
            pairs.emplace_back(pair.substr(0, eq),
                               eq == std::string::npos ? "" : pair.substr(eq + 1));
        start = end + 1;
    }
    return pairs;
}

class WebApiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::resetEngine(dir_.str());
        hostScope_ = std::make_unique<host::Host>(fake_);
        app_ = std::make_unique<core::App>();
        app_->globals().platform = "windows";
        script().settings["phone_api_sign_key"] = kSigningKey;
        script().settings["phone_api_body_key"] = kBodyKey;
        script().desStr = [](const std::string& text) -> std::optional<std::string> {
            return desCipher(kDesktopDesKey, text);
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

    std::string root() const { return server.url("/do.aspx?"); }
    host::FakeHostScript& script() { return fake_.script(); }
    core::Globals& globals() { return app_->globals(); }

    // Runs main-thread work until the reply count reaches n.
    bool waitForReplies(size_t n) {
        return engine::MainThreadQueue::instance().drainUntil([&] { return replies.size() >= n; },
                                                              testkit::kWaitLimit);
    }
    // Runs main-thread work until the one request in flight has been
    // completed (its completion is the first task the HTTP client queues).
    bool waitForCompletion() {
        auto deadline = std::chrono::steady_clock::now() + testkit::kWaitLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (engine::MainThreadQueue::instance().waitAndDrain(std::chrono::milliseconds(50)) > 0)
                return true;
        }
        return false;
    }
    // A callback that keeps every reply it gets.
    std::function<void(const core::WebApiReply&)> keep() {
        return [this](const core::WebApiReply& reply) { replies.push_back(reply); };
    }
    std::vector<std::string> logs() const { return log_.lines(); }
    bool logged(const std::string& text) const { return log_.contains(text); }

    testkit::LoopbackHttpServer server;
    std::vector<core::WebApiReply> replies;
    std::vector<Tip> tips;

  private:
    testkit::TempDir dir_;
    host::FakeHost fake_;
    std::unique_ptr<host::Host> hostScope_;
    std::unique_ptr<core::App> app_;
    testkit::LogCapture log_;
};

}  // namespace webapitest
