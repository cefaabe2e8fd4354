#pragma once
// A fresh App with its user state, a running scene (the named events go
// through the Director's dispatcher) and a record of the red-dot events
// heard, in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "hallclient.pb.h"
#include "tests/core/globalfun_fixture.h"

namespace userinfotest {

class UserInfoFixture : public coretest::CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Director::destroyInstance();
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        engine::Director::getInstance().mainLoop(0);
        ui_ = &core::UserInfo::getInstance();
    }
    void TearDown() override {
        scene_.reset();
        engine::Director::destroyInstance();
        CoreFixture::TearDown();
    }

    // Records each of the four red-dot events; `probe` runs inside the
    // listener, so a test can see what the state held at that moment.
    void listenToRedPoints(std::function<void()> probe = {}) {
        for (const std::string& name : core::UserInfo::redPointEvents()) {
            core::registerCustomListener(name, [this, name, probe](engine::EventCustom&) {
                heard_.push_back(name);
                if (probe) probe();
            });
        }
    }

    // A match detail whose plan configuration holds these items, in order.
    static bs::hallclient::GetMatchDetailRsp detailWith(
        int64_t plan, const std::vector<std::pair<int, std::string>>& items, int planType = 0) {
        bs::hallclient::TitleMatchItem title;
        title.set_plan_id(plan);
        title.set_plan_type(planType);
        for (const auto& [id, value] : items) {
            auto* item = title.add_match_config();
            item->set_item_id(id);
            item->set_item_value(value);
        }
        bs::hallclient::GetMatchDetailRsp detail;
        detail.set_plan_id(plan);
        detail.set_detail_titlematch(title.SerializeAsString());
        return detail;
    }

    static core::PlanNode node(int64_t plan, int quickStart = 0) {
        core::PlanNode n;
        n.info.set_plan_id(plan);
        n.info.set_quick_start(quickStart);
        return n;
    }

    core::UserInfo& ui() { return *ui_; }

    engine::ScenePtr scene_;
    core::UserInfo* ui_ = nullptr;
    std::vector<std::string> heard_;
};

inline const std::vector<std::string> kFourEvents{"redBagHall", "redBagHall_room",
                                                  "mjhall_landScape", "redBagHall_NewPoint"};

}  // namespace userinfotest
