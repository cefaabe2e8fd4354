/*
 * Collects the application, checks it on submit and sends it through DataSpreaderMgr. Four boxes
 * are typed in and read back from their fields when the button is pressed; the place comes from
 * LayerCitySelector through setCityString and lives in place_, while field 3 only displays it. The
 * reply returns to onApplyCallFunc, which either closes the form or leaves it open for another
 * try. Both callbacks hold the form weakly, since it can be closed first.
 */
#include "promoter/LayerTGApplyUpgrade.h"

#include <algorithm>
#include <cctype>

#include "core/GlobalFunText.h"
#include "core/GlobalFunView.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "hub/DataTrans.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/LayerCitySelector.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

using nlohmann::json;

void toast(const std::string& text) { hub::DataTrans::getInstance().onTipToast(text); }

// The empty text needs its own test, as all_of is true for an empty range.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void LayerTGApplyUpgrade::onCreate() {
    if (!_frameBg) return;
    core::global_show(_frameBg);
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_frameBg, "btnClose"),
                        [this](engine::ui::Widget&) { removeFromParent(); });
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_frameBg, "btnSubmit"),
                        [this](engine::ui::Widget&) { onPressSubmitBtn(); });
    // The place takes no typing: its box opens the picker.
    if (auto place = field(3)) place->setTouchEnabled(false);
    PromoterUi::onTouch(
        PromoterUi::find<engine::ui::Widget>(_frameBg, "editBoxBg3"), [this] { onTouchCity(); },
        false);
    for (int n : {1, 2, 4, 5})
        if (auto f = field(n)) {
            f->setCursorEnabled(true);
            f->addEventListener(
                [this](engine::ui::TextField* sender, engine::ui::TextField::EventType type) {
                    if (sender) onFieldEvent(*sender, type);
                });
        }
}

std::shared_ptr<engine::ui::TextField> LayerTGApplyUpgrade::field(int n) const {
    return PromoterUi::find<engine::ui::TextField>(_frameBg,
                                                   "editBoxBg" + std::to_string(n) + "/textField");
}

void LayerTGApplyUpgrade::onFieldEvent(engine::ui::TextField& sender,
                                       engine::ui::TextField::EventType type) {
    using Type = engine::ui::TextField::EventType;
    // A long entry runs under the cursor: it is hidden past 14 characters.
    if (type == Type::INSERT_TEXT || type == Type::DELETE_BACKWARD)
        sender.setCursorEnabled(sender.getStringLength() <= kCursorLongest);
    if (PromoterUi::onWindows() || !_frameBg) return;
    // The on-screen keyboard covers the lower half: the frame moves up while a field has it.
    if (type == Type::ATTACH_WITH_IME && !lifted_) {
        lifted_ = true;
        _frameBg->setPositionY(_frameBg->getPositionY() + kKeyboardLift);
    } else if (type == Type::DETACH_WITH_IME && lifted_) {
        lifted_ = false;
        _frameBg->setPositionY(_frameBg->getPositionY() - kKeyboardLift);
    }
}

void LayerTGApplyUpgrade::onTouchCity() {
    // The fixed child name doubles as the "already open" mark, so a second touch does not stack
    // another picker.
    if (getChildByName(kPickerName)) return;
    engine::NodeWeak weak = weak_from_this();
    auto picker = core::CXUiViewBase::create<LayerCitySelector>(
        "", LayerCitySelector::Callback([weak](const std::optional<json>& regions) {
            if (auto self = weak.lock())
                static_cast<LayerTGApplyUpgrade&>(*self).setCityString(regions);
        }));
    picker->setName(kPickerName);
    addChild(picker);
}

// Cancel, or an answer with fewer than two regions, leaves an earlier place as it was. Only a pair
// in which a name is missing clears both place_ and the field, so that the text on show and the
// stored regions stay in step.
void LayerTGApplyUpgrade::setCityString(const std::optional<json>& regions) {
    if (!regions) return;
    if (!regions->is_array() || regions->size() < 2) return toast(kBadPlace);
    const json& province = (*regions)[0];
    const json& city = (*regions)[1];
    if (PromoterUi::has(province, "name") && PromoterUi::has(city, "name")) {
        place_ = *regions;
        PromoterUi::setText(field(3),
                            PromoterUi::field(province, "name") + PromoterUi::field(city, "name"));
        return;
    }
    place_ = json();
    PromoterUi::setText(field(3), "");
    toast(kBadPlace);
}

bool LayerTGApplyUpgrade::isPhoneNumber(std::string_view phone) {
    return phone.size() == 11 && allDigits(phone);
}

bool LayerTGApplyUpgrade::isCorrectCardId(std::string_view id) {
    // The length test must come first: it makes the cut at 17 and the read of id[17] valid.
    // Seventeen digits and "x" pass; an "X" anywhere but at the end fails.
    if (id.size() != 18 || !allDigits(id.substr(0, 17))) return false;
    const char last = id[17];
    return (last >= '0' && last <= '9') || last == 'X' || last == 'x';
}

std::string LayerTGApplyUpgrade::trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The checks run from the first box to the last, and the first failure shows its toast and sends
// nothing. The phone is taken as typed, so a space around it makes it too long; name, card number
// and WeChat id are trimmed first.
void LayerTGApplyUpgrade::onPressSubmitBtn() {
    const auto text = [this](int n) { return PromoterUi::textOf(field(n)); };
    const std::string phone = text(1);
    if (!isPhoneNumber(phone)) return toast(kBadPhone);
    const std::string name = trim(text(2));
    if (name.empty()) return toast(kNoName);
    // place_ is null until the picker has delivered a pair, so this also covers a form where the
    // place was not touched.
    if (!place_.is_array() || place_.size() < 2) return toast(kNoPlace);
    std::string idCard = trim(text(4));
    if (!isCorrectCardId(idCard)) return toast(kBadIdCard);
    const std::string wechat = trim(text(5));
    if (core::isChinese(wechat)) return toast(kBadWeChat);
    // A closing "x" is sent as "X", and a digit stays as it is. back() is valid because the check
    // above requires 18 characters; the cast matters because toupper is undefined for negative
    // values.
    idCard.back() = static_cast<char>(std::toupper(static_cast<unsigned char>(idCard.back())));

    // The region ids keep the JSON type they had in the region list; a region without an id sends
    // an empty text.
    const json fields = {{"realName", name},
                         {"phone", phone},
                         {"proId", place_[0].value("id", json(""))},
                         {"cityId", place_[1].value("id", json(""))},
                         {"wechat", wechat},
                         {"idCard", idCard}};
    engine::NodeWeak weak = weak_from_this();
    DataSpreaderMgr::getInstance().sendUpgradeSpreaderReq(
        fields, [weak](bool ok, const json& reply) {
            if (auto self = weak.lock())
                static_cast<LayerTGApplyUpgrade&>(*self).onApplyCallFunc(ok, reply);
        });
}

void LayerTGApplyUpgrade::onApplyCallFunc(bool success, const json& reply) {
    // The client refreshes the promoter record after a successful application.
    if (!success) return;
    // status is optional, and an empty one equals none of the numbers below, so a reply without a
    // readable applyStatus leaves the form open and shows nothing from here.
    const auto status = core::Value(PromoterUi::field(reply, "applyStatus")).toInteger();
    if (status == 0) {
        hub::DataTrans::getInstance().onTip(kSubmitted, 1);
        removeFromParent();
    } else if (status == 1) {
        toast(kAlreadySenior);
        removeFromParent();
    } else if (status == 2 && PromoterUi::has(reply, "refusal")) {
        // A refusal shows its reason and keeps the form, with all entries, so the user can correct
        // and submit again.
        hub::DataTrans::getInstance().onTip(PromoterUi::field(reply, "refusal"), 1);
    }
}

}  // namespace promoter
