/*
 * Checks the file helpers against a temporary writable folder, and the step that turns stored
 * volume settings into calls on the sound output. File paths pass through the host's conversion
 * when the platform is windows. The sound tests swap the output's two setters for recorders, so
 * each refresh shows up as one entry per channel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/GlobalFunFile.h"
#include "core/GlobalFunSound.h"
#include "engine/SpriteFrameCache.h"
#include "tests/core/globalfun_fixture.h"

namespace {

class FileTest : public coretest::CoreFixture {};

TEST_F(FileTest, WriteThenReadLinesInTheWritableFolder) {
    std::string path = core::get_utf8_writable_path() + "period_roll_msgs.txt";
    EXPECT_EQ(core::get_utf8_writable_path(), dir_.str());
    // Each line gets its own newline, the last one too, so an empty entry becomes a blank line.
    // Writing an empty list leaves an empty file, which shows that earlier content is replaced and
    // not appended to.
    core::write_content(path, {"1|p|text|url|k", "", "2||b||"});
    EXPECT_EQ(core::read_files(path), "1|p|text|url|k\n\n2||b||\n");
    core::write_content(path, {});
    EXPECT_EQ(core::read_files(path), "");
}

TEST_F(FileTest, MissingFilesAreErrors) {
    EXPECT_THROW(core::read_files(dir_.str() + "absent.txt"), std::runtime_error);
    EXPECT_THROW(core::write_content(dir_.str() + "no/such/folder/x.txt", {"a"}),
                 std::runtime_error);
}

TEST_F(FileTest, WindowsPathsGoThroughTheHostConversion) {
    globals().platform = "windows";
    std::vector<std::string> asked;
    script().gbkPath = [&](const std::string& p) {
        asked.push_back(p);
        return p + ".gbk";
    };
    std::string path = dir_.str() + "records.txt";
    core::write_content(path, {"x"});
    EXPECT_TRUE(std::filesystem::exists(path + ".gbk"));
    EXPECT_EQ(core::read_files(path), "x\n");
    EXPECT_EQ(core::get_ascii_writable_path(), dir_.str() + ".gbk");
    EXPECT_EQ(asked, (std::vector<std::string>{path, path, dir_.str()}));
}

TEST_F(FileTest, ExistenceOnTheSearchPathOrAsALoadedFrame) {
    std::ofstream(dir_.path() / "capScreen.png") << "png";
    engine::FileUtils::getInstance().addSearchPath(dir_.str(), true);
    EXPECT_TRUE(core::checkFileIsExist("capScreen.png"));
    EXPECT_FALSE(core::checkFileIsExist("nothing.png"));
    // With 1 as the second argument the name is looked up among the loaded sprite frames, so a
    // file that exists on the search path is not found.
    EXPECT_FALSE(core::checkFileIsExist("capScreen.png", 1));
    engine::SpriteFrame frame;
    frame.name = "tp_jlcoin.png";
    engine::SpriteFrameCache::instance().addSpriteFrame(frame);
    EXPECT_TRUE(core::checkFileIsExist("tp_jlcoin.png", 1));
    // The frame cache is a shared instance, so the frame is taken out again to keep it from other
    // tests.
    engine::SpriteFrameCache::instance().removeSpriteFrameByName("tp_jlcoin.png");
}

class SoundTest : public coretest::CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        core::VolumeTarget& t = core::VolumeTarget::get();
        t.setMusicVolume = [this](float v) { music_.push_back(v); };
        t.setEffectsVolume = [this](float v) { effects_.push_back(v); };
    }
    std::vector<float> music_, effects_;
};

TEST_F(SoundTest, StoredVolumesDefaultToFull) {
    core::refreshMusicSetting();
    store().setIntegerForKey("MusicVolume_Value", 40);
    store().setIntegerForKey("SoundVolume_Value", 0);
    core::refreshMusicSetting();
    // Stored values are percentages: 40 becomes 0.4. A missing key means full volume, while a
    // stored 0 means silence, so the two must be told apart.
    EXPECT_EQ(music_, (std::vector<float>{1.0f, 0.4f}));
    EXPECT_EQ(effects_, (std::vector<float>{1.0f, 0.0f}));
}

TEST_F(SoundTest, VolumeOffZeroesTheStoredVolumes) {
    store().setIntegerForKey("MusicVolume_Value", 70);
    store().setBoolForKey("Volume_Off", true);
    core::refreshMusicSetting();
    EXPECT_EQ(music_, (std::vector<float>{0.0f}));
    EXPECT_EQ(effects_, (std::vector<float>{0.0f}));
    // The default of -1 separates a stored 0 from a missing key. The sound key was not set in this
    // test, so reading 0 proves that the refresh wrote it.
    EXPECT_EQ(store().getIntegerForKey("MusicVolume_Value", -1), 0);
    EXPECT_EQ(store().getIntegerForKey("SoundVolume_Value", -1), 0);
}

}  // namespace
