/*
 * Collects a title and a text and hands them to the hub as one player mail. The receiver passes
 * from create to onCreate, which stores it, wires the two buttons and keeps the two text fields
 * that onSubmit reads later. Typing in the content field leads to growTextArea, which resizes that
 * field's text area. A submit ends either in a tip with the dialog still open, or in a request
 * followed by closing.
 */
#include "match/redBag_mailLayer.h"

#include <cmath>

#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"

namespace match {
namespace {

// Reads an id that may arrive as a JSON integer or as text. A missing key, text that does not
// convert and a value of another type, such as null or a fraction, all give 0.
std::int64_t integer(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end()) return 0;
    if (found->is_number_integer()) return found->get<std::int64_t>();
    if (found->is_string()) return core::Value(found->get<std::string>()).toInteger().value_or(0);
    return 0;
}

}  // namespace

std::shared_ptr<redBag_mailLayer> redBag_mailLayer::create(std::optional<nlohmann::json> receiver) {
    return core::CXUiViewBase::create<redBag_mailLayer>("", std::move(receiver));
}

void redBag_mailLayer::onCreate(std::optional<nlohmann::json> receiver) {
    receiver_ = std::move(receiver);
    core::onCustomTouch(
        std::dynamic_pointer_cast<engine::ui::Widget>(Image_bg->getChildByName("btn_quxiaofasong")),
        [this](engine::ui::Widget&) { onCloseClick(); });
    core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(
                            Image_bg->getChildByName("btn_fasongyoujian")),
                        [this](engine::ui::Widget&) { onSubmit(); });
    const auto& config = core::UserInfo::getInstance().appConfig;
    const auto note = config.find("10000");
    // The app config entry "10000" replaces the built-in note when it is present.
    if (auto label =
            std::dynamic_pointer_cast<engine::ui::Text>(Image_bg->getChildByName("Text_1_0_0")))
        label->setString(note != config.end() ? note->second : kDefaultNote);
    contentText =
        std::dynamic_pointer_cast<engine::ui::TextField>(Image_bg->getChildByName("TextField_5"));
    titleText =
        std::dynamic_pointer_cast<engine::ui::TextField>(Image_bg->getChildByName("TextField_5_0"));
    if (titleText) {
        titleText->setCursorEnabled(true);
        titleText->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    }
    if (contentText) contentText->setCursorEnabled(true);
    if (contentText) {
        contentText->setName("contentText");
        contentText->addEventListener(
            [this](engine::ui::TextField*, engine::ui::TextField::EventType type) {
                using Type = engine::ui::TextField::EventType;
                // The other events of the field leave the text length as it is, so the area needs
                // no new size for them.
                if (type == Type::INSERT_TEXT || type == Type::DELETE_BACKWARD) growTextArea();
            });
    }
}

// Called from the content field's own listener, so contentText is set here.
void redBag_mailLayer::growTextArea() {
    const float width = contentText->getContentSize().width;
    if (width <= 0) return;
    const double chars = static_cast<double>(contentText->getStringLength());
    // Estimates the wrapped lines as if each character were as wide as the font size, plus two
    // spare lines. With 45 characters, font size 20 and width 400, 45 * 20 / 400 is 2.25, so 2 + 2
    // = 4 lines and a height of 88.
    const int lines = static_cast<int>(std::floor(chars * contentText->getFontSize() / width)) + 2;
    contentText->setTextAreaSize({width, 22.0f * static_cast<float>(lines)});
}

void redBag_mailLayer::onCloseClick() {
    // The parent may hold the last reference to the dialog; this one keeps the object alive until
    // the method returns.
    std::shared_ptr<Node> hold = shared_from_this();
    removeFromParent();
}

void redBag_mailLayer::onSubmit() {
    auto& hub = hub::DataTrans::getInstance();
    if (!receiver_) {
        hub.onTip(kNoReceiver, 1);
        return;
    }
    const std::string title = titleText ? titleText->getString() : "";
    const std::string text = contentText ? contentText->getString() : "";
    // The first check that fails shows its tip and returns, so the typed input stays in the
    // dialog. A field that was not found counts as empty.
    if (title.empty()) {
        hub.onTip(kNoTitle, 1);
        return;
    }
    if (text.empty()) {
        hub.onTip(kNoText, 1);
        return;
    }
    const std::int64_t ownGameId =
        core::UserInfo::getInstance().getMoreUserInfo().base_info().game_id();
    hub::DataTransBuilders(hub).onSend_SendMailReq(kPlayerMail, title, text,
                                                   integer(*receiver_, "userid"),
                                                   integer(*receiver_, "gameid"), ownGameId);
    // Must stay the last step, as the dialog may be destroyed when this call returns.
    onCloseClick();
}

}  // namespace match
