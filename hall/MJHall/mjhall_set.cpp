/*
 * Turns two stored volumes into on/off switches and writes them back when one is tapped. Opening
 * reads the store into the two flags, binds the buttons and draws the switches; each tap flips one
 * flag, saves both volumes, refreshes the sound setting and redraws. Leaving the hall goes through
 * a confirmation tip, then a logout that depends on the logon type. Closing runs once, and the
 * dialog leaves its parent only when the hide callback arrives.
 */
#include "hall/MJHall/mjhall_set.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunSound.h"
#include "core/GlobalFunView.h"
#include "core/HelpHooks.h"
#include "core/TipLayer.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/UserDefault.h"
#include "host/Host.h"
#include "hub/DataTrans.h"

namespace hall {
namespace {

// Also the default for a key not yet stored, so both switches start on for a new player.
constexpr int kFullVolume = 100;

// Unknown event names are skipped. The hook takes a non-const pointer, so it gets a copy and the
// shared record stays untouched.
void report(const char* name) {
    const core::EventRecord* record = core::eventConfig::get().record(name);
    if (!record) return;
    core::EventRecord copy = *record;
    if (auto& report = core::HelpHooks::get().eventWithId_Ex) report(&copy);
}

// A missing channel definition gives false, whatever number is expected.
bool channelNumberIs(const char* key, double expected) {
    auto def = host::current().getChannelDef(key);
    return def && core::Value(*def).toNumber() == expected;
}

bridge::help& help() { return bridge::help::getInstance(); }

}  // namespace

std::shared_ptr<mjhall_set> mjhall_set::create() {
    return core::CXUiViewBase::create<mjhall_set>("");
}

void mjhall_set::onCreate() {
    // The flags are read before the layout check, so isMusicOn and isSoundOn match the store even
    // if Image_bg is not bound. Any volume above 0 counts as on: 30 gives on, 0 gives off.
    auto& store = engine::UserDefault::getInstance();
    musicOn_ = store.getIntegerForKey(kMusicKey, kFullVolume) > 0;
    soundOn_ = store.getIntegerForKey(kSoundKey, kFullVolume) > 0;
    if (!Image_bg) return;
    text_version = Image_bg->getChildByName<engine::ui::Text>("text_version");
    text_kefu = Image_bg->getChildByName<engine::ui::Text>("text_kefu");
    if (auto container = Image_bg->getChildByName("container")) {
        Button_ctrol_music = container->getChildByName<engine::ui::Button>("Button_ctrol_music");
        Button_ctrol_effect = container->getChildByName<engine::ui::Button>("Button_ctrol_effect");
        btn_changeAcc = container->getChildByName<engine::ui::Button>("btn_changeAcc");
    }
    // Both switches share one handler; the widget's tag tells onSwitch which one was tapped.
    for (const auto& button : {Button_ctrol_music, Button_ctrol_effect}) {
        core::onCustomTouch(button, [this](engine::ui::Widget& widget) {
            onSwitch(static_cast<int>(widget.getTag()));
        });
    }
    drawSwitches();
    // A value of 1 hides the account button and leaves it without a handler; an absent value or
    // any other number wires it.
    const auto& mosa = core::App::get().globals().Global_Use_MosaPlaza;
    if (btn_changeAcc) {
        if (mosa && core::Value(*mosa).toNumber() == 1) {
            btn_changeAcc->setVisible(false);
        } else {
            core::onCustomTouch(btn_changeAcc, [this](engine::ui::Widget&) { onChangeAccount(); });
        }
    }
    if (text_kefu && help().isPGInCheck() == 1) text_kefu->setVisible(false);
    if (text_version) text_version->setString("版本：" + help().getVersionName().toText());
    core::onCustomTouch(Image_bg->getChildByName<engine::ui::Button>("btn_close"),
                        [this](engine::ui::Widget&) { onClose(); });
}

void mjhall_set::onEnter() {
    core::CXUiViewBase::onEnter();
    core::global_show(Image_bg);
    core::setEventPage("mjhall_set");
}

// The circle takes the x position of the label for the current state, so the layout decides where
// it stops. A missing circle or label leaves it where it was.
void mjhall_set::drawSwitch(const std::shared_ptr<engine::ui::Button>& button, bool on) {
    if (!button) return;
    button->setBright(on);
    auto circle = button->getChildByName("Sprite_circle");
    auto spot = button->getChildByName(on ? "Text_open" : "Text_close");
    if (circle && spot) circle->setPositionX(spot->getPositionX());
}

void mjhall_set::drawSwitches() {
    drawSwitch(Button_ctrol_music, musicOn_);
    drawSwitch(Button_ctrol_effect, soundOn_);
}

void mjhall_set::onSwitch(int tag) {
    auto& store = engine::UserDefault::getInstance();
    // Both volumes are read first because both are written back below. With music 100 and sound
    // 40, switching music off stores 0 and 40, so the untouched level survives. The tapped one
    // knows only 0 and full: a stored 30 switched off and on again becomes 100.
    int music = store.getIntegerForKey(kMusicKey, kFullVolume);
    int sound = store.getIntegerForKey(kSoundKey, kFullVolume);
    if (tag == kMusicTag) {
        musicOn_ = !musicOn_;
        music = musicOn_ ? kFullVolume : 0;
        report(musicOn_ ? "g_event_set_music_value100" : "g_event_set_music_value0");
    } else if (tag == kSoundTag) {
        soundOn_ = !soundOn_;
        sound = soundOn_ ? kFullVolume : 0;
        report(soundOn_ ? "g_event_set_sound_value100" : "g_event_set_sound_value0");
    } else {
        // An unknown tag leaves before anything is stored or redrawn.
        return;
    }
    store.setIntegerForKey(kMusicKey, music);
    store.setIntegerForKey(kSoundKey, sound);
    store.flush();
    core::refreshMusicSetting();
    drawSwitches();
}

void mjhall_set::onChangeAccount() {
    auto tip = core::TipDlg::create();
    tip->setBtnCount(2);
    // The tip keeps its callback, so the callback holds the dialog weakly and does nothing once
    // the dialog is gone.
    std::weak_ptr<engine::Node> weak = weak_from_this();
    tip->setCallBack([weak] {
        if (auto self = std::static_pointer_cast<mjhall_set>(weak.lock())) self->leaveHall();
        return true;
    });
    tip->showTip(kLeaveTip);
    addChild(tip);
}

void mjhall_set::leaveHall() {
    // The logout runs before the hub goes back to the logon view. Only the non-SDK branch looks at
    // the channel's login type, and it removes the stored info when that is 4.
    if (help().getU8LogonType().toText() == "u8logon") {
        help().logoutSdk();
    } else {
        help().exitWeChatLogin();
        if (channelNumberIs("nLoginType", 4)) help().removeWxInfo();
    }
    if (auto* hub = core::App::get().find<hub::DataTrans>()) hub->BackToLogonView();
    // Uses no member of the dialog, so it does not depend on the dialog outliving the view change.
    report("g_event_set_changeAc");
}

void mjhall_set::onClose() {
    // A second tap while the dialog is hiding would report the close and start the hide again.
    if (closing_) return;
    closing_ = true;
    report("g_event_set_close");
    std::weak_ptr<engine::Node> weak = weak_from_this();
    core::global_hide(Image_bg, [weak] {
        // The locked pointer keeps the dialog alive through its own removal. The event page is set
        // afterwards even if the dialog has already gone.
        if (auto self = weak.lock()) self->removeFromParent();
        core::setEventPage("mjhall_landScape");
    });
}

}  // namespace hall
