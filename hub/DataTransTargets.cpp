// What the hub offers the layers below it, which cannot name the hub: the
// host-notice dispatcher's calls, the tip hook of the web clients and the
// builders the notices reach. Each call finds the running hub again when it
// is made, so nothing dangles once the App ends.
#include "bridge/ScreenShareHooks.h"
#include "bridge/updateSingleGame.h"
#include "core/App.h"
#include "core/NoticeTargets.h"
#include "core/TipSink.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransHooks.h"
#include "hub/DataTransWeb.h"

namespace hub {
namespace {

DataTrans* runningHub() {
    return core::App::exists() ? core::App::get().find<DataTrans>() : nullptr;
}

template <class Fn>
auto whenRunning(Fn fn) {
    return [fn](auto&&... args) {
        if (DataTrans* hub = runningHub()) fn(*hub, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

void offerHubTargets() {
    auto& calls = core::NoticeTargets::get().DataTrans;
    calls.onTip = whenRunning([](DataTrans& hub, const std::string& text, int mode,
                                 std::function<bool()> onOk, std::function<void()> onCancel) {
        hub.onTip(text, mode, std::move(onOk), std::move(onCancel));
    });
    calls.onTipToast =
        whenRunning([](DataTrans& hub, const std::string& text) { hub.onTipToast(text); });
    calls.hideLoadingView = whenRunning([](DataTrans& hub) { hub.hideLoadingView(); });
    calls.verifyID = [] {
        DataTrans* hub = runningHub();
        return hub && hub->verifyID();
    };
    calls.onLogin_change = whenRunning([](DataTrans& hub) { hub.onLogin_change(); });
    calls.Quit_To_Logon = whenRunning([](DataTrans& hub) { hub.Quit_To_Logon(); });
    calls.BackToLogonView = whenRunning([](DataTrans& hub) { hub.BackToLogonView(); });
    calls.appEnterBackOrForeGround = whenRunning(
        [](DataTrans& hub, bool background) { hub.appEnterBackOrForeGround(background); });
    calls.refreshFirstPay =
        whenRunning([](DataTrans& hub, int level) { hub.refreshFirstPay(level); });
    DataTransBuilders::offerNoticeTargets(calls);
    DataTransHooks::offerNoticeTargets(calls);
    DataTransWeb::offerNoticeTargets(calls);
    DataTransWeb::offerBridgeHooks();

    core::TipSink::get().onTip = whenRunning(
        [](DataTrans& hub, const std::string& text, int mode) { hub.onTip(text, mode); });

    // A captured screen goes out through the hub's WeChat share.
    bridge::ScreenShareHooks::get().ShareImageToWx =
        whenRunning([](DataTrans& hub, const std::string& path, int scene) {
            hub.ShareImageToWx(path, scene);
        });
}

// Leaving the hall drops the hall screen as the game-package delegate.
void offerUpdateDelegateReset(DataTrans& hub) {
    hub.platform().clearUpdateDelegate = [] {
        if (core::App::exists() && core::App::get().find<bridge::updateSingleGame>())
            bridge::updateSingleGame::getInstance().setDelegate(nullptr);
    };
}

}  // namespace hub
