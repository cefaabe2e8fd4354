/*
 * Shows the current plan's title, prize and start condition while sign-ups are counted, and passes
 * touches on the cancel button to a callback. onCreate finds the nodes and leaves the view hidden;
 * show(true) fills the texts and reveals it. setProgress updates the counter and bar separately,
 * from a serialized message.
 */
#include "match/game/WaitStartView.h"

#include "common/MatchViewKit.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "matchclient.pb.h"

namespace match::game {

std::shared_ptr<WaitStartView> WaitStartView::create() {
    return core::CXUiViewBase::create<WaitStartView>("");
}

void WaitStartView::onCreate() {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet, kSheetTexture);
    I_TitleBg = common::childOf(I_Bg, "I_TitleBg");
    T_TitleCustom = common::childOf(I_TitleBg, "T_TitleCustom");
    T_Condition = common::childOf(I_Bg, "T_Condition");
    T_Prize = common::childOf(I_Bg, "T_Prize");
    I_LoadingBarBg = common::childOf(I_Bg, "I_LoadingBarBg");
    LB_SignUpProgressBar = common::childOf(I_Bg, "LB_SignUpProgressBar");
    TL_SignProgress = common::childOf(I_Bg, "TL_SignProgress");
    B_Cancel = common::childOf<engine::ui::Widget>(I_Bg, "B_Cancel");
    if (B_Cancel) {
        // The callback receives the widget itself, so it can recognise this button by the name set
        // here.
        B_Cancel->setName("quit");
        if (auto button = std::dynamic_pointer_cast<engine::ui::Button>(B_Cancel))
            button->setPressedActionEnabled(true);
        std::weak_ptr<engine::Node> weak = shared_from_this();
        // Every touch phase is forwarded, not just a finished tap, so the callback has to check
        // the type it is given. callback_ is read at touch time, which lets setCallBack run after
        // onCreate; with no callback set the touch is ignored.
        B_Cancel->addTouchEventListener(
            [weak](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
                auto self = std::static_pointer_cast<WaitStartView>(weak.lock());
                if (self && self->callback_ && sender)
                    self->callback_(*sender, static_cast<int>(type));
            });
    }
    setVisible(false);
}

// Holds one callback at a time: a new one replaces the last, and an empty one turns forwarding
// off.
void WaitStartView::setCallBack(TouchCallback callback) { callback_ = std::move(callback); }

void WaitStartView::setTitleType(int kind, int) {
    titleType_ = kind;
    if (kind == kCustomTitle && T_TitleCustom) T_TitleCustom->setVisible(true);
}

void WaitStartView::show(bool visible) {
    setVisible(visible);
    // Hiding leaves the texts alone; they are read afresh from the current plan each time the view
    // is shown.
    if (!visible) return;
    if (const auto summary = common::currentPlanSummary()) {
        setTitleType(kCustomTitle);
        common::setText(T_TitleCustom, summary->show_title());
        common::setText(T_Prize, summary->show_prize());
        common::setText(T_Condition, summary->show_start());
        return;
    }
    // Without a current plan the title kind is reset to 0 and the prize text is cleared.
    setTitleType(0);
    common::setText(T_Prize, "");
}

void WaitStartView::setProgress(const std::string& bytes) {
    bs::matchclient::FixedNumberPlanRsp progress;
    // Bytes that do not parse leave the last counter and bar in place.
    if (!progress.ParseFromString(bytes)) return;
    // With 3 signed up and 8 needed the label reads "3/8"; the bar's percentage is worked out from
    // the same two counts, so the two agree.
    common::setText(TL_SignProgress, std::to_string(progress.signup_count()) + "/" +
                                         std::to_string(progress.need_count()));
    if (auto bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(LB_SignUpProgressBar))
        bar->setPercent(common::signUpPercent(progress.signup_count(), progress.need_count()));
}

}  // namespace match::game
