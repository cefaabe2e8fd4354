#pragma once
// The fixture of tests that run the client: a fresh core::App on a FakeHost,
// the engine's Director (virtual clock) and key-value store made fresh, a
// temporary writable folder with the search path of the boot chain, the
// main-thread queue emptied, and the log captured. boot() runs the boot
// chain on the client assembled as the desktop app assembles it; a test
// may change `factories` and `bootConfig` (or the host's script) first.
//
//     class LogonTest : public testkit::AppFixture {};
//     TEST_F(LogonTest, ...) {
//         script().channelDefs["test"] = "1";
//         ASSERT_TRUE(boot());
//         deliver(13, 2, loginRsp);
//         auto req = sent<bs::client::LoginReq>(0);
//         tap("LogonLayer/Panel/btn_login");
//         advance(0.5);
//     }
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Boot.h"
#include "core/ServiceFactories.h"
#include "engine/Geometry.h"
#include "engine/Log.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace testkit {

// The sender of a delivered message, when a test cares.
struct Sender {
    int appType = 0;
    int appId = 0;
};

class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the boot chain; true when it opened the logon scene.
    bool boot();

    core::App& app() { return *app_; }
    core::Globals& globals() { return app_->globals(); }
    host::FakeHost& host() { return host_; }
    host::FakeHostScript& script() { return host_.script(); }
    // The writable folder, ending in "/".
    std::string writablePath() const { return dir_.str(); }

    // One server message, wrapped in its envelope and handed to the host,
    // which delivers it through reveDataFromC on the main thread.
    void deliver(int kind, int sub, const google::protobuf::Message& message,
                 std::int64_t session = 0, Sender from = {});
    // The same with inner bytes as they are (also bytes that do not parse).
    void deliverBytes(int kind, int sub, const std::string& data, std::int64_t session = 0,
                      Sender from = {});
    // A whole envelope as it is.
    void deliverEnvelope(const std::string& envelope);
    // The envelope deliverBytes hands over, as bytes.
    static std::string envelopeBytes(int kind, int sub, const std::string& data,
                                     std::int64_t session = 0, Sender from = {});

    // What the client sent, in order.
    std::vector<host::MobileBase> sentRecords() const { return host_.sends(); }
    // The i-th send decoded as T; a missing send or bytes that are not a T
    // fail the test.
    template <class T>
    T sent(size_t i) const {
        T message;
        const auto records = sentRecords();
        if (i >= records.size()) {
            ADD_FAILURE() << "only " << records.size() << " sends, none at " << i;
        } else if (!message.ParseFromString(records[i].buff)) {
            ADD_FAILURE() << "send " << i << " is no " << message.GetTypeName();
        }
        return message;
    }

    // Runs the Director's main loop for `seconds` of virtual time in frames
    // of 1/60 s (a last, shorter frame takes the rest).
    void advance(double seconds);
    // Touches at the world centre of a widget of the running scene.
    bool tap(const std::string& namePath);
    bool drag(const std::string& namePath, const engine::Vec2& delta, int steps = 5);

    // Log lines written since SetUp (kept off stderr), from any thread.
    std::vector<std::string> logLines() const;
    // The messages of the script errors that reached the crash reporter.
    std::vector<std::string> errorMessages() const;

    // The services of the boot chain; filled with the factories of the
    // subsystems this test kit links, each may be replaced or cleared.
    core::ServiceFactories factories;
    core::BootConfig bootConfig;

  private:
    TempDir dir_;
    host::FakeHost host_;
    std::unique_ptr<host::Host> hostScope_;
    std::unique_ptr<core::App> app_;
    std::optional<LogCapture> log_;
};

}  // namespace testkit
