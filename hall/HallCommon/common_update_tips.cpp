#include "hall/HallCommon/common_update_tips.h"

#include <cctype>

#include "bridge/help.h"
#include "core/BuildSettings.h"
#include "core/GlobalFunText.h"
#include "core/GlobalFunView.h"
#include "core/customWidget.h"

namespace hall {
namespace {

// A reply value as text: numbers print without a fraction.
std::string replyText(const nlohmann::json& info, const char* key) {
    auto it = info.find(key);
    if (it == info.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number()) return it->dump();
    return "";
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" escapes and "+" for a blank; a broken escape is kept as it stands.
std::string urlDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<common_update_tips> common_update_tips::create() {
    return core::CXUiViewBase::create<common_update_tips>("");
}

void common_update_tips::onCreate() {
    appDownloadUrl = core::BuildSettings::get().value(kStoreLinkSetting);
    if (!BG) return;
    Text_1 = BG->getChildByName<engine::ui::Text>("Text_1");
    ScrollView_1 = BG->getChildByName<engine::ui::ScrollView>("ScrollView_1");
    if (ScrollView_1) {
        ScrollView_1->setScrollBarEnabled(true);
        Text_2 =
            std::dynamic_pointer_cast<engine::ui::Text>(ScrollView_1->getChildByName("Text_2"));
    }
    btn_update = BG->getChildByName<engine::ui::Button>("btn_update");
    btn_later = BG->getChildByName<engine::ui::Button>("btn_later");
    core::onCustomTouch(btn_update, [this](engine::ui::Widget&) { onUpdate(); });
    core::onCustomTouch(btn_later, [this](engine::ui::Widget&) { close(); });
}

void common_update_tips::onEnter() {
    core::CXUiViewBase::onEnter();
    std::weak_ptr<engine::Node> mask = Panel_Mask;
    core::global_show(BG, [mask] {
        if (auto shown = mask.lock()) shown->setVisible(true);
    });
}

void common_update_tips::showUpdateInfo(const nlohmann::json& info, const std::string& source) {
    if (source != "HTTP" || !info.is_object()) return;
    appDownloadUrl = replyText(info, "URL");
    if (Text_2)
        Text_2->setString(core::htmlStrFilter(urlDecode(replyText(info, "ContentDescription"))));
    const bool optional = replyText(info, "IsforceUpdate") == "0";
    if (btn_later) btn_later->setVisible(optional);
    if (!optional && btn_update && BG) btn_update->setPositionX(BG->getContentSize().width / 2);
    if (Text_1) Text_1->setString("版本号:" + replyText(info, "Version"));
}

void common_update_tips::onUpdate() {
    if (!appDownloadUrl.empty()) bridge::help::getInstance().downloadGame(appDownloadUrl);
    close();
}

void common_update_tips::close() {
    if (closing_) return;
    closing_ = true;
    std::weak_ptr<engine::Node> weak = weak_from_this();
    core::global_hide(BG, [weak] {
        if (auto self = weak.lock()) self->removeFromParent();
    });
}

}  // namespace hall
