/*
 * Runs a message box whose text, buttons, fade and countdown are set separately. onCreate finds
 * the widgets inside Image_bg, and the setters and showTip then work on those that exist. A
 * countdown is a one-second scheduler timer that calls tick, which rewrites the text or, once past
 * zero, goes through onCancel. Cancel, expiry and an accepted OK end in close, which stops the
 * timer and takes the box out of its parent.
 */
#include "core/TipLayer.h"

#include <cmath>

#include "core/customWidget.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FontMetrics.h"

namespace core {
namespace {

// The suffix must contain "%d": its two characters are replaced by the number, and without them
// the replace would throw.
std::string withSeconds(const std::string& text, int seconds) {
    std::string suffix = TipDlg::kCountdownSuffix;
    suffix.replace(suffix.find("%d"), 2, std::to_string(seconds));
    return text + suffix;
}

}  // namespace

std::shared_ptr<TipDlg> TipDlg::create(const std::string& name) {
    return CXUiViewBase::create<TipDlg>(name);
}

void TipDlg::onCreate() {
    if (!Image_bg) return;
    btn_sure = Image_bg->getChildByName<engine::ui::Button>("btn_sure");
    btn_cancel = Image_bg->getChildByName<engine::ui::Button>("btn_cancel");
    Text_Info = Image_bg->getChildByName<engine::ui::Text>("Text_Info");
    // Kept because setBtnCount(1) moves the button and setBtnCount(2) has to bring it back.
    if (btn_sure) sureLayoutPosition_ = btn_sure->getPosition();
    onCustomTouch(btn_sure, [this](engine::ui::Widget&) { onSure(); });
    onCustomTouch(btn_cancel, [this](engine::ui::Widget&) { onCancel(); });
}

void TipDlg::setBtnCount(int n) {
    if (!btn_sure || !btn_cancel) return;
    switch (n) {
        case 1:
            btn_cancel->setVisible(false);
            btn_sure->setVisible(true);
            btn_sure->setPositionX(Image_bg->getContentSize().width / 2);
            break;
        case 2:
            // A reused box may have OK centred from an earlier one-button tip.
            btn_sure->setPosition(sureLayoutPosition_);
            btn_sure->setVisible(true);
            btn_cancel->setVisible(true);
            break;
        case 3:
            btn_sure->setVisible(false);
            btn_cancel->setVisible(false);
            break;
        default:
            break;
    }
}

void TipDlg::setFaceOutMode(bool on) {
    // A fade that was under way ends either way, and the box is opaque again:
    // a reused box must not stay half faded or be removed by an older fade.
    stopAllActions();
    setOpacity(255);
    if (!on) return;
    if (btn_sure) btn_sure->setVisible(false);
    if (btn_cancel) btn_cancel->setVisible(false);
    // The box goes after 0.8 + 0.7 = 1.5 s without passing through onCancel, so the cancel
    // callback does not run.
    runAction(engine::Sequence::create(engine::DelayTime::create(kFadeDelay),
                                       engine::FadeOut::create(kFadeSeconds),
                                       engine::RemoveSelf::create()));
}

void TipDlg::showTip(const Value& text, std::optional<int> seconds) {
    if (!Text_Info) return;
    if (!text.isText()) {
        Text_Info->setString(kNotText);
        return;
    }
    // A new text replaces an earlier countdown, which would otherwise write
    // its own text over it and close the box.
    stopCountdown();
    if (!seconds) {
        Text_Info->setString(text.text());
        fitText(text.text(), false);
        return;
    }
    countdownText_ = text.text();
    remaining_ = *seconds;
    showCountdownText();
    // The timer holds the box weakly, so a pending countdown does not keep a dropped box alive.
    std::weak_ptr<TipDlg> weak = std::static_pointer_cast<TipDlg>(shared_from_this());
    countdown_ = engine::Director::getInstance().getScheduler().schedule(
        [weak](float) {
            if (auto self = weak.lock()) self->tick();
        },
        1.0);
}

// Relies on showTip having set remaining_. Started with 2, the box shows 2 at once, then 1 and 0;
// the third tick reaches -1, puts back 0 and cancels.
void TipDlg::tick() {
    *remaining_ -= 1;
    if (*remaining_ < 0) {
        remaining_ = 0;
        onCancel();
        return;
    }
    showCountdownText();
}

void TipDlg::showCountdownText() {
    const std::string text = withSeconds(countdownText_, *remaining_);
    Text_Info->setString(text);
    fitText(text, true);
}

void TipDlg::fitText(const std::string& text, bool always) {
    if (!Image_bg) return;
    const float areaWidth = Image_bg->getContentSize().width * kTextAreaShare;
    if (areaWidth <= 0) return;
    const engine::Size line = engine::FontMetrics::instance().measureLine(
        text, Text_Info->getFontName(), Text_Info->getFontSize());
    // A box 500 wide gives a text area of 400; a text measuring 900 needs ceil(2.25) = 3 lines.
    // The countdown passes always, so its area is set again with each new text.
    const float lines = std::ceil(line.width / areaWidth);
    if (always || lines > 1) Text_Info->setTextAreaSize({areaWidth, line.height * lines});
}

void TipDlg::onSure() {
    // Keeps the box alive to the end of the method even if the callback or close drops the last
    // other reference.
    std::shared_ptr<Node> hold = shared_from_this();
    if (onOk_) {
        // The callback may replace itself (a new tip in the same box).
        auto onOk = onOk_;
        // On false the box stays open and a running countdown goes on.
        if (!onOk()) return;
    }
    close();
}

void TipDlg::onCancel() {
    std::shared_ptr<Node> hold = shared_from_this();
    // Stopped before the callback, which cannot keep the box open as the OK callback can: close
    // follows in any case.
    stopCountdown();
    if (onCancel_) {
        auto onCancel = onCancel_;
        onCancel();
    }
    close();
}

void TipDlg::close() {
    stopCountdown();
    removeFromParent();
}

void TipDlg::stopCountdown() {
    // The id is forgotten after unscheduling, so close and onExit may both call this.
    if (!countdown_) return;
    engine::Director::getInstance().getScheduler().unschedule(*countdown_);
    countdown_.reset();
}

void TipDlg::onExit() {
    stopCountdown();
    CXUiViewBase::onExit();
}

}  // namespace core
