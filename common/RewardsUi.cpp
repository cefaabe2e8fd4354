#include "common/RewardsUi.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunView.h"
#include "core/HelpHooks.h"
#include "core/eventConfig.h"
#include "engine/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/PlazaView.h"
#include "hub/DataTrans.h"

namespace common {

engine::NodePtr RewardsUi::find(const engine::NodePtr& root, std::string_view path) {
    return core::childAtPath(root, path);
}

std::string RewardsUi::textOf(const engine::NodePtr& node) {
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(node)) return label->getString();
    if (auto field = std::dynamic_pointer_cast<engine::ui::TextField>(node))
        return field->getString();
    return "";
}

void RewardsUi::setText(const engine::NodePtr& node, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(node)) {
        label->setString(text);
    } else if (auto field = std::dynamic_pointer_cast<engine::ui::TextField>(node)) {
        field->setString(text);
    }
}

void RewardsUi::setVisible(const engine::NodePtr& root, std::string_view path, bool visible) {
    if (auto node = find(root, path)) node->setVisible(visible);
}

void RewardsUi::tip(const std::string& text) { hub::DataTrans::getInstance().onTip(text, 1); }

void RewardsUi::toast(const std::string& text) { hub::DataTrans::getInstance().onTipToast(text); }

engine::ScenePtr RewardsUi::runningScene() {
    return engine::Director::getInstance().getRunningScene();
}

engine::NodePtr RewardsUi::hallScreen() {
    auto* hub = core::App::get().find<hub::DataTrans>();
    if (!hub) return nullptr;
    auto* plaza = dynamic_cast<hall::PlazaView*>(hub->hallControllerNode().get());
    return plaza ? plaza->screenNode() : nullptr;
}

bool RewardsUi::onWindows() { return core::App::get().globals().isWindows(); }

bool RewardsUi::onPhone() {
    const auto& globals = core::App::get().globals();
    return globals.isAndroid() || globals.isIOS();
}

void RewardsUi::report(const char* recordName) {
    const core::EventRecord* record = core::eventConfig::get().record(recordName);
    auto& eventWithId_Ex = core::HelpHooks::get().eventWithId_Ex;
    if (!record || !eventWithId_Ex) return;
    core::EventRecord copy = *record;
    eventWithId_Ex(&copy);
}

void RewardsUi::copyToPasteBoard(const std::string& text) {
    bridge::help::getInstance().copyToPasteBoard(host::BridgeValue(text));
}

}  // namespace common
