#pragma once
// The hall main screen's two pop-up menus: the more-menu "tanchukuang" over
// the bottom bar's fold button and the fun menu "tangchukuang" over the left
// column's free-gold button, each with the opening timeline it ships with.
// A menu's own button toggles it; a touch anywhere on the hall closes the
// open one, the more-menu first. The screen feeds it its touches (it sees
// every touch before the widgets do) and its buttons' presses.
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {
class ActionTimeline;
}

namespace hall {

class HallMenus {
  public:
    // Takes the layout's menus, hidden; either may be missing.
    void adoptMore(engine::NodePtr menu);
    void adoptFun(engine::NodePtr menu);
    const engine::NodePtr& more() const { return tanchukuang; }
    const engine::NodePtr& fun() const { return tangchukuang; }

    // Opens or closes a menu; true opens.
    void showMenu(const engine::NodePtr& menu, bool open);
    // What the menu's button does.
    void toggleMenu(const engine::NodePtr& menu);
    // A touch on the hall began and ended.
    void touchBegan();
    void touchEnded();

    bool isMenuOpen() const { return bPopState; }
    bool isFunMenuOpen() const { return PopState; }

  private:
    engine::NodePtr tanchukuang;
    engine::NodePtr tangchukuang;
    // The menus' opening timelines, run on each menu; none when the layout
    // ships without them.
    std::shared_ptr<engine::ActionTimeline> tanchukuangTimeline_, tangchukuangTimeline_;
    bool bPopState = false;
    bool PopState = false;
    // The menu open when the current touch began.
    engine::NodePtr menuAtTouch_;
    bool touchSeen_ = false;
};

}  // namespace hall
