// Which files the card game's sound manager plays for each game event, by
// sex and settings, through the engine's recording audio output.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/UserDefault.h"
#include "game519/src/SoundMangerDDZ.h"
#include "tests/support/app/AppFixture.h"

namespace game519test {
namespace {

using engine::RecordingAudioDevice;
using game519::SoundMangerDDZ;

// The engine owns one audio device, so the fixture installs a recording one for each test and
// reads back what the manager started. Tests set `draw_` or the stored settings, call the manager,
// then compare what `takeEffects` returns.
class SoundTest : public testkit::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto device = std::make_unique<RecordingAudioDevice>();
        // The raw pointer has to be taken before the move, which hands ownership to the engine and
        // leaves `device` empty. It serves the test until `TearDown` installs another device.
        device_ = device.get();
        engine::AudioEngine::getInstance().setDevice(std::move(device));
        // The manager's random source returns `draw_` as it stands at the moment of the call, so a
        // test picks a voice variant by assigning `draw_` just before it plays something.
        sound().setRandom([this] { return draw_; });
    }
    void TearDown() override {
        // Replacing the device keeps later tests from finding this test's recordings. `device_` is
        // not to be read from here on.
        engine::AudioEngine::getInstance().setDevice(std::make_unique<RecordingAudioDevice>());
        AppFixture::TearDown();
    }
    SoundMangerDDZ& sound() { return SoundMangerDDZ::getInstance(); }
    engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    // The effect and voice files started since the last call.
    std::vector<std::string> takeEffects() {
        std::vector<std::string> out;
        // Reading starts at the first entry not yet taken. Music entries are left out of the
        // result but still passed over, so a background track never shows up in a later
        // comparison.
        for (size_t i = seen_; i < device_->played.size(); ++i) {
            if (!device_->played[i].music) out.push_back(device_->played[i].path);
        }
        seen_ = device_->played.size();
        return out;
    }

    RecordingAudioDevice* device_ = nullptr;
    double draw_ = 0;
    size_t seen_ = 0;
};

using Files = std::vector<std::string>;

// One played hand and the files expected for it. The rows use face 14 for the ace, 15 for the two,
// 16 and 17 for the jokers. Sex 1 selects the man's folder; 2, and 0 in the big joker's row, give
// the woman's.
struct HandCase {
    const char* name;
    int kind;
    int face;
    int sex;
    double draw;
    Files files;
};
// GoogleTest finds this by argument lookup and prints the hand in a failure message instead of the
// raw bytes of the struct.
void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.name << " kind " << c.kind << " face " << c.face;
}

class HandVoiceTest : public SoundTest, public testing::WithParamInterface<HandCase> {};

TEST_P(HandVoiceTest, PlaysTheFilesOfTheHand) {
    const HandCase& c = GetParam();
    draw_ = c.draw;
    // `draw_` has to be set before this call, since the variant is drawn while the hand is being
    // played.
    sound().playSound(c.kind, 0, c.face, c.sex);
    EXPECT_EQ(takeEffects(), c.files);
}

// The lists are compared in order: a straight speaks first and then plays its effect, a plane does
// the reverse. With two plane voices, a draw of 0.2 gives `three_line0` and 0.7 gives
// `three_line1`; bombs run from `bomb1` at 0.0 to `bomb3` at 0.99. Kinds 0, 13 and 18 must stay
// silent, not fail.
INSTANTIATE_TEST_SUITE_P(
    Hands, HandVoiceTest,
    testing::Values(
        HandCase{"SingleAce", 1, 14, 2, 0, {"sound/woman/1.mp3"}},
        HandCase{"SingleTwoMan", 1, 15, 1, 0, {"sound/man/2.mp3"}},
        HandCase{"SmallJoker", 1, 16, 2, 0, {"sound/woman/14.mp3"}},
        HandCase{"BigJoker", 1, 17, 0, 0, {"sound/woman/15.mp3"}},
        HandCase{"SingleTen", 1, 10, 2, 0, {"sound/woman/10.mp3"}},
        HandCase{"PairOfAces", 2, 14, 2, 0, {"sound/woman/db_1.mp3"}},
        HandCase{"ThreeTwos", 3, 15, 1, 0, {"sound/man/thr_2.mp3"}},
        HandCase{"Straight", 4, 9, 2, 0, {"sound/woman/line.mp3", "sound/shunzi.mp3"}},
        HandCase{"PairStraight", 5, 9, 1, 0, {"sound/man/db_line.mp3", "sound/liandui.mp3"}},
        HandCase{"FourWithSingles", 9, 5, 2, 0.9, {"sound/woman/four_take_one0.mp3"}},
        HandCase{
            "PlaneFirstVoice", 11, 5, 2, 0.2, {"sound/feiji.mp3", "sound/woman/three_line0.mp3"}},
        HandCase{
            "PlaneSecondVoice", 12, 5, 2, 0.7, {"sound/feiji.mp3", "sound/woman/three_line1.mp3"}},
        HandCase{"BombLowDraw", 14, 5, 1, 0.0, {"sound/man/bomb1.mp3"}},
        HandCase{"BombHighDraw", 17, 5, 1, 0.99, {"sound/man/bomb3.mp3"}},
        HandCase{"Rocket", 16, 17, 2, 0.5, {"sound/woman/rocket0.mp3"}},
        HandCase{"KindThirteen", 13, 5, 2, 0, {}}, HandCase{"NoHand", 0, 5, 2, 0, {}},
        HandCase{"KindAboveRange", 18, 5, 2, 0, {}}),
    [](const testing::TestParamInfo<HandCase>& info) { return std::string(info.param.name); });

TEST_F(SoundTest, EventsPlayTheirEffectsAndVoices) {
    struct Case {
        const char* what;
        std::function<void()> call;
        Files files;
    };
    // A draw of 0.5 lands on the second of two variants, so the woman's call of 2 plays `call2_1`.
    // The man's call of 2 still plays `call2_0`.
    draw_ = 0.5;
    // The edges of the accepted input are in the table too: conceding 3 speaks while 0 and 6 are
    // silent, a bid with flag 3 or without an answer is silent, and a final score of 0 has its own
    // sound between win and lose.
    const std::vector<Case> cases = {
        {"pass, man", [&] { sound().playPass(1); }, {"sound/man/pass2.mp3"}},
        {"button", [&] { sound().playHitBtn(); }, {"sound/btn.mp3"}},
        {"deal", [&] { sound().playHitCard(); }, {"sound/dispatch_card.mp3"}},
        {"clock", [&] { sound().playTime(); }, {"sound/clock.mp3"}},
        {"call no", [&] { sound().playCallScore(0, 1); }, {"sound/man/call_no.mp3"}},
        {"call 3", [&] { sound().playCallScore(3, 2); }, {"sound/woman/call3_1.mp3"}},
        {"call 2 woman", [&] { sound().playCallScore(2, 2); }, {"sound/woman/call2_1.mp3"}},
        {"call 2 man", [&] { sound().playCallScore(2, 1); }, {"sound/man/call2_0.mp3"}},
        {"concede 3", [&] { sound().playRangZhang(3); }, {"sound/woman/rang3zhang.mp3"}},
        {"concede 0", [&] { sound().playRangZhang(0); }, {}},
        {"concede 6", [&] { sound().playRangZhang(6); }, {}},
        {"bid call", [&] { sound().playCallScore2(1, 1, 1); }, {"sound/man/2jiaodizhu.mp3"}},
        {"bid no call", [&] { sound().playCallScore2(1, 0, 2); }, {"sound/woman/2bujiao.mp3"}},
        {"bid rob", [&] { sound().playCallScore2(2, 1, 2); }, {"sound/woman/2qiangdizhu.mp3"}},
        {"bid no rob", [&] { sound().playCallScore2(2, 0, 1); }, {"sound/man/2buqiang.mp3"}},
        {"bid flag 3", [&] { sound().playCallScore2(3, 1, 1); }, {}},
        {"bid no answer", [&] { sound().playCallScore2(1, std::nullopt, 1); }, {}},
        {"concession answer", [&] { sound().playRang(1, 1); }, {}},
        {"landlord", [&] { sound().playLand(); }, {}},
        {"start", [&] { sound().playStart(); }, {"sound/start.mp3"}},
        {"win", [&] { sound().playEnd(20); }, {"sound/win.mp3"}},
        {"draw", [&] { sound().playEnd(0); }, {"sound/end.mp3"}},
        {"lose", [&] { sound().playEnd(-5); }, {"sound/lose.mp3"}},
        {"spring fail woman", [&] { sound().playSringLose(2); }, {}},
        {"spring fail man", [&] { sound().playSringLose(1); }, {"sound/man/springFail0.mp3"}},
        {"warning", [&] { sound().playWarning(); }, {"sound/warning.mp3"}},
    };
    for (const Case& c : cases) {
        c.call();
        // Taking the effects after every call empties the list for the next case, so a stray file
        // is blamed on the event that started it.
        EXPECT_EQ(takeEffects(), c.files) << c.what;
    }
}

TEST_F(SoundTest, AZeroEffectsVolumeSilencesTheMutedCallsButNotTheMusic) {
    // Volumes are stored as whole percentages, while the device takes fractions: 60 becomes 0.6
    // below.
    store().setIntegerForKey("SoundVolume_Value", 0);
    store().setIntegerForKey("MusicVolume_Value", 60);
    sound().playHitBtn();
    sound().playSound(1, 0, 10, 1);
    sound().playEnd(3);
    // Muted calls must start no file at all; a file started at volume 0 would still be recorded
    // and fail here.
    EXPECT_TRUE(takeEffects().empty());
    sound().playBackGround();
    ASSERT_TRUE(device_->music);
    EXPECT_EQ(device_->music->path, "sound/beijin1.mp3");
    EXPECT_TRUE(device_->music->loop);
    EXPECT_FLOAT_EQ(device_->musicVolume, 0.6f);
    EXPECT_FLOAT_EQ(device_->effectsVolume, 0.0f);
    // The setting is read again on the next call.
    store().setIntegerForKey("SoundVolume_Value", 100);
    sound().playHitBtn();
    EXPECT_EQ(takeEffects(), Files{"sound/btn.mp3"});
    sound().stopBackGround();
    EXPECT_FALSE(device_->music);
}

TEST_F(SoundTest, VolumeOffStartsTheMusicSilentAndMutesLaterCalls) {
    store().setBoolForKey("Volume_Off", true);
    sound().playBackGround();
    ASSERT_TRUE(device_->music);
    EXPECT_FLOAT_EQ(device_->musicVolume, 0.0f);
    // Starting the music with the sound switched off also writes 0 to the effects setting. The
    // default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().getIntegerForKey("SoundVolume_Value", -1), 0);
    // This call is silent because of the 0 that `playBackGround` stored, so the order of the two
    // calls matters.
    sound().playStart();
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(SoundTest, CallsAreNotedOnlyWhenAskedAndThenOnlyTheLatest) {
    // A whole evening of play notes nothing unless a reader asked for it.
    for (int i = 0; i < 20000; ++i) sound().playHitCard();
    EXPECT_TRUE(sound().played().empty());
    sound().recordCalls(8);
    // The argument cycles through 1 to 5. The last round has i = 19999, and 19999 % 5 + 1 is 5,
    // which is why the newest note must read `playRangZhang(5)`.
    for (int i = 0; i < 20000; ++i) sound().playRangZhang(i % 5 + 1);
    ASSERT_EQ(sound().played().size(), 8u);
    EXPECT_EQ(sound().played().back(), "playRangZhang(5)");
    // A smaller limit drops the oldest calls at once.
    sound().recordCalls(2);
    EXPECT_EQ(sound().played().size(), 2u);
    EXPECT_EQ(sound().played().back(), "playRangZhang(5)");
}

TEST_F(SoundTest, EveryVoiceAndEffectNamedShipsUnderTheResources) {
    // The shipped sound sheet holds every file the manager can name.
    const std::string root = std::string(HALL_RES_DIR) + "/";
    for (const char* file : {"sound/btn.mp3", "sound/beijin1.mp3", "sound/woman/rang5zhang.mp3",
                             "sound/man/three_line1.mp3", "sound/woman/pass4.mp3",
                             "sound/man/springFail0.mp3", "sound/shunzi.mp3"}) {
        // Being able to open the file is the whole check; its contents are not decoded. The name
        // goes into the message, so one missing file is identified while the loop goes on to the
        // rest.
        EXPECT_TRUE(std::ifstream(root + file).good()) << file;
    }
}

}  // namespace
}  // namespace game519test
