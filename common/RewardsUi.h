#pragma once
// Small things the reward dialogs share: children found by a path of names
// below a layout node, label texts and visibility by path, the hub's OK box
// and toast, the running scene and the hall screen, the platform and the
// clipboard.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"

namespace common {

class RewardsUi {
  public:
    // The node at a path of child names ("Image_bg/btn_close") below the
    // root; nullptr when a step is missing.
    static engine::NodePtr find(const engine::NodePtr& root, std::string_view path);
    template <class T>
    static std::shared_ptr<T> find(const engine::NodePtr& root, std::string_view path) {
        return std::dynamic_pointer_cast<T>(find(root, path));
    }
    static std::shared_ptr<engine::ui::Widget> widget(const engine::NodePtr& root,
                                                      std::string_view path) {
        return find<engine::ui::Widget>(root, path);
    }

    // The text of a label or text field; empty for anything else.
    static std::string textOf(const engine::NodePtr& node);
    static void setText(const engine::NodePtr& node, const std::string& text);
    static void setVisible(const engine::NodePtr& root, std::string_view path, bool visible);

    // The hub's message box with one OK button.
    static void tip(const std::string& text);
    static void toast(const std::string& text);

    static engine::ScenePtr runningScene();
    // The hall main screen, the hall controller's screen; nullptr outside the hall.
    static engine::NodePtr hallScreen();
    static bool onWindows();
    static bool onPhone();
    // Reports the click-event record of that name, as a button press does.
    static void report(const char* recordName);
    // The host's clipboard (Android and iOS; nothing elsewhere).
    static void copyToPasteBoard(const std::string& text);
};

}  // namespace common
