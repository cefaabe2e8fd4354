#include "game519/src/RuleView.h"

#include "core/customWidget.h"
#include "engine/Director.h"
#include "game519/src/TableDraw.h"

namespace game519 {
namespace {

constexpr float kWidth = 760;
constexpr float kHeight = 460;

const char* titleOf(int kind) {
    switch (kind) {
        case 0:
            return "红包赛规则";
        case 2:
            return "好友房规则";
        default:
            return "二人斗地主规则";
    }
}

constexpr const char* kRules =
    "1. 两人对局，每人17张牌，3张底牌归地主。\n"
    "2. 叫地主后可抢地主，每抢一次地主让牌数加一。\n"
    "3. 地主出完手牌获胜；农民剩余牌数不多于让牌数即获胜。\n"
    "4. 牌型：单张、对子、三张、顺子、连对、三带一、三带一对、四带二、飞机、炸弹、火箭。\n"
    "5. 炸弹与火箭翻倍，春天与反春翻倍。";

}  // namespace

std::shared_ptr<RuleView> RuleView::create(int kind) {
    auto view = std::make_shared<RuleView>(kind);
    view->build();
    return view;
}

void RuleView::build() {
    auto bg = draw::panel(kWidth, kHeight, 20, {250, 240, 220, 250});
    bg->setPosition(-kWidth / 2, -kHeight / 2);
    addChild(bg, 0, "Image_bg");
    auto title = draw::label(titleOf(kind_), 34, {150, 70, 20});
    title->setPosition(kWidth / 2, kHeight - 40);
    bg->addChild(title, 0, "title");
    auto text = draw::label(kRules, 24, {60, 40, 20});
    text->setDimensions(kWidth - 80, 0);
    text->setAnchorPoint({0, 1});
    text->setPosition(40, kHeight - 90);
    bg->addChild(text, 0, "rules");
    if (kind_ == 0) {
        auto extra = draw::label("红包赛按局结算红包奖励，详见赛事说明。", 22, {180, 40, 30});
        extra->setPosition(kWidth / 2, 40);
        bg->addChild(extra, 0, "extra");
    }
    auto close = draw::TableButton::create("btn_close", "关闭", {50, 120, 210}, {120, 50});
    close->setPosition(kWidth - 70, kHeight - 40);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    core::onCustomTouch(std::static_pointer_cast<engine::ui::Widget>(close),
                        [weak](engine::ui::Widget&) {
                            if (auto self = weak.lock()) self->removeFromParent();
                        });
    bg->addChild(close, 1, "btn_close");
}

}  // namespace game519
