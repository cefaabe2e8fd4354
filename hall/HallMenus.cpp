#include "hall/HallMenus.h"

#include "engine/ActionTimeline.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"

namespace hall {
namespace {

// A menu's opening timeline, run on the menu and paused at its first frame;
// none without its layout.
std::shared_ptr<engine::ActionTimeline> menuTimeline(const engine::NodePtr& menu,
                                                     const std::string& file) {
    if (!menu) return nullptr;
    const std::string path = engine::LayoutLoader::layoutPathFor(file);
    if (!engine::FileUtils::getInstance().isFileExist(path)) return nullptr;
    auto timeline = engine::LayoutLoader::createTimeline(file);
    if (!timeline) return nullptr;
    menu->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    return timeline;
}

}  // namespace

void HallMenus::adoptMore(engine::NodePtr menu) {
    tanchukuang = std::move(menu);
    if (tanchukuang) tanchukuang->setVisible(false);
    tanchukuangTimeline_ = menuTimeline(tanchukuang, "hall_new/plaza/hall_new_tanchukuang2.csb");
}

void HallMenus::adoptFun(engine::NodePtr menu) {
    tangchukuang = std::move(menu);
    if (tangchukuang) tangchukuang->setVisible(false);
    tangchukuangTimeline_ = menuTimeline(tangchukuang, "hall_new/plaza/hall_new_tanchukuang.csb");
}

void HallMenus::showMenu(const engine::NodePtr& menu, bool open) {
    if (!menu) return;
    const bool more = menu == tanchukuang;
    (more ? bPopState : PopState) = open;
    const auto& timeline = more ? tanchukuangTimeline_ : tangchukuangTimeline_;
    // Opening plays the menu's timeline once from its start; closing puts it
    // back at its start, paused.
    if (open) {
        menu->setVisible(true);
        if (timeline) timeline->gotoFrameAndPlay(0, false);
    } else {
        if (timeline) timeline->gotoFrameAndPause(0);
        menu->setVisible(false);
    }
}

void HallMenus::touchBegan() {
    menuAtTouch_ = bPopState ? tanchukuang : PopState ? tangchukuang : engine::NodePtr();
    touchSeen_ = true;
}

void HallMenus::touchEnded() {
    // One menu closes per touch: the more-menu first.
    if (bPopState)
        showMenu(tanchukuang, false);
    else if (PopState)
        showMenu(tangchukuang, false);
}

void HallMenus::toggleMenu(const engine::NodePtr& menu) {
    // The touch that pressed the menu's button has closed it already when it
    // was open; it stays closed then.
    const bool wasOpen =
        touchSeen_ ? menuAtTouch_ == menu : (menu == tanchukuang ? bPopState : PopState);
    touchSeen_ = false;
    menuAtTouch_ = nullptr;
    showMenu(menu, !wasOpen);
}

}  // namespace hall
