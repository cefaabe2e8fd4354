#include "common/PersonalUi.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunView.h"
#include "engine/Director.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hub/DataTrans.h"

namespace common {

void PersonalUi::tip(const std::string& text) { hub::DataTrans::getInstance().onTip(text, 1); }

engine::ScenePtr PersonalUi::runningScene() {
    return engine::Director::getInstance().getRunningScene();
}

bool PersonalUi::onWindows() { return core::App::get().globals().isWindows(); }

bool PersonalUi::inStoreReview() { return bridge::help::getInstance().isPGInCheck() == 1; }

engine::NodePtr PersonalUi::find(const engine::NodePtr& root, std::string_view path) {
    return core::childAtPath(root, path);
}

std::string PersonalUi::textOf(const engine::NodePtr& field) {
    if (auto text = std::dynamic_pointer_cast<engine::ui::TextField>(field))
        return text->getString();
    if (auto box = std::dynamic_pointer_cast<engine::ui::EditBox>(field)) return box->getText();
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(field)) return label->getString();
    return "";
}

void PersonalUi::setTextOf(const engine::NodePtr& field, const std::string& text) {
    if (auto input = std::dynamic_pointer_cast<engine::ui::TextField>(field)) {
        input->setString(text);
    } else if (auto box = std::dynamic_pointer_cast<engine::ui::EditBox>(field)) {
        box->setText(text);
    } else if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(field)) {
        label->setString(text);
    }
}

std::string PersonalUi::trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return "";
    const size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

bool PersonalUi::isDigits(std::string_view text, size_t count) {
    if (text.size() != count) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string PersonalUi::maskPhone(const std::string& phone) {
    std::string masked = phone.substr(0, 3) + "****";
    if (phone.size() > 7) masked += phone.substr(7, 4);
    return masked;
}

void PersonalUi::showCursorWhileShort(engine::ui::TextField& field) {
    field.setCursorEnabled(field.getStringLength() <= kCursorLongest);
}

void PersonalUi::liftWithKeyboard(const std::shared_ptr<engine::ui::TextField>& field,
                                  const engine::NodePtr& panel, float lift) {
    if (!field || !panel) return;
    engine::NodeWeak weakPanel = panel;
    field->addEventListener(
        [weakPanel, lift](engine::ui::TextField* sender, engine::ui::TextField::EventType type) {
            using Type = engine::ui::TextField::EventType;
            if (type == Type::INSERT_TEXT || type == Type::DELETE_BACKWARD) {
                if (sender) showCursorWhileShort(*sender);
                return;
            }
            if (type != Type::ATTACH_WITH_IME && type != Type::DETACH_WITH_IME) return;
            auto target = weakPanel.lock();
            if (!target || onWindows()) return;
            const float dy = type == Type::ATTACH_WITH_IME ? lift : -lift;
            target->setPosition(target->getPosition() + engine::Vec2(0, dy));
        });
}

}  // namespace common
