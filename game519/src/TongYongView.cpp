/*
 * Builds a centred panel with a caption, a text block and a close button, then fills the text from
 * the match detail held by core::UserInfo. The constructor leaves the text empty, so setPrizeText
 * has to be called after creation to show anything. The wording is made by the static prizeText,
 * which needs no view and can be used on a plan alone.
 */
#include "game519/src/TongYongView.h"

#include "core/UserInfo.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "game519/src/TableDraw.h"

namespace game519 {
namespace {
constexpr float kW = 520, kH = 400;
}  // namespace

std::shared_ptr<TongYongView> TongYongView::create() { return std::make_shared<TongYongView>(); }

TongYongView::TongYongView() {
    // The node's name differs from the class name, so a lookup by name has to use this string.
    setName("PrizeView");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto bg = draw::panel(kW, kH, 18, {50, 35, 80, 240});
    bg->setPosition(win.width / 2 - kW / 2, win.height / 2 - kH / 2);
    I_Bg = bg;
    addChild(I_Bg, 0, "I_Bg");
    auto caption = draw::label("奖励", 30, {255, 230, 140}, true);
    caption->setPosition(kW / 2, kH - 36);
    I_Bg->addChild(caption, 0, "caption");
    T_Prize = draw::label("", 24, {255, 255, 255});
    // Anchored at its top left corner, the text grows downwards from below the caption. The left
    // edge of 54 centres a kTextWidth block in the panel: (520 - 412) / 2 = 54.
    T_Prize->setAnchorPoint({0, 1});
    T_Prize->setPosition(54, kH - 80);
    I_Bg->addChild(T_Prize, 0, "T_Prize");
    auto close = draw::TableButton::create("B_Close", "关闭", {160, 70, 60}, {90, 48});
    close->setPosition(kW - 60, kH - 36);
    close->addClickEventListener([this](engine::ui::Widget*) {
        // Leaving the parent may drop the last owner of the view, and with it the button whose
        // handler is running. The local handle keeps both alive until the handler returns.
        auto keep = shared_from_this();
        removeFromParent();
    });
    B_Close = close;
    I_Bg->addChild(B_Close, 0, "B_Close");
}

std::string TongYongView::prizeText(const bs::hallclient::TitleMatchItem& plan) {
    std::string text;
    for (int i = 0; i < plan.plan_prizes_size(); ++i) {
        const auto& prize = plan.plan_prizes(i);
        if (i > 0) text += "\r\n";
        // Equal ends give one rank and rising ends give a range; a begin above the end matches
        // neither branch, so that line holds just the award.
        if (prize.rank_begein() == prize.rank_end()) {
            text += "第" + std::to_string(prize.rank_begein()) + "名:";
        } else if (prize.rank_begein() < prize.rank_end()) {
            text += "第" + std::to_string(prize.rank_begein()) + "名-第" +
                    std::to_string(prize.rank_end()) + "名:";
        }
        text += prize.other_award();
    }
    return text;
}

void TongYongView::setPrizeText() {
    const auto& detail = core::UserInfo::getInstance().getCurMatchDetail();
    if (!detail) return;
    // Both exits come before the label is touched, so a missing detail or one that yields no plan
    // keeps the earlier text.
    const auto plan = core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch());
    if (!plan) return;
    T_Prize->setString(prizeText(*plan));
    if (plan->plan_prizes_size() == 1) {
        // One long line wraps into 412-unit pieces.
        T_Prize->setDimensions(kTextWidth, 0);
    }
}

}  // namespace game519
