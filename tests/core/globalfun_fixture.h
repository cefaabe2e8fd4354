/*
 * Gives tests an isolated engine, host and App whose time stands at noon on 1 May 2019, and a way
 * to capture log output. SetUp builds from the outside in, engine, host, App, then clock, and
 * TearDown takes them down in reverse. A derived fixture calls the base SetUp before its own work
 * and the base TearDown after it.
 */
#pragma once
// A fresh App on a FakeHost with a manual clock in UTC+8, a temporary
// writable folder and a fresh key-value store in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/ManualClock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TempDir.h"

namespace coretest {

// Collects the log lines written while it lives, and keeps them off stderr.
class LogCapture {
  public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
        engine::setLogToStderr(false);
    }
    ~LogCapture() {
        engine::setLogSink(previous_);
        engine::setLogToStderr(true);
    }
    // The installed sink holds this object's address, so a copy would leave the sink filling the
    // first object's lines and restore the previous sink twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;

  private:
    engine::LogSink previous_;
};

class CoreFixture : public ::testing::Test {
  protected:
    static constexpr int kChinaOffset = 8 * 3600;

    void SetUp() override {
        testkit::resetEngine(dir_.str());
        hostScope_ = std::make_unique<host::Host>(fake_);
        app_ = std::make_unique<core::App>();
        auto clock = std::make_unique<core::ManualClock>(0, kChinaOffset);
        // The pointer is taken before the move, which leaves the local owner empty. The App owns
        // the clock from then on, so clock_ is valid only until TearDown resets app_.
        clock_ = clock.get();
        app_->add<core::Clock>(std::move(clock));
        setLocalNow(2019, 5, 1, 12, 0, 0);
    }

    void TearDown() override {
        app_.reset();
        hostScope_.reset();
        testkit::resetEngine();
    }

    void setLocalNow(int y, int mo, int d, int h, int mi, int s) {
        clock_->setLocalNow(core::LocalTime{y, mo, d, h, mi, s});
    }
    // Reads the fields as UTC+8 time, with midnight as the default: localStamp(1970, 1, 1) gives
    // -28800.
    long long localStamp(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) const {
        return clock_->fromLocal(core::LocalTime{y, mo, d, h, mi, s});
    }

    core::Globals& globals() { return app_->globals(); }
    engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    host::FakeHostScript& script() { return fake_.script(); }

    testkit::TempDir dir_;
    host::FakeHost fake_;
    std::unique_ptr<host::Host> hostScope_;
    std::unique_ptr<core::App> app_;
    core::ManualClock* clock_ = nullptr;
};

}  // namespace coretest
