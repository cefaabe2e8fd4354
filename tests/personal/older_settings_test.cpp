// The older settings dialog: the mute box and the two sliders mirror the
// three store keys and drive the audio volumes.
#include <gtest/gtest.h>

#include "common/PersonalUi.h"
#include "core/GlobalFunSound.h"
#include "engine/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "personal/redBag_set.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/support/Snapshot.h"

namespace personaltest {
namespace {

using common::PersonalUi;
using personal::redBag_set;

class OlderSettingsTest : public PersonalFixture {
  protected:
    // Replaces the two volume setters, so each test reads the last volume from a field. Volumes
    // are fractions while sliders and store keys hold percent: 30 becomes 0.3.
    void SetUp() override {
        PersonalFixture::SetUp();
        auto& target = core::VolumeTarget::get();
        target.setMusicVolume = [this](float v) { music = v; };
        target.setEffectsVolume = [this](float v) { effects = v; };
    }
    engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    std::shared_ptr<engine::ui::CheckBox> box(redBag_set& dialog) {
        return PersonalUi::find<engine::ui::CheckBox>(dialog.Image_bg, "checkBox");
    }
    std::shared_ptr<engine::ui::Slider> slider(redBag_set& dialog, const char* name) {
        return PersonalUi::find<engine::ui::Slider>(dialog.Image_bg,
                                                    std::string("container/") + name);
    }
    // -1 lies outside the volume range and so means that no volume has been set yet.
    float music = -1, effects = -1;
};

TEST_F(OlderSettingsTest, MutedOpensTickedAndASliderClearsTheMute) {
    // The keys are written before the dialog opens, because it reads them while opening.
    store().setBoolForKey("Volume_Off", true);
    store().setIntegerForKey("MusicVolume_Value", 70);
    auto dialog = open<redBag_set>("set");
    EXPECT_TRUE(box(*dialog)->isSelected());
    // Opening while muted also overwrites the stored 70 with 0. The default of -1 tells a stored 0
    // from a missing key.
    EXPECT_EQ(store().getIntegerForKey("MusicVolume_Value", -1), 0);
    EXPECT_EQ(slider(*dialog, "Slider_Music")->getPercent(), 0);
    EXPECT_EQ(slider(*dialog, "Slider_Sound")->getPercent(), 0);

    dialog->onMusicSlider(30);
    EXPECT_FLOAT_EQ(music, 0.3f);
    EXPECT_EQ(store().getIntegerForKey("MusicVolume_Value", -1), 30);
    // The default is true, so a missing key would fail here as well: the mute has to be stored as
    // false.
    EXPECT_FALSE(store().getBoolForKey("Volume_Off", true));
    EXPECT_FALSE(box(*dialog)->isSelected());
    // Moving the music slider lifts the mute but leaves the effects at 0; they do not come back by
    // themselves.
    EXPECT_FLOAT_EQ(effects, 0.0f);
    EXPECT_EQ(store().getIntegerForKey("SoundVolume_Value", -1), 0);
}

TEST_F(OlderSettingsTest, TickingAndClearingTheBoxSetsBothVolumesTo100) {
    store().setIntegerForKey("MusicVolume_Value", 40);
    store().setIntegerForKey("SoundVolume_Value", 60);
    auto dialog = open<redBag_set>("set");
    // Opening alone already applies the stored volume: 40 percent gives 0.4.
    EXPECT_FLOAT_EQ(music, 0.4f);
    dialog->onCheckBox(true);
    EXPECT_FLOAT_EQ(music, 0.0f);
    EXPECT_FLOAT_EQ(effects, 0.0f);
    // Clearing the box does not restore the earlier 40 and 60; both volumes go to 100.
    dialog->onCheckBox(false);
    EXPECT_FLOAT_EQ(music, 1.0f);
    EXPECT_EQ(store().getIntegerForKey("SoundVolume_Value", -1), 100);
    EXPECT_EQ(slider(*dialog, "Slider_Sound")->getPercent(), 100);
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_redBagSet").empty());
}

TEST_F(OlderSettingsTest, TheNameAndIdComeFromTheLogonReply) {
    bs::client::LoginRsp login;
    login.mutable_base_info()->set_nick_name("阿福");
    login.mutable_base_info()->set_game_id(5566);
    // The logon reply is handed over in serialized form and must be in place before the dialog
    // opens.
    script().loginReply = login.SerializeAsString();
    auto dialog = open<redBag_set>("set");
    EXPECT_EQ(
        PersonalUi::textOf(PersonalUi::find(dialog->Image_bg, "container/headImg/text_nickname")),
        "昵称：阿福");
    EXPECT_EQ(
        PersonalUi::textOf(PersonalUi::find(dialog->Image_bg, "container/headImg/text_gameid")),
        "I    D：5566");
    EXPECT_FALSE(PersonalUi::find(dialog->Image_bg, "text_version")->isVisible());
}

TEST_F(OlderSettingsTest, OffWindowsAStoredFaceShowsOnlyWhenItIsACacheNameOrAHead) {
    globals().platform = "android";
    // This is neither a cache name nor the name of a head picture, so no face node is created at
    // all.
    user().SetCustomFace("../../../etc/passwd");
    auto unsafe = open<redBag_set>("set");
    EXPECT_EQ(PersonalUi::find(unsafe->Image_bg, "container/headImg/FaceImg"), nullptr);
    // The first dialog is taken off before the second opens, and the second has its own name, so
    // the two cannot be mixed up.
    scene()->removeChildByName("set");
    user().SetCustomFace("sb_head0_3.png");
    auto head = open<redBag_set>("set2");
    EXPECT_NE(PersonalUi::find(head->Image_bg, "container/headImg/FaceImg"), nullptr);
}

TEST_F(OlderSettingsTest, OffWindowsWithoutAFaceNameNoHeadShowsEvenWithOneInTheStore) {
    globals().platform = "android";
    // The store holds a valid head for this user, yet the dialog goes by the face name in the
    // user's data, which is unset or empty.
    store().setStringForKey(core::UserInfo::kFaceImgKey + std::to_string(user().getUserID()),
                            "sb_head0_3.png");
    // Checks the starting point: with a face name already set, the test would prove nothing about
    // the store.
    ASSERT_FALSE(user().GetCustomFace().has_value() && !user().GetCustomFace()->empty());
    auto dialog = open<redBag_set>("set");
    EXPECT_EQ(PersonalUi::find(dialog->Image_bg, "container/headImg/FaceImg"), nullptr);
}

}  // namespace
}  // namespace personaltest
