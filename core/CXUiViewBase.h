#pragma once
// CXUiViewBase, the base class of nearly every screen and dialog: the screen
// base (layout by the class's own RESOURCE_FILENAME, bindings by its own
// RESOURCE_BINDING, backdrop, 1024 fit, drag detector; see UiViewBase.h)
// plus the four button text styles and the tab switch.
//
//     class MyDialog : public core::CXUiViewBase {
//       public:
//         const char* RESOURCE_FILENAME = "hall_new/my/my_dialog.csb";
//         void onCreate(int kind);
//     };
//     auto dialog = core::CXUiViewBase::create<MyDialog>("", 3);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/UiViewBase.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace core {

// A button text style: the label colour and its shadow colour.
struct ButtonTextStyle {
    engine::Color3B text;
    engine::Color3B shadow;
};

// One tab of a tab switch: its button, optionally its page container, the
// page class (made with no arguments on the tab's first selection) and the
// page once made.
struct TabEntry {
    std::shared_ptr<engine::ui::Widget> btn;
    engine::NodePtr node;
    std::function<engine::NodePtr()> create;
    engine::NodePtr createNode;
};

class CXUiViewBase : public UiViewBase {
  public:
    // "blue", "yellow", "green" and "gray".
    static const std::map<std::string, ButtonTextStyle> BTN_COLORS;

    // Colours the button's child "Text_1" in the disabled style when the
    // button is disabled, else in the normal style (text colour and a shadow
    // at (1, -1)). Nothing without a button, a "Text_1" or a known style.
    static void onTouchChangeColor(const std::shared_ptr<engine::ui::Widget>& button,
                                   const std::string& normalStyle = "blue",
                                   const std::string& disabledStyle = "yellow");
    // The tab switch: the tab whose button has the pressed button's name is
    // selected (button disabled, container shown, page made once); the others
    // are enabled and their containers hidden; then every tab is restyled.
    static void onTouchOneSeleted(const std::shared_ptr<engine::ui::Widget>& button,
                                  std::vector<TabEntry>& tabs);

  protected:
    CXUiViewBase() : UiViewBase("CXUiViewBase") {}
};

}  // namespace core
