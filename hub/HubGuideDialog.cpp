/*
 * Fills and runs the dialog that tells a player why a room or match is closed to them, or what
 * relief they received. onCreate stores the request, wires the buttons and lets fillContent choose
 * panel, text and button labels by the kind of guidance, and only then shows the panel. The labels
 * also steer the dialog: the button handlers compare them to decide what a tap does. A change of
 * funds closes the dialog, except for a relief report.
 */
#include "hub/HubGuideDialog.h"

#include <initializer_list>
#include <string>

#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/customWidget.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hub/DataTrans.h"

namespace hub {
namespace {

namespace GuideType = core::GuideType;

constexpr const char* kShortOfGold = "您还差%d金币进入该房间";
constexpr const char* kShortOfTickets = "您还差%d参赛门票就可以报名了";
constexpr const char* kTooRich = "您当前拥有的金币已达该房间上限\n推荐您可以进入更高级房进行游戏";
constexpr const char* kRelief = "您获得了一次救济金补助,为你补足\n了%d金币,保险箱内剩余%d金币";
constexpr const char* kShortWithSafeBox = "您当前拥有的金币不足,\n还差%d进入该房间";
constexpr const char* kFirstGiftLuck = "您看起来今天运气有点不好,买个首充礼包转转运吧";
constexpr const char* kNoTicketsForMatch = "您的参赛门票不足";
constexpr const char* kGreyButton = "commonModule/GuideDlg/GuideDlg_btn_huise.png";

// Each "%d" of the pattern takes the next number.
std::string format(std::string pattern, std::initializer_list<std::int64_t> numbers) {
    // The search goes on behind the inserted digits, so a number is never scanned again. Two
    // numbers 500 and 20 fill the two places of kRelief in that order; numbers without a place are
    // dropped, and a place without a number stays as "%d".
    size_t at = 0;
    for (std::int64_t n : numbers) {
        at = pattern.find("%d", at);
        if (at == std::string::npos) break;
        const std::string digits = std::to_string(n);
        pattern.replace(at, 2, digits);
        at += digits.size();
    }
    return pattern;
}

std::shared_ptr<engine::ui::Widget> widgetAt(const engine::NodePtr& root, const std::string& path) {
    return std::dynamic_pointer_cast<engine::ui::Widget>(core::childAtPath(root, path));
}

void setText(const engine::NodePtr& node, const std::string& text) {
    // A missing node or one that is no text is skipped, so callers need not check what childAtPath
    // found.
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(node)) label->setString(text);
}

void show(const engine::NodePtr& node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

std::shared_ptr<GuideDialog> GuideDialog::create(const GuideDialogInfo& info) {
    return core::CXUiViewBase::create<GuideDialog>("", info);
}

void GuideDialog::onCreate(const GuideDialogInfo& info) {
    // The request has to be stored before fillContent runs, because content() reads from it.
    // isGamePlay starts as true and fillContent clears it for some requests.
    info_ = info;
    nType = info.nType;
    entrance = info.entrance;
    isGamePlay = true;
    wireButtons();
    fillContent();
    core::global_show(nType == GuideType::NOMONEYTOFRISTGIFT ? guide_bg_gift : guide_bg);

    // Asleep while the dialog is off the running scene; gone with it.
    const engine::NodePtr self = shared_from_this();
    auto onFunds = [](engine::Node& node, engine::EventCustom&) {
        static_cast<GuideDialog&>(node).onFundsChanged();
    };
    core::registerListenerWithSceneGraph(self, onFunds, "Pay_Change_Success");
    core::registerListenerWithSceneGraph(self, onFunds, "Fund_Change");
}

void GuideDialog::wireButtons() {
    auto closes = [this](engine::ui::Widget&) { close(); };
    core::onCustomTouch(widgetAt(guide_bg, "Panel_Close"), closes);
    core::onCustomTouch(widgetAt(guide_bg_gift, "Panel_close"), closes);
    // Without a gift record to sell the gift panel's buy button only closes.
    core::onCustomTouch(widgetAt(guide_bg_gift, "Panel_btn/Image_btn_bg"), closes);
    core::onCustomTouch(widgetAt(guide_bg, "Panel_btn/Image_btn_bg"),
                        [this](engine::ui::Widget&) { onMainButton(); });
    core::onCustomTouch(widgetAt(guide_bg, "Panel_btn/Image_btn_bg_left"),
                        [this](engine::ui::Widget&) { onLeftButton(); });
}

std::optional<std::int64_t> GuideDialog::content(size_t position) const {
    // Positions count from 1, as in the request: content(1) is the first entry, the player's gold.
    // Position 0 and positions past the end give nothing.
    if (position == 0 || position > info_.sContent.size()) return std::nullopt;
    return info_.sContent[position - 1];  // a gap stays missing
}

void GuideDialog::fillContent() {
    const auto gold = content(1);
    const auto second = content(2);
    // The kinds that show a difference need both numbers. Without them they return early and leave
    // their texts and labels unset.
    const bool hasPair = gold && second;
    switch (nType) {
        case GuideType::NOMONEY:
            if (!hasPair) return;
            // One more than the plain difference: with 900 gold and a minimum of 1000 the text
            // says 101.
            setTipText(format(kShortOfGold, {*second - *gold + 1}));
            setMainLabel(kOk);
            // Which position holds the flag depends on the kind: the fifth here, the fourth for
            // RICHMONEY and NOMONEYTOFRISTGIFT.
            if (content(5) == 1) isGamePlay = false;
            break;
        case GuideType::NOTICK:
            if (!hasPair) return;
            // Tickets are counted without the extra one: 3 held and 5 needed give 2.
            setTipText(format(kShortOfTickets, {*second - *gold}));
            setMainLabel(kOk);
            showLeftButton(kTasks);
            break;
        case GuideType::RICHMONEY:
            // This kind swaps the usual button panel for a second one with its own buttons.
            show(core::childAtPath(guide_bg, "Panel_btn"), false);
            show(core::childAtPath(guide_bg, "Panel_btn_2"), true);
            showMiddleText(kTooRich);
            // No fitting room is known to the hub: the way up is greyed out.
            if (auto up = widgetAt(guide_bg, "Panel_btn_2/Image_btn_bg_right")) {
                up->setEnabled(false);
                if (auto picture = std::dynamic_pointer_cast<engine::ui::ImageView>(up))
                    picture->loadTexture(kGreyButton, engine::ui::TextureResType::PLIST);
            }
            if (content(4) == 1) isGamePlay = false;
            break;
        case GuideType::HELPMONEY:
            if (!gold) return;
            // Only the granted amount is required; a missing safe-box balance is shown as 0.
            showMiddleText(format(kRelief, {*gold, second.value_or(0)}));
            setMainLabel(kOk);
            break;
        case GuideType::NOMONEYTOSALF:
            if (!hasPair) return;
            showMiddleText(format(kShortWithSafeBox, {*second - *gold + 1}));
            // This label does more than name the button: onMainButton recognises it and opens the
            // gift dialog.
            setMainLabel(kFirstGift);
            break;
        case GuideType::NOMONEYTOFRISTGIFT:
            if (!hasPair) return;
            // The gift has a panel of its own, so the normal one is hidden. onCreate makes the
            // same choice when it shows the dialog.
            show(guide_bg, false);
            show(guide_bg_gift, true);
            // With the fourth entry set to 1 the text names the missing gold; otherwise it is the
            // general line about luck.
            shownText_ = content(4) == 1 ? format(kShortOfGold, {*second - *gold}) : kFirstGiftLuck;
            setText(core::childAtPath(guide_bg_gift, "Text_tip"), shownText_);
            setText(core::childAtPath(guide_bg_gift, "Panel_btn/Image_btn_bg/Text_btn"), kOk);
            if (content(4) == 1) isGamePlay = false;
            break;
        case GuideType::NTICKTOMATCH:
            setTipText(kNoTicketsForMatch);
            setMainLabel(kOk);
            showLeftButton(kTasks);
            break;
        default:
            break;
    }
}

void GuideDialog::setTipText(const std::string& text) {
    shownText_ = text;
    setText(core::childAtPath(guide_bg, "Text_tip"), text);
}

void GuideDialog::showMiddleText(const std::string& text) {
    // The middle text has its own container. The plain tip and the other content panel are hidden
    // so that they do not show together with it.
    shownText_ = text;
    setText(core::childAtPath(guide_bg, "Panel_Content_3/Text_tip"), text);
    show(core::childAtPath(guide_bg, "Panel_Content_4"), false);
    show(core::childAtPath(guide_bg, "Text_tip"), false);
    show(core::childAtPath(guide_bg, "Panel_Content_3"), true);
}

void GuideDialog::setMainLabel(const std::string& label) {
    setText(core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg/Text_btn"), label);
}

void GuideDialog::showLeftButton(const std::string& label) {
    // The button is made visible here, and its label decides whether onLeftButton reacts to it.
    show(core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg_left"), true);
    setText(core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg_left/Text_btn"), label);
}

void GuideDialog::onMainButton() {
    auto label = std::dynamic_pointer_cast<engine::ui::Text>(
        core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg/Text_btn"));
    // Only the gift label leads on to another dialog; with any other label the button just closes
    // this one.
    if (label && label->getString() == kFirstGift) {
        GuideDialogInfo gift;
        gift.nType = GuideType::NOMONEYTOFRISTGIFT;
        // Gaps become 0 so that the new dialog has both numbers and does not return early. There
        // is no fourth entry, so it shows the line about luck.
        gift.sContent = {content(1).value_or(0), content(2).value_or(0)};
        gift.entrance = entrance;
        DataTrans::getInstance().showGuideDialog(gift);
    }
    close();
}

void GuideDialog::onLeftButton() {
    auto label = std::dynamic_pointer_cast<engine::ui::Text>(
        core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg_left/Text_btn"));
    // With any label but kTasks the tap does nothing, and the dialog stays open.
    if (!label || label->getString() != kTasks) return;
    core::dispatchEventByName("Task_Show");
    close();
}

void GuideDialog::onFundsChanged() {
    // A relief report stays: the grant itself is what changed the funds.
    if (nType == GuideType::HELPMONEY) return;
    close();
}

void GuideDialog::close() {
    // Removal from the parent may drop the last reference to the dialog. This one keeps the object
    // alive until the method has returned.
    std::shared_ptr<Node> hold = shared_from_this();
    removeFromParent();
}

}  // namespace hub
