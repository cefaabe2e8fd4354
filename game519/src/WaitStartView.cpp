/*
 * Runs the sign-up waiting view on top of a loaded layout. onCreate looks up the controls, swaps
 * two of them for digit atlases and wires the cancel button; show then fills the texts from the
 * current plan, and setProgress decodes server bytes into the counts and the bar. Controls missing
 * from the layout stay null, so the code that uses them checks first. Touches and press both end
 * in callback_, with a control name and an event number.
 */
#include "game519/src/WaitStartView.h"

#include "common/MatchViewKit.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "matchclient.pb.h"

namespace game519 {

using common::childOf;
using common::setText;

std::shared_ptr<WaitStartView> WaitStartView::create() {
    auto view = core::CXUiViewBase::create<WaitStartView>("");
    view->setName("WaitStartView");
    return view;
}

void WaitStartView::onCreate() {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet, kSheetTexture);
    I_TitleBg = childOf(I_Bg, "I_TitleBg");
    T_TitleCustom = childOf(I_TitleBg, "T_TitleCustom");
    T_Condition = childOf(I_Bg, "T_Condition");
    T_Prize = childOf(I_Bg, "T_Prize");
    LB_SignUpProgressBar = childOf<engine::ui::LoadingBar>(I_Bg, "LB_SignUpProgressBar");
    // The current count ends where the separator begins, the needed count
    // starts where it ends: the two read as one pair.
    AL_SignUpCurrent = digitsInPlaceOf("AL_SignUpCurrent", 1);
    AL_SignUpAll = digitsInPlaceOf("AL_SignUpAll", 0);
    B_Cancel = childOf<engine::ui::Widget>(I_Bg, "B_Cancel");
    if (B_Cancel) {
        // The handler reports the sender's name, so this renaming is what makes the callback
        // receive "quit". From here on a search for "B_Cancel" no longer finds the button.
        B_Cancel->setName("quit");
        if (auto button = std::dynamic_pointer_cast<engine::ui::Button>(B_Cancel))
            button->setPressedActionEnabled(true);
        // The view owns the button through its tree, so a strong handle in the listener would keep
        // both alive. shared_from_this needs an existing owner, which is why this happens here and
        // not in a constructor.
        std::weak_ptr<engine::Node> weak = shared_from_this();
        B_Cancel->addTouchEventListener(
            [weak](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
                auto self = std::static_pointer_cast<WaitStartView>(weak.lock());
                if (self && self->callback_ && sender)
                    self->callback_(sender->getName(), static_cast<int>(type));
            });
    }
    setVisible(false);
}

std::shared_ptr<engine::ui::TextAtlas> WaitStartView::digitsInPlaceOf(const std::string& name,
                                                                      float anchorX) {
    engine::NodePtr old = childOf(I_Bg, name);
    if (!old) return nullptr;
    auto digits = engine::ui::TextAtlas::create("0", kDigits, kDigitWidth, kDigitHeight, "0");
    digits->setAnchorPoint({anchorX, 0.5f});
    digits->setScale(kDigitScale);
    // The atlas takes over position, drawing order and name from the layout's control, so later
    // lookups by name find the digits. The local handle keeps the old node valid until its values
    // are copied and it is removed.
    digits->setPosition(old->getPosition());
    I_Bg->addChild(digits, old->getLocalZOrder(), name);
    I_Bg->removeChild(old);
    return digits;
}

void WaitStartView::setTitleType(int kind, int) {
    titleType_ = kind;
    // Just the custom kind changes anything on screen; other kinds are recorded and leave the
    // title's visibility alone. The second argument is ignored.
    if (kind == kCustomTitle && T_TitleCustom) T_TitleCustom->setVisible(true);
}

void WaitStartView::show(bool shown) {
    setVisible(shown);
    // Hiding skips the refresh, and each showing reads the plan summary anew.
    if (!shown) return;
    if (const auto summary = common::currentPlanSummary()) {
        setTitleType(kCustomTitle);
        setText(T_TitleCustom, summary->show_title());
        setText(T_Prize, summary->show_prize());
        setText(T_Condition, summary->show_start());
        return;
    }
    // Without a summary the prize text is cleared, while the title and condition texts keep what
    // they held.
    setTitleType(0);
    setText(T_Prize, "");
}

void WaitStartView::setProgress(const std::string& bytes) {
    // The raw bytes are kept even when they do not parse; in that case the counts and the bar stay
    // at their last good values.
    progress = bytes;
    bs::matchclient::FixedNumberPlanRsp rsp;
    if (!rsp.ParseFromString(bytes)) return;
    if (AL_SignUpCurrent) AL_SignUpCurrent->setString(std::to_string(rsp.signup_count()));
    if (AL_SignUpAll) AL_SignUpAll->setString(std::to_string(rsp.need_count()));
    // The bar holds at full past the count.
    if (LB_SignUpProgressBar)
        LB_SignUpProgressBar->setPercent(
            common::signUpPercent(rsp.signup_count(), rsp.need_count()));
}

// Takes the same way out as a real touch but passes the given name on unchecked, so a caller
// imitating the cancel button has to pass "quit".
void WaitStartView::press(const std::string& control) {
    // 2: the release of a touch.
    if (callback_) callback_(control, 2);
}

}  // namespace game519
