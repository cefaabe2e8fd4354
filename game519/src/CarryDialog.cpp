/*
 * Lets the player choose the amount to carry in, by slider or by typed digits, and sends it with
 * the ready action. The constructor works out the bounds _lowestCarry and cap_ from the match
 * configuration and the player's total, then build() lays out the controls. Slider and text field
 * both write curCarryCount, showAmount() copies it to the label and onOk() sends it. The room id,
 * owner flag and callback come through setters, so they must be set before OK is released.
 */
#include "game519/src/CarryDialog.h"

#include <algorithm>
#include <limits>

#include "core/UserInfo.h"
#include "core/Value.h"
#include "engine/Director.h"
#include "game519/src/GameLogic.h"
#include "game519/src/TableDraw.h"
#include "hub/DataTrans.h"

namespace game519 {
namespace {

constexpr float kW = 560, kH = 360;

// A number of the match configuration; nothing when absent or no number.
std::optional<std::int64_t> configNumber(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    const std::optional<double> n = core::Value(*value).toNumber();
    if (!n) return std::nullopt;
    // The cast cuts a fraction toward zero: 12.9 becomes 12.
    return static_cast<std::int64_t>(*n);
}

// The position that centres the panel when it is placed by its lower left corner: on an 1136 x 640
// window, (288, 140).
engine::Vec2 centre() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    return {win.width / 2 - kW / 2, win.height / 2 - kH / 2};
}

}  // namespace

std::shared_ptr<CarryDialog> CarryDialog::create(const std::optional<std::string>& sitDownMoney,
                                                 std::int64_t totalHealth) {
    return std::make_shared<CarryDialog>(sitDownMoney, totalHealth);
}

CarryDialog::CarryDialog(const std::optional<std::string>& sitDownMoney, std::int64_t totalHealth)
    : _totalHealth(totalHealth) {
    setName("CarryDialog");
    core::UserInfo& user = core::UserInfo::getInstance();
    const bool coins = GameLogic::getCurMatchMoneyType() == 0;
    const std::int64_t frozen = configNumber(user.getMatchConfigById(10021)).value_or(0);
    // An absent number counts as 0. A sit-down amount of 1000 with 200 frozen gives 1000 + 1 - 200
    // = 801.
    _lowestCarry = configNumber(sitDownMoney).value_or(0) + 1 - frozen;
    // The fallback limit depends on the currency, so coins must be known first.
    _canCarryMax =
        configNumber(user.getMatchConfigById(34)).value_or(coins ? kCoinCarryMax : kBeanCarryMax);
    _myJinBiJinDou = coins ? user.redBag_coin : user.redBag_diamond;
    cap_ = std::min(_totalHealth, _canCarryMax);
    curCarryCount = cap_;
    // build() reads _myJinBiJinDou and curCarryCount, so it comes after they are set.
    build(coins);
}

void CarryDialog::build(bool coins) {
    auto bg = draw::panel(kW, kH, 18, {60, 40, 30, 235});
    bg->setPosition(centre());
    I_Bg = bg;
    addChild(I_Bg, 0, "I_Bg");
    Text_2 = draw::label(coins ? "我的金币" : "我的金豆", 24, {230, 230, 230});
    Text_2->setPosition(kW / 2 - 80, kH - 50);
    I_Bg->addChild(Text_2, 0, "Text_2");
    // The currency's icon, from the sheets the table has loaded.
    auto iconBg = engine::Node::create();
    iconBg->setPosition(kW / 2 + 10, kH - 50);
    I_Bg->addChild(iconBg, 0, "I_JinDouBg");
    if (auto icon = draw::frame(coins ? "jinbi.png" : "hall_gold.png", 0.6f))
        iconBg->addChild(icon, 0, "I_JinDou");
    BFL_JinDou = draw::label(std::to_string(_myJinBiJinDou), 26, {255, 210, 60});
    BFL_JinDou->setPosition(kW / 2 + 80, kH - 50);
    I_Bg->addChild(BFL_JinDou, 0, "BFL_JinDou");

    auto carryBg = draw::panel(260, 56, 10, {20, 20, 20, 200});
    carryBg->setPosition(kW / 2 - 130, kH - 150);
    I_Bg->addChild(carryBg, 0, "I_CarryBg");
    AL_CarryCount = draw::label("", 30, {255, 230, 140});
    AL_CarryCount->setPosition(130, 28);
    carryBg->addChild(AL_CarryCount, 1, "AL_CarryCount");
    TF_Input = engine::ui::TextField::create();
    TF_Input->setContentSize({260, 56});
    // The listeners capture a plain this: the dialog holds the controls, so a shared_ptr stored in
    // them would keep both alive for good.
    TF_Input->addEventListener(
        [this](engine::ui::TextField* field, engine::ui::TextField::EventType type) {
            if (type == engine::ui::TextField::EventType::ATTACH_WITH_IME) onInputBegin();
            if (type == engine::ui::TextField::EventType::DETACH_WITH_IME)
                onInputDone(field->getString());
        });
    carryBg->addChild(TF_Input, 0, "TF_Input");

    // The slider has no pictures: a drawn track shows where it is.
    auto track = draw::panel(400, 12, 6, {200, 170, 90, 255});
    // 9 above the slider's own position, which centres the track of height 12 on the slider of
    // height 30.
    track->setPosition(kW / 2 - 200, kH - 211);
    I_Bg->addChild(track, 0, "track");
    S_Carry = engine::ui::Slider::create();
    S_Carry->setContentSize({400, 30});
    S_Carry->setPosition(kW / 2 - 200, kH - 220);
    S_Carry->addEventListener(
        [this](engine::ui::Slider* slider, engine::ui::Slider::EventType type) {
            if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED)
                onSliderPercent(slider->getPercent());
        });
    I_Bg->addChild(S_Carry, 0, "S_Carry");
    // Full scale matches curCarryCount, which starts at cap_.
    S_Carry->setPercent(100);

    auto ok = draw::TableButton::create("B_OK", "确定", {60, 150, 80});
    ok->setPosition(kW / 2, 56);
    // A press shrinks the button to 0.9; the release restores it and sends.
    ok->addTouchEventListener(
        [this](engine::ui::Widget* button, engine::ui::Widget::TouchEventType type) {
            using T = engine::ui::Widget::TouchEventType;
            if (type == T::BEGAN) button->setScale(kPressedScale);
            if (type == T::CANCELED) button->setScale(1);
            if (type != T::ENDED) return;
            button->setScale(1);
            onOk();
        });
    B_OK = ok;
    I_Bg->addChild(B_OK, 0, "B_OK");
    showAmount(curCarryCount);
}

void CarryDialog::showAmount(std::int64_t amount) {
    AL_CarryCount->setString(std::to_string(amount));
}

void CarryDialog::onSliderPercent(int percent) {
    // 0 gives _lowestCarry and 100 gives exactly cap_. With bounds 801 and 3000, 50 percent gives
    // 801 + 50 * 2199 / 100 = 1900, the fraction cut off.
    const int p = std::clamp(percent, 0, 100);
    // Wide arithmetic: the limits are the server's numbers.
    curCarryCount = _lowestCarry + static_cast<std::int64_t>(static_cast<__int128>(p) *
                                                             (cap_ - _lowestCarry) / 100);
    showAmount(curCarryCount);
}

void CarryDialog::onInputBegin() {
    // Only the label is blanked; curCarryCount stays, so a refused entry can bring it back.
    AL_CarryCount->setString("");
    const engine::Vec2 at = centre();
    // The panel stands 100 higher while the keyboard is open; onInputDone() puts it back.
    I_Bg->setPosition(at.x, at.y + 100);
}

std::optional<std::int64_t> CarryDialog::parseWholeAmount(const std::string& text) {
    // Eighteen digits stay below the 64-bit limit of about 9.2e18, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool CarryDialog::onInputDone(const std::string& typed) {
    // The text may be the field's own, which is emptied below.
    const std::string text = typed;
    I_Bg->setPosition(centre());
    TF_Input->setString("");
    const std::optional<std::int64_t> amount = parseWholeAmount(text);
    // A refused entry changes nothing but the label, which shows the earlier amount again.
    if (!amount || *amount < _lowestCarry || *amount > cap_) {
        showAmount(curCarryCount);
        return false;
    }
    curCarryCount = *amount;
    showAmount(curCarryCount);
    // With no room between the bounds the slider stays where it is.
    if (cap_ > _lowestCarry) {
        // The inverse of onSliderPercent(), rounded down: with bounds 801 and 3000, 1900 gives
        // 1099 * 100 / 2199 = 49.
        S_Carry->setPercent(static_cast<int>(static_cast<__int128>(curCarryCount - _lowestCarry) *
                                             100 / (cap_ - _lowestCarry)));
    }
    return true;
}

void CarryDialog::onOk() {
    // The amount and the ready action go out once; the dialog then closes.
    if (sent_) return;
    // Set before anything is sent, so a call arriving from within the callback returns at once.
    sent_ = true;
    // The callback or removeFromParent() may drop the last outside handle; this one keeps the
    // dialog alive to the end of the method.
    auto keep = shared_from_this();
    hub::DataTrans& hub = hub::DataTrans::getInstance();
    hub.send_SetHealthTakeReq(curCarryCount);
    // The amount goes out before the ready action, which is 3 for the owner and 11 for the others.
    hub.send_DuelAction(_isOwner ? 3 : 11, _roomID, 0);
    if (_callback) _callback(nullptr, 2);
    removeFromParent();
}

}  // namespace game519
