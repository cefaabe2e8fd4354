#include "personal/redBag_set.h"

#include "bridge/help.h"
#include "common/PersonalUi.h"
#include "core/GlobalFunSound.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "hub/DataTrans.h"
#include "personal/FaceName.h"

namespace personal {
namespace {

constexpr const char* kMusic = "MusicVolume_Value";
constexpr const char* kSound = "SoundVolume_Value";
constexpr const char* kOff = "Volume_Off";

engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

void applyVolume(bool music, int percent) {
    const auto& target = core::VolumeTarget::get();
    const auto& set = music ? target.setMusicVolume : target.setEffectsVolume;
    if (set) set(static_cast<float>(percent) / 100.0f);
}

}  // namespace

void redBag_set::onCreate() {
    if (auto version = common::PersonalUi::find(Image_bg, "text_version"))
        version->setVisible(false);
    if (auto service = common::PersonalUi::find(Image_bg, "text_kefu"))
        if (common::PersonalUi::inStoreReview()) service->setVisible(false);
    const auto base = core::UserInfo::getInstance().getMoreUserInfo().base_info();
    common::PersonalUi::setTextOf(
        common::PersonalUi::find(Image_bg, "container/headImg/text_nickname"),
        "昵称：" + base.nick_name());
    common::PersonalUi::setTextOf(
        common::PersonalUi::find(Image_bg, "container/headImg/text_gameid"),
        "I    D：" + std::to_string(base.game_id()));
    showHead();

    auto* self = this;
    if (auto music =
            common::PersonalUi::find<engine::ui::Slider>(Image_bg, "container/Slider_Music"))
        music->addEventListener([self](engine::ui::Slider* s, engine::ui::Slider::EventType type) {
            if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED)
                self->onMusicSlider(s->getPercent());
        });
    if (auto sound =
            common::PersonalUi::find<engine::ui::Slider>(Image_bg, "container/Slider_Sound"))
        sound->addEventListener([self](engine::ui::Slider* s, engine::ui::Slider::EventType type) {
            if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED)
                self->onSoundSlider(s->getPercent());
        });
    if (auto box = common::PersonalUi::find<engine::ui::CheckBox>(Image_bg, "checkBox"))
        box->addEventListener([self](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
            self->onCheckBox(type == engine::ui::CheckBox::EventType::SELECTED);
        });
    core::onCustomTouch(
        common::PersonalUi::find<engine::ui::Widget>(Image_bg, "container/btn_changeAcc"),
        [self](engine::ui::Widget&) { self->onChangeAccClick(); });
    engine::NodeWeak weak = weak_from_this();
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_close"),
                        [weak](engine::ui::Widget&) {
                            if (auto node = weak.lock()) node->removeFromParent();
                        });
}

void redBag_set::showHead() {
    auto head = common::PersonalUi::find(Image_bg, "container/headImg");
    if (!head) return;
    if (common::PersonalUi::onWindows()) {
        if (auto image = std::dynamic_pointer_cast<engine::ui::ImageView>(head))
            image->loadTexture(kWindowsFace);
        return;
    }
    core::UserInfo& user = core::UserInfo::getInstance();
    // Only the face name UserInfo keeps: without one no head image shows.
    const std::string name = user.GetCustomFace().value_or("");
    if (name.empty()) return;
    // The name shows only as a cached download or a built-in head, never as
    // some other path.
    const auto source = FaceName::resolve(name);
    if (!source) return;
    if (source->frame) FaceName::loadHeads();
    core::createFaceImgViewGlobal(head, {100, 100}, 1, name);
}

void redBag_set::onEnter() {
    CXUiViewBase::onEnter();
    if (store().getBoolForKey(kOff, false))
        if (auto box = common::PersonalUi::find<engine::ui::CheckBox>(Image_bg, "checkBox"))
            box->setSelected(true);
    refreshSliders();
}

void redBag_set::refreshSliders() {
    if (store().getBoolForKey(kOff, false)) {
        store().setIntegerForKey(kMusic, 0);
        store().setIntegerForKey(kSound, 0);
    }
    const int music = store().getIntegerForKey(kMusic, 100);
    const int sound = store().getIntegerForKey(kSound, 100);
    applyVolume(true, music);
    applyVolume(false, sound);
    if (auto s = common::PersonalUi::find<engine::ui::Slider>(Image_bg, "container/Slider_Music"))
        s->setPercent(music);
    if (auto s = common::PersonalUi::find<engine::ui::Slider>(Image_bg, "container/Slider_Sound"))
        s->setPercent(sound);
}

void redBag_set::onVolumeSlider(const char* key, int percent, bool music) {
    applyVolume(music, percent);
    store().setIntegerForKey(key, percent);
    store().flush();
    if (store().getBoolForKey(kOff, false) && percent > 0) {
        store().setBoolForKey(kOff, false);
        store().flush();
        if (auto box = common::PersonalUi::find<engine::ui::CheckBox>(Image_bg, "checkBox"))
            box->setSelected(false);
    }
}

void redBag_set::onMusicSlider(int percent) { onVolumeSlider(kMusic, percent, true); }
void redBag_set::onSoundSlider(int percent) { onVolumeSlider(kSound, percent, false); }

void redBag_set::onCheckBox(bool ticked) {
    store().setBoolForKey(kOff, ticked);
    if (!ticked) {
        store().setIntegerForKey(kMusic, 100);
        store().setIntegerForKey(kSound, 100);
    }
    store().flush();
    refreshSliders();
}

void redBag_set::onChangeAccClick() {
    bridge::help::getInstance().exitWeChatLogin();
    hub::DataTrans::getInstance().Quit_To_Logon();
}

}  // namespace personal
