#pragma once
// The matches' tests run the booted client on the fake host with the real
// hub and hall controller, in the hall scene, with a manual clock at a
// fixed instant (UTC+8). Dialogs open the way the hall opens them; server
// replies go through deliver() and sends are read back decoded. Tips and
// toasts are kept by a TipLog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ChargeItem.h"
#include "core/ManualClock.h"
#include "core/UserInfo.h"
#include "engine/Node.h"
#include "host/MobileBase.h"
#include "hub/TipLog.h"
#include "tests/support/app/AppFixture.h"

namespace match {

class MatchFixture : public testkit::AppFixture {
  protected:
    static constexpr int64_t kUserId = 8001;
    // 2023-11-14 22:13:20 UTC.
    static constexpr double kNowMs = 1700000000000.0;

    void SetUp() override;
    void TearDown() override;
    void bootToHall(const std::string& os = "android");

    core::UserInfo& user() { return core::UserInfo::getInstance(); }
    engine::NodePtr hall();
    engine::NodePtr scene();
    hub::TipLog& tips();

    // A charge record of a list: price, gold, then the labels.
    static common::ChargeItem record(const std::string& price, const std::string& gold,
                                     const std::string& itemType = "0");
    // Caches a plan's detail with its configuration items and fees.
    void cachePlan(int64_t planId, int appId, int planType,
                   std::vector<std::pair<int, std::string>> config,
                   std::vector<std::pair<int, int64_t>> fees = {});
    // Puts a plan on the browsed page.
    void listOnPage(int64_t page, int64_t planId, int appId, int planType);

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

    template <class T>
    std::vector<std::shared_ptr<T>> onScene() {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : scene()->getChildren())
            if (auto node = std::dynamic_pointer_cast<T>(child)) found.push_back(node);
        return found;
    }

    static void tapNode(const engine::NodePtr& node);
    static std::string textOf(const engine::NodePtr& node);
    void snap(const std::string& name);

    core::ManualClock* clock_ = nullptr;
    // Off for tests that install a clock of their own.
    bool installManualClock_ = true;
};

// A child by names of direct children joined by "/".
engine::NodePtr childAt(const engine::NodePtr& root, const std::string& path);

}  // namespace match
