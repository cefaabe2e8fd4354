// The settings dialog: the switches against the stored volumes, the version
// line and closing.
#include <gtest/gtest.h>

#include "app/ResourceLookup.h"
#include "core/TipLayer.h"
#include "engine/Director.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "hall/MJHall/mjhall_set.h"
#include "tests/support/app/AppFixture.h"

namespace hall {
namespace {

// Drives the settings dialog on the running scene of a booted app and compares its switches with
// the integer volumes kept in UserDefault. SetUp boots the app and takes the scene; a test then
// stores the volumes it cares about and only afterwards calls open(), so the dialog comes up with
// them in place. Presses go straight to onSwitch(), onChangeAccount() and onClose(), without touch
// events. TearDown lets go of the nodes before the app fixture is taken down.
class SettingsTest : public testkit::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        app::installResourceLookup();
        ASSERT_TRUE(boot());
        advance(0.1);
        scene = engine::Director::getInstance().getRunningScene();
        ASSERT_TRUE(scene);
    }
    void TearDown() override {
        dialog.reset();
        scene.reset();
        AppFixture::TearDown();
        engine::ResourceReader::setResolver(nullptr);
    }
    void open() {
        dialog = mjhall_set::create();
        dialog->setName("settingLayer");
        scene->addChild(dialog);
        advance(0.5);
    }
    engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

    engine::ScenePtr scene;
    std::shared_ptr<mjhall_set> dialog;
};

TEST_F(SettingsTest, PartVolumesShowOnAndOnePressStoresZeroKeepingTheOther) {
    store().setIntegerForKey(mjhall_set::kMusicKey, 50);
    store().setIntegerForKey(mjhall_set::kSoundKey, 50);
    open();
    EXPECT_TRUE(dialog->isMusicOn());
    EXPECT_TRUE(dialog->isSoundOn());
    EXPECT_TRUE(dialog->Button_ctrol_music->isBright());

    dialog->onSwitch(mjhall_set::kMusicTag);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().getIntegerForKey(mjhall_set::kMusicKey, -1), 0);
    EXPECT_EQ(store().getIntegerForKey(mjhall_set::kSoundKey, -1), 50);
    EXPECT_FALSE(dialog->isMusicOn());
    EXPECT_FALSE(dialog->Button_ctrol_music->isBright());
    auto circle = dialog->Button_ctrol_music->getChildByName("Sprite_circle");
    // Off is also a matter of place: the circle has to stand at the x of Text_close.
    EXPECT_FLOAT_EQ(circle->getPositionX(),
                    dialog->Button_ctrol_music->getChildByName("Text_close")->getPositionX());

    dialog->onSwitch(mjhall_set::kSoundTag);
    dialog->onSwitch(mjhall_set::kMusicTag);
    // Music went from 50 to 0 to 100: switching on again stores full volume, not the 50 it had
    // before. The sound press in between took its own 50 to 0.
    EXPECT_EQ(store().getIntegerForKey(mjhall_set::kMusicKey, -1), 100);
    EXPECT_EQ(store().getIntegerForKey(mjhall_set::kSoundKey, -1), 0);
}

TEST_F(SettingsTest, ZeroVolumeShowsOffAndVersionLineIsShown) {
    store().setIntegerForKey(mjhall_set::kSoundKey, 0);
    open();
    // This test stores nothing for music, and the switch is still expected to show on.
    EXPECT_TRUE(dialog->isMusicOn());
    EXPECT_FALSE(dialog->isSoundOn());
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // version number open.
    EXPECT_EQ(dialog->text_version->getString().rfind("版本：", 0), 0u);
}

TEST_F(SettingsTest, ChangeAccountAsksFirstAndCloseRemovesTheDialog) {
    open();
    dialog->onChangeAccount();
    bool asked = false;
    for (const auto& child : dialog->getChildren())
        if (auto tip = std::dynamic_pointer_cast<core::TipDlg>(child))
            asked = tip->Text_Info && tip->Text_Info->getString() == mjhall_set::kLeaveTip;
    EXPECT_TRUE(asked);
    dialog->onClose();
    // The dialog gets half a second of frames to leave the scene, so the removal need not happen
    // inside onClose().
    advance(0.5);
    EXPECT_FALSE(scene->getChildByName("settingLayer"));
}

}  // namespace
}  // namespace hall
