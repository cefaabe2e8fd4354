/*
 * Builds a rule page from the layout chosen by kind and wires its close button to take the page
 * off its parent.
 */
#include "game519/src/RuleView.h"

#include "core/customWidget.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace game519 {

const char* RuleView::layoutOf(int kind) {
    switch (kind) {
        case 0:
            return "game_ddz/gamehongbao_rule.csb";
        case 2:
            return "game_ddz/gameerdou_pkrule.csb";
        default:
            return "game_ddz/gameerdou_rule.csb";
    }
}

std::shared_ptr<RuleView> RuleView::create(int kind) {
    auto view = std::make_shared<RuleView>(kind);
    // Building waits until the shared pointer exists, because build calls shared_from_this, which
    // throws inside a constructor.
    view->build();
    return view;
}

void RuleView::build() {
    // The rules are the layout's own texts.
    engine::NodePtr page = engine::LayoutLoader::createNode(layoutOf(kind_));
    addChild(page, 0, "page");
    engine::NodePtr bg = page->getChildByName("Image_bg");
    auto close = bg ? std::dynamic_pointer_cast<engine::ui::Widget>(bg->getChildByName("btn_close"))
                    : nullptr;
    if (!close) return;
    // The handler holds the page weakly: a strong pointer kept by the page's own button would form
    // a cycle and keep both alive.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    core::onCustomTouch(close, [weak](engine::ui::Widget&) {
        if (auto self = weak.lock()) self->removeFromParent();
    });
}

}  // namespace game519
