/*
 * Builds the tab table, wires the tab buttons and routes both taps and code through selectTab,
 * which hands the chosen button to the shared tab switch. Each table entry pairs a button and its
 * container node with a function that makes the content. Entering the scene also requests the
 * promoter configuration, and closing tells the opener before the frame is removed.
 */
#include "promoter/LayerTGMain.h"

#include "bridge/help.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/LayerTGGift.h"
#include "promoter/LayerTGMyReward.h"
#include "promoter/LayerTGRank.h"
#include "promoter/LayerTGWelfare.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

struct Tab {
    const char* button;
    const char* node;
    const char* record;  // nullptr: none
    std::function<engine::NodePtr()> create;
};

template <class T>
engine::NodePtr make() {
    return core::CXUiViewBase::create<T>();
}

// A missing key counts as off, as does any value that does not convert to exactly 1.
bool rankEnabled() {
    const auto& config = core::UserInfo::getInstance().appConfig;
    auto it = config.find("spreader_rank");
    return it != config.end() && core::Value(it->second).toNumber() == 1.0;
}

}  // namespace

void LayerTGMain::onCreate() {
    if (!_frameBg) return;
    const auto& records = core::eventConfig::get();
    core::onCustomTouch(
        PromoterUi::find<engine::ui::Widget>(_frameBg, "btnClose"),
        [this](engine::ui::Widget&) { close(); }, true, records.record("global_EventId_tgy_close"));
    // The order matters: the first entry is built at once below, and the rank tab is looked up at
    // index 2.
    const Tab tabs[] = {
        {"btnMyReward", "layerTGMyReward", "global_EventId_tgy_wdjl", make<LayerTGMyReward>},
        {"btnInviteReward", "layerTGGift", "global_EventId_tgy_yq", make<LayerTGGift>},
        {"btnRank", "layerTGRank", nullptr, make<LayerTGRank>},
        {"btnWelfare", "layerWelfare", "global_EventId_tgy_tgfl", make<LayerTGWelfare>},
    };
    // An entry is added even when its button is not found, so the indexes stay fixed; later code
    // tests btn for null.
    for (const Tab& tab : tabs) {
        auto button = PromoterUi::find<engine::ui::Widget>(_frameBg, tab.button);
        m_tableBtns.push_back({button, PromoterUi::find(_frameBg, tab.node), tab.create, nullptr});
        core::onCustomTouch(
            button,
            [this, name = std::string(tab.button)](engine::ui::Widget&) { selectTab(name); }, true,
            tab.record ? records.record(tab.record) : nullptr);
    }
    // The first tab's content comes with the frame.
    auto& first = m_tableBtns.front();
    if (first.node) {
        first.createNode = first.create();
        first.node->addChild(first.createNode);
    }
    if (!rankEnabled())
        if (auto rank = m_tableBtns[2].btn) rank->setVisible(false);
    // Comes last because it searches the finished table and respects the rank button's visibility.
    selectTab("btnMyReward");
}

// An unknown name matches no entry and changes nothing.
void LayerTGMain::selectTab(const std::string& buttonName) {
    for (const auto& tab : m_tableBtns)
        if (tab.btn && tab.btn->getName() == buttonName) {
            // A hidden tab cannot be reached.
            if (!tab.btn->isVisible()) return;
            core::CXUiViewBase::onTouchOneSeleted(tab.btn, m_tableBtns);
            return;
        }
}

void LayerTGMain::onEnter() {
    CXUiViewBase::onEnter();
    DataSpreaderMgr::getInstance().sendGetSpreaderConfigReq();
}

void LayerTGMain::show() {
    setVisible(true);
    core::global_show(_frameBg);
    core::setEventPage("LayerTGMain");
}

void LayerTGMain::close() {
    // The callback may drop the last outside reference to this frame; the local one keeps it alive
    // through the removal below.
    auto keep = shared_from_this();
    if (_callback) _callback();
    removeFromParent();
    bridge::help::getInstance().pageDisappearWithName(core::eventConfig::get().g_pagename);
}

}  // namespace promoter
