/*
 * Opens two promoter screens on the running scene. Both go through openOnScene, which reports in
 * `made` whether it created the screen, and only a new one is popped in. The share screen first
 * branches on the platform and on WeChat being installed.
 */
#include "promoter/PromoterOpeners.h"

#include "bridge/help.h"
#include "core/CXUiViewBase.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "hub/DataTrans.h"
#include "promoter/LayerTGShare.h"
#include "promoter/LayerTGUpgradeDetail.h"
#include "promoter/PromoterNeighbours.h"
#include "promoter/PromoterUi.h"

namespace promoter {

engine::NodePtr PromoterOpeners::openShare(const std::string& name,
                                           const std::string& noWeChatToast, bool show) {
    if (PromoterUi::onWindows()) {
        // A new placeholder on every tap, visible at once: the one an earlier
        // tap added has been hidden by its close button and stays so.
        const auto& placeholder = PromoterNeighbours::get().mjhall_activity_pc;
        auto scene = engine::Director::getInstance().getRunningScene();
        // Both are tested before the call: the factory may be empty, and without a scene there is
        // nowhere to add the panel.
        engine::NodePtr panel = placeholder && scene ? placeholder() : nullptr;
        if (!panel) return nullptr;
        panel->setName(name);
        scene->addChild(panel);
        return panel;
    }
    // Any answer other than 1 counts as not installed.
    if (bridge::help::getInstance().CheckIsWXAppInstalled().toNumber() != 1.0) {
        hub::DataTrans::getInstance().onTipToast(noWeChatToast);
        return nullptr;
    }
    bool made = false;
    auto screen = PromoterUi::openOnScene(
        name, [] { return core::CXUiViewBase::create<LayerTGShare>(); }, &made);
    // The cast relies on `made`: a node merely found under this name was not created here and
    // could be of another type.
    if (made && show) std::static_pointer_cast<LayerTGShare>(screen)->show();
    return screen;
}

engine::NodePtr PromoterOpeners::openUpgradeDetail(const std::string& name, bool show) {
    bool made = false;
    auto screen = PromoterUi::openOnScene(
        name, [] { return core::CXUiViewBase::create<LayerTGUpgradeDetail>(); }, &made);
    if (made && show) std::static_pointer_cast<LayerTGUpgradeDetail>(screen)->show();
    return screen;
}

}  // namespace promoter
