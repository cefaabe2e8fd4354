#pragma once
// The reward dialogs' tests run the booted client on the fake host with the
// real hub, the real hall controller and the least hall screen, in the hall
// scene. A dialog is added to the hall screen under its child name, as the
// hall opens it; server replies go through deliver() and reach the dialog
// through the hall controller; sends are read back decoded. Tips and toasts
// are kept by a TipLog, clipboard and analytics calls by the fake host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ManualClock.h"
#include "core/UserInfo.h"
#include "engine/Node.h"
#include "host/BridgeCall.h"
#include "host/MobileBase.h"
#include "hub/TipLog.h"
#include "tests/support/app/AppFixture.h"

namespace rewards {

class RewardsFixture : public testkit::AppFixture {
  protected:
    static constexpr int64_t kUserId = 8001;
    // 2023-11-14 22:13:20 UTC, 2023-11-15 06:13:20 local (UTC+8).
    static constexpr double kNowMs = 1700000000000.0;

    void SetUp() override;
    void TearDown() override;

    // Boots for `os` ("android", "windows", ...) and enters the hall.
    void bootToHall(const std::string& os = "android");

    core::UserInfo& user() { return core::UserInfo::getInstance(); }
    // The hall main screen (the hall controller's child "redBagHall").
    engine::NodePtr hall();
    engine::NodePtr scene();
    // Adds the dialog to the hall screen under `name` and lets it enter.
    void open(const engine::NodePtr& dialog, const std::string& name, int z = 101);

    hub::TipLog& tips();
    std::vector<std::string> tipTexts();
    std::vector<std::string> toasts() { return tips().toasts(); }

    std::vector<host::MobileBase> sentOf(int kind, int sub) const;
    template <class T>
    std::vector<T> sentMessages(int kind, int sub) const {
        std::vector<T> messages;
        for (const auto& record : sentOf(kind, sub)) {
            T message;
            EXPECT_TRUE(message.ParseFromString(record.buff));
            messages.push_back(message);
        }
        return messages;
    }
    void clearSends() { host().clear(); }
    std::vector<host::BridgeCall> bridgeCallsNamed(const std::string& method);

    // Taps the node at its world centre; a missing node fails the test.
    static void tapNode(const engine::NodePtr& node);
    static std::string textOf(const engine::NodePtr& node);
    // Writes the running scene to snapshots/<name>.png; fails when nothing was drawn.
    void snap(const std::string& name);

    core::ManualClock* clock_ = nullptr;
};

}  // namespace rewards
