/*
 * Builds a keypad form that collects a room number digit by digit and sends it as a join request.
 * The digits live only in the slot labels, and _n_Cnt is both the number of filled slots and the
 * index of the next free one. Number, delete and clear keys must change labels and count together,
 * because submitting checks both.
 */
#include "game519/src/redBag_HaoYouJoinRoom.h"

#include "engine/Director.h"
#include "game519/src/TableDraw.h"
#include "hub/DataTrans.h"

namespace game519 {
namespace {
constexpr float kW = 560, kH = 560;
}  // namespace

std::shared_ptr<redBag_HaoYouJoinRoom> redBag_HaoYouJoinRoom::create() {
    return std::make_shared<redBag_HaoYouJoinRoom>();
}

redBag_HaoYouJoinRoom::redBag_HaoYouJoinRoom() {
    setName("redBag_HaoYouJoinRoom");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto bg = draw::panel(kW, kH, 18, {30, 40, 80, 240});
    bg->setPosition(win.width / 2 - kW / 2, win.height / 2 - kH / 2);
    Image_bg = bg;
    addChild(Image_bg, 0, "Image_bg");

    auto strip = engine::Node::create();
    // Centres the slots: with six of them, 70 apart, their middles run from 105 to 455 around the
    // form's middle at 280.
    strip->setPosition(kW / 2 - 3 * 70 + 35, kH - 90);
    Image_bg->addChild(strip, 0, "tp_jiarudi");
    for (int i = 0; i < kDigits; ++i) {
        auto line = draw::panel(56, 64, 8, {15, 20, 40, 255});
        line->setPosition(70.0f * static_cast<float>(i) - 28, -32);
        strip->addChild(line, 0, "Image_line" + std::to_string(i));
        slots[static_cast<size_t>(i)] = draw::label("", 36, {255, 230, 140});
        slots[static_cast<size_t>(i)]->setPosition(28, 32);
        line->addChild(slots[static_cast<size_t>(i)], 0, "Text_" + std::to_string(i));
    }

    auto pad = engine::Node::create();
    Image_bg->addChild(pad, 0, "Panel_1");
    // Keys 1-9 in three rows, then clear, 0, delete.
    const auto keyAt = [](int column, int row) {
        return std::pair<float, float>{kW / 2 + 150.0f * static_cast<float>(column - 1),
                                       kH - 180 - 75.0f * static_cast<float>(row)};
    };
    for (int d = 0; d <= 9; ++d) {
        // Key 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, the centre of the pad; 0 would not fit
        // the formula and is placed by hand.
        const auto [x, y] = d == 0 ? keyAt(1, 3) : keyAt((d - 1) % 3, (d - 1) / 3);
        auto key = draw::TableButton::create("btn_" + std::to_string(d), std::to_string(d),
                                             {70, 90, 140}, {130, 60});
        key->setTag(d);
        key->setPosition(x, y);
        key->addClickEventListener([this, d](engine::ui::Widget*) { onNumberClicked(d); });
        pad->addChild(key, 0, key->getName());
    }
    const auto [cx, cy] = keyAt(0, 3);
    auto clear = draw::TableButton::create("btn_qingkong", "清空", {160, 120, 60}, {130, 60});
    clear->setPosition(cx, cy);
    clear->addClickEventListener([this](engine::ui::Widget*) { onClearClicked(); });
    pad->addChild(clear, 0, "btn_qingkong");
    const auto [dx, dy] = keyAt(2, 3);
    auto del = draw::TableButton::create("btn_shanchu", "删除", {160, 120, 60}, {130, 60});
    del->setPosition(dx, dy);
    del->addClickEventListener([this](engine::ui::Widget*) { onDelClicked(); });
    pad->addChild(del, 0, "btn_shanchu");

    auto submit = draw::TableButton::create("btn_submit", "加入房间", {60, 150, 80});
    submit->setPosition(kW / 2, 40);
    submit->addClickEventListener([this](engine::ui::Widget*) { onSubmit(); });
    Image_bg->addChild(submit, 0, "btn_submit");
    auto close = draw::TableButton::create("btn_close", "关闭", {160, 70, 60}, {90, 48});
    close->setPosition(kW - 60, kH - 30);
    close->addClickEventListener([this](engine::ui::Widget*) { onClose(); });
    Image_bg->addChild(close, 0, "btn_close");
}

// Further digits are ignored once all slots are full, which also keeps the index inside the array.
void redBag_HaoYouJoinRoom::onNumberClicked(int digit) {
    if (digit < 0 || digit > 9 || _n_Cnt >= kDigits) return;
    slots[static_cast<size_t>(_n_Cnt)]->setString(std::to_string(digit));
    ++_n_Cnt;
}

void redBag_HaoYouJoinRoom::onDelClicked() {
    if (_n_Cnt <= 0) return;
    // The count points just past the last digit, so it is lowered first and then names the slot to
    // empty.
    --_n_Cnt;
    slots[static_cast<size_t>(_n_Cnt)]->setString("");
}

void redBag_HaoYouJoinRoom::onClearClicked() {
    for (const auto& slot : slots) slot->setString("");
    _n_Cnt = 0;
}

// Reads the slots from left to right; empty ones add nothing, so an unfinished number gives a
// shorter text.
std::string redBag_HaoYouJoinRoom::getRoomNumberText() const {
    std::string text;
    for (const auto& slot : slots) text += slot->getString();
    return text;
}

void redBag_HaoYouJoinRoom::onSubmit() {
    if (sent_) return;
    const std::string text = getRoomNumberText();
    // An incomplete number only brings up a tip. The form stays open and unsent, so the player can
    // finish the number and try again.
    if (_n_Cnt != kDigits || text.size() != kDigits) {
        hub::DataTrans::getInstance().onTip(kWrongNumber, 1);
        return;
    }
    sent_ = true;
    // Keeps the form alive through the callback and its removal from the parent, either of which
    // may release the last other owner.
    auto keep = shared_from_this();
    // Six digits always fit: the request carries the number, not the text.
    hub::DataTrans::getInstance().send_DuelAction(13, std::stoll(text), 1);
    if (callback_) callback_(nullptr, 2);
    removeFromParent();
}

void redBag_HaoYouJoinRoom::onClose() {
    // The close button's listener is still running while the form is removed, so the form is held
    // until the end.
    auto keep = shared_from_this();
    removeFromParent();
}

}  // namespace game519
