#pragma once
// The hub's dialog tests: the client booted on the fake Android host as the
// desktop app assembles it (the tip presenter is the tip dialog), with the
// shipped layouts and pictures read through the file search path. The logon
// scene is running when a test starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TipLayer.h"
#include "engine/Director.h"
#include "hub/DataTrans.h"
#include "tests/core/uiview_fixture.h"
#include "tests/hub/web_fixture.h"
#include "tests/support/app/AppFixture.h"

namespace hub {

constexpr double kFrame = 1.0 / 60;

class DialogsFixture : public testkit::AppFixture {
  protected:
    void SetUp() override {
        testkit::AppFixture::SetUp();
        uiviewtest::useSearchPath();
        // The logon screen only waits, so its own start-up requests and
        // toasts stay out of these dialogs' way.
        const auto assembled = factories.DataTrans;
        factories.DataTrans = [assembled](core::App& app) {
            core::HubEntry* entry = assembled(app);
            static_cast<DataTrans*>(entry)->setLogonLayerFactory(
                [] { return std::make_shared<QuietLogon>(); });
            return entry;
        };
        script().settings["phone_web_host"] = "phone-web.invalid";
        bootConfig.os = "android";
        ASSERT_TRUE(boot());
        // These tests read the hub's own guidance dialog, not the one an
        // assembled subsystem may offer.
        DataTrans::getInstance().setGuideDialogFactory({});
        advance(kFrame);
    }
    void TearDown() override {
        testkit::AppFixture::TearDown();
        uiviewtest::stopUsingSearchPath();
    }

    DataTrans& hub() { return DataTrans::getInstance(); }
    static engine::ScenePtr scene() { return engine::Director::getInstance().getRunningScene(); }
    // The open tip box of the running scene, or nullptr.
    static std::shared_ptr<core::TipDlg> box() {
        return scene()->getChildByName<core::TipDlg>("tipDlg");
    }
};

}  // namespace hub
