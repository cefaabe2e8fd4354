#pragma once
// The promoter screens against the loopback promoter API: the promoter
// fixture with a logged-in promoter, a way to open a screen on the running
// scene, and readers of the labels the screens fill.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/PromoterUi.h"
#include "tests/promoter/PromoterFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace promotertest {

class PromoterScreenFixture : public PromoterFixture {
  protected:
    promoter::DataSpreaderMgr& mgr() { return promoter::DataSpreaderMgr::getInstance(); }
    static engine::ScenePtr scene() { return engine::Director::getInstance().getRunningScene(); }

    // Logs in with a promoter record; the record's fields are given whole.
    bool loggedIn(const nlohmann::json& record) {
        answer("olvanelogin", {{"userId", "p-1"}, {"userPwd", "pw-hash"}});
        answer("getspreaderinfo", record);
        bool ok = false;
        const size_t before = requestCount();
        mgr().sendLoginSpreaderSystemReq(
            [&ok](bool success, const nlohmann::json&) { ok = success; });
        if (!settle(before + 2)) {
            ADD_FAILURE() << "the promoter login was not answered";
            return false;
        }
        return ok;
    }
    bool configured(const nlohmann::json& config) {
        answer("getconfig", config);
        const size_t before = requestCount();
        mgr().sendGetSpreaderConfigReq();
        if (!settle(before + 1)) {
            ADD_FAILURE() << "the configuration was not answered";
            return false;
        }
        return mgr().getSpreaderConfig().has_value();
    }

    // A screen made with no parameters, added to the running scene under the name.
    template <class T>
    std::shared_ptr<T> open(const std::string& name) {
        auto screen = core::CXUiViewBase::create<T>();
        screen->setName(name);
        scene()->addChild(screen);
        return screen;
    }

    static engine::NodePtr at(const std::string& path) { return testkit::findInRunningScene(path); }
    static std::string text(const std::string& path) {
        auto node = at(path);
        return node ? promoter::PromoterUi::textOf(node) : "<missing " + path + ">";
    }
    static bool shown(const std::string& path) {
        auto node = at(path);
        return node && node->isVisible();
    }
    static size_t namedOnScene(const std::string& name) {
        size_t n = 0;
        for (const auto& child : scene()->getChildren())
            if (child->getName() == name) ++n;
        return n;
    }
    // Bridge calls of a method, in order.
    std::vector<host::BridgeCall> calls(const std::string& method) {
        std::vector<host::BridgeCall> out;
        for (const auto& call : host().bridgeCalls())
            if (call.method == method) out.push_back(call);
        return out;
    }
    // A snapshot of the running scene that must come out as a picture.
    static void snap(const std::string& name) {
        const auto path = testkit::snapshot(*scene(), name);
        EXPECT_FALSE(path.empty()) << name;
        auto image = testkit::SnapshotImage::load(path);
        EXPECT_TRUE(image.valid() && image.hasDetail(0, 0, image.width(), image.height())) << name;
    }
};

}  // namespace promotertest
