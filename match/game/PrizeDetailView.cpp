/*
 * Builds one text from the current match's prize entries and puts it in a single label found by
 * onCreate, which therefore has to run before setPrizeText.
 */
#include "match/game/PrizeDetailView.h"

#include "common/MatchViewKit.h"
#include "core/customWidget.h"
#include "engine/ui/Widget.h"

namespace match::game {

std::shared_ptr<PrizeDetailView> PrizeDetailView::create() {
    return core::CXUiViewBase::create<PrizeDetailView>("");
}

void PrizeDetailView::onCreate() {
    T_Prize = common::childOf(I_Bg, "T_Prize");
    if (T_Prize) T_Prize->setAnchorPoint({0, 1});
    std::weak_ptr<engine::Node> weak = shared_from_this();
    if (auto close = common::childOf<engine::ui::Widget>(I_Bg, "B_Close")) {
        core::onCustomTouch(close, [weak](engine::ui::Widget&) {
            // The weak pointer keeps the button's handler from owning the view that contains it.
            if (auto self = weak.lock()) self->removeFromParent();
        });
    }
}

std::string PrizeDetailView::prizeText(const bs::hallclient::TitleMatchItem& item) {
    std::string text;
    const int count = item.plan_prizes_size();
    for (int i = 0; i < count; ++i) {
        const auto& prize = item.plan_prizes(i);
        const auto first = std::to_string(prize.rank_begein());
        // Ranks 1 to 1 give "第1名:" and ranks 4 to 8 give "第4名-第8名:". If the begin is above the
        // end, the award stands without a rank label.
        if (prize.rank_begein() == prize.rank_end()) {
            text += "第" + first + "名:";
        } else if (prize.rank_begein() < prize.rank_end()) {
            text += "第" + first + "名-第" + std::to_string(prize.rank_end()) + "名:";
        }
        text += prize.other_award();
        // The separator goes only between entries, so a single entry has none and an empty plan
        // yields an empty string.
        if (i + 1 < count) text += "。\r\n";
    }
    return text;
}

void PrizeDetailView::setPrizeText() {
    const auto item = common::currentMatchItem();
    if (!item) return;
    common::setText(T_Prize, prizeText(*item));
}

}  // namespace match::game
