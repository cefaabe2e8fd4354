/*
 * Colours button captions from a table of named styles and switches between the pages of a tab
 * row. The style follows the button's enabled state, so the tab switch sets that state before it
 * restyles each tab. Nothing is remembered here: the state lives in the widgets and in the
 * caller's tab list.
 */
#include "core/CXUiViewBase.h"

#include "engine/Label.h"
#include "engine/ui/Text.h"

namespace core {
namespace {

// The shadow lies one unit right of and one below the text.
const engine::Size kShadowOffset{1, -1};

// The table's colours carry no alpha, so both are made opaque. A node that is neither a Text nor a
// Label is left as it is.
void applyStyle(engine::Node& label, const ButtonTextStyle& style) {
    const engine::Color4B text(style.text, 255);
    const engine::Color4B shadow(style.shadow, 255);
    if (auto* t = dynamic_cast<engine::ui::Text*>(&label)) {
        t->setTextColor(text);
        t->enableShadow(shadow, kShadowOffset);
    } else if (auto* l = dynamic_cast<engine::Label*>(&label)) {
        l->setTextColor(text);
        l->enableShadow(shadow, kShadowOffset);
    }
}

}  // namespace

const std::map<std::string, ButtonTextStyle> CXUiViewBase::BTN_COLORS{
    {"blue", {{49, 123, 191}, {0, 246, 255}}},
    {"yellow", {{173, 104, 1}, {255, 240, 147}}},
    {"green", {{1, 144, 20}, {201, 255, 113}}},
    {"gray", {{123, 123, 123}, {214, 214, 214}}},
};

void CXUiViewBase::onTouchChangeColor(const std::shared_ptr<engine::ui::Widget>& button,
                                      const std::string& normalStyle,
                                      const std::string& disabledStyle) {
    if (!button) return;
    auto style = BTN_COLORS.find(button->isEnabled() ? normalStyle : disabledStyle);
    if (style == BTN_COLORS.end()) return;
    if (engine::NodePtr label = button->getChildByName("Text_1")) applyStyle(*label, style->second);
}

// The loop does not stop at a match: tabs whose buttons share the name are all selected, and if no
// name matches, all buttons end enabled and all containers hidden.
void CXUiViewBase::onTouchOneSeleted(const std::shared_ptr<engine::ui::Widget>& button,
                                     std::vector<TabEntry>& tabs) {
    if (!button || tabs.empty()) return;
    for (TabEntry& tab : tabs) {
        if (!tab.btn) continue;
        // Tabs are matched by their button's name, not by the widget.
        if (tab.btn->getName() == button->getName()) {
            // A page is made only when there is a container to hold it. If create() returns null,
            // createNode stays empty and the next selection tries again.
            if (tab.create && tab.node && !tab.createNode) {
                tab.createNode = tab.create();
                if (tab.createNode) tab.node->addChild(tab.createNode);
            }
            tab.btn->setEnabled(false);
            if (tab.node) tab.node->setVisible(true);
        } else {
            tab.btn->setEnabled(true);
            if (tab.node) tab.node->setVisible(false);
        }
        onTouchChangeColor(tab.btn);
    }
}

}  // namespace core
