/*
 * Shows one option as a button whose caption starts with a filled or hollow circle, the state
 * being kept in selected_. Taps run through tap(), which uses setSelected() and then reports the
 * change.
 */
#include "game519/src/CreateRoomOptionItem.h"

namespace game519 {

std::shared_ptr<CreateRoomOptionItem> CreateRoomOptionItem::create(bool portrait,
                                                                   const std::string& text,
                                                                   int groupId,
                                                                   const std::string& title) {
    return std::make_shared<CreateRoomOptionItem>(portrait, text, groupId, title);
}

CreateRoomOptionItem::CreateRoomOptionItem(bool portrait, std::string text, int groupId,
                                           std::string title)
    : text_(std::move(text)), groupId_(groupId), title_(std::move(title)) {
    setName("CreateRoomOptionItem");
    const engine::Size size = portrait ? engine::Size{110, 48} : engine::Size{110, 52};
    CheckBox = draw::TableButton::create("CheckBox", "", {70, 90, 140}, size);
    CheckBox->addClickEventListener([this](engine::ui::Widget*) { tap(); });
    addChild(CheckBox, 0, "CheckBox");
    setSelected(false);
}

void CreateRoomOptionItem::setSelected(bool selected) {
    selected_ = selected;
    CheckBox->setCaption((selected ? "● " : "○ ") + text_);
}

void CreateRoomOptionItem::tap() {
    // The state flips before the callbacks run, so they read the new value from getIsSelected().
    setSelected(!selected_);
    if (selected_ && onSelect_) onSelect_(*this);
    // selected_ is read afresh: if the select callback turned the item off, this one runs too.
    if (!selected_ && onUnselect_) onUnselect_(*this);
}

}  // namespace game519
