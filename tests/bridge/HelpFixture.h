#pragma once
// A fresh App on a FakeHost with a manual clock in UTC+8, a temporary
// writable folder with its own key-value store, a fresh Director, and the
// bridge created in that App.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/help.h"
#include "core/App.h"
#include "core/ManualClock.h"
#include "core/eventConfig.h"
#include "core/olvOtherConfig.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TempDir.h"

namespace bridgetest {

// An App-Store channel id and one that is none.
inline constexpr const char* kAppStoreChannel = "173-2";
inline constexpr const char* kOtherIosChannel = "999-1";

class HelpFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::resetEngine(dir_.str());
        hostScope_ = std::make_unique<host::Host>(fake_);
        app_ = std::make_unique<core::App>();
        auto clock = std::make_unique<core::ManualClock>(0, 8 * 3600);
        clock_ = clock.get();
        app_->add<core::Clock>(std::move(clock));
        // Boot loads the configuration modules before the bridge; they read
        // the host once, which is no call of the bridge's.
        core::olvOtherConfig::get();
        core::eventConfig::get();
        help_ = &bridge::help::getInstance();
        fake_.clear();
    }

    void TearDown() override {
        app_.reset();
        hostScope_.reset();
        testkit::resetEngine();
    }

    void onPlatform(const std::string& platform) { globals().platform = platform; }
    void onIosChannel(const char* channel) {
        onPlatform("IOS");
        globals().CHANNEL_IOS = channel;
    }

    core::Globals& globals() { return app_->globals(); }
    host::FakeHostScript& script() { return fake_.script(); }
    engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    bridge::help& help() { return *help_; }
    std::vector<host::BridgeCall> bridgeCalls() const { return fake_.bridgeCalls(); }
    // The one bridge call made; fails the test when there were others.
    host::BridgeCall onlyCall() const {
        auto calls = fake_.bridgeCalls();
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? host::BridgeCall{} : calls.back();
    }

    testkit::TempDir dir_;
    host::FakeHost fake_;
    std::unique_ptr<host::Host> hostScope_;
    std::unique_ptr<core::App> app_;
    core::ManualClock* clock_ = nullptr;
    bridge::help* help_ = nullptr;
};

}  // namespace bridgetest
