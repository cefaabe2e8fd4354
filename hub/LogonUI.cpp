#include "hub/LogonUI.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/Clock.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunText.h"
#include "core/Loading.h"
#include "core/NoticeTargets.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "core/olvconfig.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/KelLogonView.h"
#include "hub/LogonLayer.h"
#include "hub/LogonLayerAccounts.h"
#include "hub/RegisterUI.h"

namespace hub {
namespace {

engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

float displayHeight() { return engine::Director::getInstance().getWinSize().height; }

bool onPhone() {
    const core::Globals& g = core::App::get().globals();
    return g.isAndroid() || g.isIOS();
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string setting(const char* key) { return core::BuildSettings::get().value(key); }

// Equal to the setting apart from letter case; an absent setting matches nothing.
bool matchesSetting(const std::string& text, const char* key) {
    const std::string value = setting(key);
    return !value.empty() && core::string_cmp(text, value);
}

void tip(const char* text) { DataTrans::getInstance().onTip(text, 1); }

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

}  // namespace

void LogonUI::onCreate() {
    if (Image_bg) Image_bg_kuang = Image_bg->getChildByName("Image_bg_kuang");
    if (!Image_bg_kuang) return;
    if (auto frame = std::dynamic_pointer_cast<engine::ui::Widget>(Image_bg_kuang)) {
        frame->setTouchEnabled(true);
        frame->addTouchEventListener(
            [this](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED)
                    layouTouch(core::TouchEventInfo{"ended", sender});
            });
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"btn_close", "g_event_dlck_close"},
        {"logon", "g_event_dlck_btnLogon"},
        {"register", "g_event_dlck_btnRegistre"},
        {"dropbtn", "g_event_dlck_btnDrop"},
        {"forgetpassword", "g_event_dlck_btnForgetPwd"},
    };
    for (const auto& [name, event] : buttons) {
        auto button = Image_bg_kuang->getChildByName<engine::ui::Widget>(name);
        core::onCustomTouch(
            button, [this](engine::ui::Widget& pressed) { touchEvent(pressed); }, true,
            record(event));
    }
    if (auto top = Image_bg_kuang->getChildByName("img_droptop")) top->setVisible(false);
    createEntryBoxes();
    setVisible(false);
}

void LogonUI::createEntryBoxes() {
    const bool phone = onPhone();
    using Box = engine::ui::EditBox;
    LogonUIEntryBox::Options account;
    account.placeholder = kNoAccountTip;
    account.flag = Box::InputFlag::LOWERCASE_ALL_CHARACTERS;
    account.placeholderFont = "fzzyjt.TTF";
    LogonUIEntryBox::Options password;
    password.placeholder = "请您输入游戏密码";
    password.flag = Box::InputFlag::PASSWORD;
    password.placeholderFont = "fzzyjt.TTF";
    EditBox_account = LogonUIEntryBox::over(
        Image_bg_kuang->getChildByName<engine::ui::TextField>("TextField_account"), account, phone);
    EditBox_pwd = LogonUIEntryBox::over(
        Image_bg_kuang->getChildByName<engine::ui::TextField>("TextField_pwd"), password, phone);
    if (auto edit = EditBox_account.editBox()) edit->setName("EditBox_account");
    if (auto edit = EditBox_pwd.editBox()) edit->setName("EditBox_pwd");
}

// ---- show and hide ----

void LogonUI::showAction() {
    if (!isVisible()) {
        setVisible(true);
        if (Image_bg)
            Image_bg->runAction(engine::MoveBy::create(kSlideSeconds, {0, displayHeight()}));
        const std::string account = store().getStringForKey(LogonLayer::kAccountKey);
        const std::string password = store().getSealedStringForKey(LogonLayer::kPasswordKey);
        if (!account.empty() && !password.empty()) {
            EditBox_account.setText(account);
            EditBox_pwd.setText(password);
        }
    }
    core::setEventPage("LogonUI");
}

void LogonUI::hideAction() {
    if (isVisible()) {
        setVisible(false);
        if (Image_bg)
            Image_bg->runAction(engine::MoveBy::create(kSlideSeconds, {0, -displayHeight()}));
    }
    bridge::help::getInstance().pageDisappearWithName(core::eventConfig::get().g_pagename);
}

void LogonUI::setPublishMode(int mode) {
    core::olvconfig::get().global_use_publish_mode = mode;
    host::NativeHost& native = host::current();
    if (native.offers(host::OptionalOp::setPublishMode)) native.setPublishMode(mode);
}

// ---- buttons ----

void LogonUI::touchEvent(engine::ui::Widget& button) {
    const std::string& name = button.getName();
    if (name == "btn_close") {
        hideAction();
    } else if (name == "logon") {
        onLogon();
    } else if (name == "forgetpassword") {
        const auto& make = core::NoticeTargets::get().screens.hall_new_login_forgetpassword;
        engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
        if (make && scene) scene->addChild(make());
    } else if (name == "register") {
        openRegistration();
    } else if (name == "dropbtn") {
        openDropList();
    }
}

void LogonUI::onLogon() {
    // One login per tap: a second tap before the answer posts nothing.
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    if (loginWaitUntil_ && scheduler.now() < *loginWaitUntil_) return;
    const std::string account = EditBox_account.text();
    const std::string password = EditBox_pwd.text();
    if (account.empty()) return tip(kNoAccountTip);
    if (password.empty()) return tip(kNoPasswordTip);
    // Byte counts, before the blanks are trimmed.
    if (account.size() < 6) return tip(kShortAccountTip);
    if (password.size() < 6) return tip(kShortPasswordTip);
    if (matchesSetting(account, kReviewAccountSetting) &&
        matchesSetting(password, kReviewPasswordSetting)) {
        // The store-review state of the bridge reads this flag.
        store().setStringForKey(kReviewFlagKey, "1");
        store().flush();
    }
    KelLogonView* view = hostView();
    if (!view) throw std::runtime_error("LogonUI: the logon screen has no host view");
    const std::string name = trimmed(account);
    if (applySwitch(name, password)) return;
    bridge::help::getInstance().ITEvent_login_start_time = core::Clock::current().nowMs();
    loginWaitUntil_ = scheduler.now() + core::Loading::kDelaySeconds;
    host::current().postLoginReq(name, password, 1);
    strAcc = name;
    strPwd = password;
}

bool LogonUI::applySwitch(const std::string& account, const std::string& password) {
    if (!matchesSetting(password, kSwitchPasswordSetting)) return false;
    for (int test = 0; test < 2; ++test) {
        for (int mode = 0; mode < 2; ++mode) {
            if (!matchesSetting(account, kSwitchAccountSettings[test][mode])) continue;
            setPublishMode(mode);
            host::current().changeTestEnvironment(test == 1);
            return true;
        }
    }
    return false;
}

KelLogonView* LogonUI::hostView() const {
    engine::Node* screen = getParent();
    return screen ? dynamic_cast<KelLogonView*>(screen->getParent()) : nullptr;
}

void LogonUI::openRegistration() {
    hideAction();
    engine::Node* screen = getParent();
    if (!screen) return;
    if (auto panel = screen->getChildByName<RegisterUI>(RegisterUI::kNodeName)) panel->showAction();
}

// ---- saved-account drop list ----

void LogonUI::layouTouch(const core::TouchEventInfo& touch) {
    if (touch.name == "ended") hideDropList();
}

void LogonUI::hideDropList() {
    if (!Image_bg_kuang) return;
    for (const char* name : {"droplist", "img_droptop"}) {
        if (auto node = Image_bg_kuang->getChildByName(name); node && node->isVisible())
            node->setVisible(false);
    }
}

engine::NodePtr LogonUI::dropList() {
    if (auto list = Image_bg_kuang->getChildByName("droplist")) return list;
    engine::NodePtr top = Image_bg_kuang->getChildByName("img_droptop");
    if (!top) return nullptr;
    engine::NodePtr list = engine::createNodeFromLayout(kDropListLayout);
    list->setPosition(top->getPositionX(),
                      top->getPositionY() - top->getContentSize().height / 2 + 2);
    Image_bg_kuang->addChild(list);
    list->setName("droplist");
    return list;
}

void LogonUI::openDropList() {
    if (!Image_bg_kuang) return;
    const auto entries = LogonLayerAccounts::entries();
    int count = 0;
    for (const std::string& entry : entries) count += entry.empty() ? 0 : 1;
    if (count == 0) return;
    engine::NodePtr list = dropList();
    if (!list) return;
    Image_bg_kuang->getChildByName("img_droptop")->setVisible(true);
    list->setVisible(true);
    engine::NodePtr background = list->getChildByName("img_bg");
    if (!background) return;
    background->setContentSize({background->getContentSize().width, kRowHeight * count});
    engine::ui::Helper::doLayout(background.get());
    engine::NodePtr rows = background->getChildByName("layout_bg");
    if (!rows) return;
    for (int slot = 1; slot <= LogonLayerAccounts::kSlots; ++slot) {
        auto row = rows->getChildByName<engine::ui::Widget>("btn_record" + std::to_string(slot));
        if (row) fillRow(*row, entries[static_cast<size_t>(slot - 1)], count, slot);
    }
}

void LogonUI::fillRow(engine::ui::Widget& row, const std::string& entry, int count, int slot) {
    if (entry.empty()) {
        row.setPositionY(-kRowHeight / 2);
        row.setVisible(false);
        return;
    }
    const std::string account = LogonLayerAccounts::accountPart(entry);
    if (auto label = row.getChildByName<engine::ui::Text>("text_name")) label->setString(account);
    row.setPositionY(kRowHeight * static_cast<float>(count) - kRowHeight / 2 -
                     kRowHeight * static_cast<float>(slot - 1));
    row.setVisible(true);
    const std::string password = LogonLayerAccounts::passwordPart(entry);
    core::onCustomTouch(
        row,
        [this, account, password](engine::ui::Widget&) {
            hideDropList();
            EditBox_account.setText(account);
            EditBox_pwd.setText(password);
        },
        false);
}

}  // namespace hub
