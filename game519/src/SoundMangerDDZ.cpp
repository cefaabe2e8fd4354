/*
 * Turns game events into sound file paths and hands them to the engine's audio output. The usual
 * path of a play method is to note the call, test for mute, choose a file name, sometimes with a
 * random variant, and play it through say for a voice or effect for a plain effect. Noting comes
 * before the mute test, so the record also holds calls that made no sound. The methods share one
 * random source and one bounded record, while the mute state is read from the key-value store at
 * each test.
 */
#include "game519/src/SoundMangerDDZ.h"

#include <random>

#include "core/App.h"
#include "core/GlobalFunSound.h"
#include "engine/AudioEngine.h"
#include "engine/UserDefault.h"

namespace game519 {
namespace {

constexpr const char* kSoundKey = "SoundVolume_Value";
constexpr const char* kDir = "sound/";

engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

// Joins the values with commas and no spaces, so 1, 0, 5, 1 becomes "1,0,5,1"; the separator is
// left out while the output is still empty.
std::string args(std::initializer_list<std::int64_t> values) {
    std::string out;
    for (std::int64_t v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

// The file number of a face value for kinds 1 to 3: aces and twos are 1 and
// 2; the jokers (singles only) are 14 and 15.
int faceFile(int kind, int face) {
    if (face == 14) return 1;
    if (face == 15) return 2;
    if (kind == 1 && face == 16) return 14;
    if (kind == 1 && face == 17) return 15;
    // Other faces pass through unchanged: a pair of face 5 stays 5, while a pair of face 14 has
    // become 1 and a single of face 16 has become 14.
    return face;
}

}  // namespace

SoundMangerDDZ& SoundMangerDDZ::getInstance() { return core::App::get().lazy<SoundMangerDDZ>(); }

SoundMangerDDZ::SoundMangerDDZ() {
    // The volumes the settings apply go to the engine's output unless
    // someone else took them.
    core::VolumeTarget& target = core::VolumeTarget::get();
    if (!target.setMusicVolume)
        target.setMusicVolume = [](float v) { audio().setBackgroundMusicVolume(v); };
    if (!target.setEffectsVolume)
        target.setEffectsVolume = [](float v) { audio().setEffectsVolume(v); };
    // The generator lives inside the closure, which must be mutable because each draw advances its
    // state; it is seeded once, here.
    random_ = [engine = std::mt19937(std::random_device{}())]() mutable {
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
    };
}

void SoundMangerDDZ::recordCalls(size_t limit) {
    // A smaller limit drops the oldest entries at once, and a limit of 0 empties the record and
    // stops further noting.
    recordLimit_ = limit;
    while (played_.size() > recordLimit_) played_.pop_front();
}

void SoundMangerDDZ::note(std::string call) {
    if (recordLimit_ == 0) return;
    // Makes room before adding, so a full record of 512 loses its oldest call and stays at 512.
    if (played_.size() == recordLimit_) played_.pop_front();
    played_.push_back(std::move(call));
}

void SoundMangerDDZ::refreshMusicSetting() { core::refreshMusicSetting(); }

bool SoundMangerDDZ::isSoundOff() const {
    // A store without this key yields 100, so sound counts as on until a 0 is stored.
    return engine::UserDefault::getInstance().getIntegerForKey(kSoundKey, 100) == 0;
}

std::string SoundMangerDDZ::voice(int sex, const std::string& file) {
    return std::string(kDir) + (sex == 1 ? "man/" : "woman/") + file;
}

void SoundMangerDDZ::effect(const std::string& file) { audio().playEffect(kDir + file); }

void SoundMangerDDZ::say(int sex, const std::string& file) { audio().playEffect(voice(sex, file)); }

int SoundMangerDDZ::variant(int count) {
    const int i = static_cast<int>(random_() * count);
    return i < 0 ? 0 : (i >= count ? count - 1 : i);
}

void SoundMangerDDZ::playSound(int kind, int value, int face, int sex) {
    note("playSound(" + args({kind, value, face, sex}) + ")");
    if (isSoundOff()) return;
    // Worked out for every kind, though only kinds 1 to 3 put it in the file name: kind 2, face
    // 14, sex 1 plays "sound/man/db_1.mp3".
    const std::string v = std::to_string(faceFile(kind, face));
    switch (kind) {
        case 1:
            say(sex, v + ".mp3");
            break;
        case 2:
            say(sex, "db_" + v + ".mp3");
            break;
        case 3:
            say(sex, "thr_" + v + ".mp3");
            break;
        case 4:
            say(sex, "line.mp3");
            effect("shunzi.mp3");
            break;
        case 5:
            say(sex, "db_line.mp3");
            effect("liandui.mp3");
            break;
        case 6:
            say(sex, "thr.mp3");
            break;
        case 7:
            say(sex, "three_take_one.mp3");
            break;
        case 8:
            say(sex, "three_take_db.mp3");
            break;
        case 9:
            say(sex, "four_take_one0.mp3");
            break;
        case 10:
            say(sex, "four_take_db.mp3");
            break;
        case 11:
        case 12:
            effect("feiji.mp3");
            say(sex, "three_line" + std::to_string(variant(2)) + ".mp3");
            break;
        case 14:
        case 15:
        case 17:
            // variant counts from 0 and these files from 1, so draws of 0 to 2 become bomb1 to
            // bomb3.
            say(sex, "bomb" + std::to_string(variant(3) + 1) + ".mp3");
            break;
        case 16:
            say(sex, "rocket0.mp3");
            break;
        default:
            break;  // 13, or no hand
    }
}

void SoundMangerDDZ::playBackGround() {
    note("playBackGround()");
    audio().playBackgroundMusic(std::string(kDir) + "beijin1.mp3", true);
    // No mute test stands in this method, as isSoundOff reads the effects volume; the stored
    // volumes are applied again once the track has been started.
    core::refreshMusicSetting();
}

void SoundMangerDDZ::stopBackGround() {
    note("stopBackGround()");
    audio().stopBackgroundMusic();
}

void SoundMangerDDZ::playPass(int sex) {
    note("playPass(" + args({sex}) + ")");
    if (!isSoundOff()) say(sex, "pass" + std::to_string(variant(5)) + ".mp3");
}

void SoundMangerDDZ::playHitBtn() {
    note("playHitBtn()");
    if (!isSoundOff()) effect("btn.mp3");
}

void SoundMangerDDZ::playHitCard() {
    note("playHitCard()");
    if (!isSoundOff()) effect("dispatch_card.mp3");
}

void SoundMangerDDZ::playTime() {
    note("playTime()");
    if (!isSoundOff()) effect("clock.mp3");
}

void SoundMangerDDZ::playOutCard() {
    note("playOutCard()");
    if (!isSoundOff()) effect("out_card.mp3");
}

void SoundMangerDDZ::playCallScore(int score, int sex) {
    note("playCallScore(" + args({score, sex}) + ")");
    if (isSoundOff()) return;
    if (score == 0) {
        say(sex, "call_no.mp3");
    } else if (score == 3) {
        say(sex, "call3_" + std::to_string(variant(2)) + ".mp3");
    } else {
        // Sex 1 takes index 0 and other values draw from 0 to 2, so score 2 with sex 1 plays
        // "sound/man/call2_0.mp3".
        const int i = sex == 1 ? 0 : variant(3);
        say(sex, "call" + std::to_string(score) + "_" + std::to_string(i) + ".mp3");
    }
}

void SoundMangerDDZ::playSringWin(int sex) {
    note("playSringWin(" + args({sex}) + ")");
    say(sex, "spring0.mp3");
}

void SoundMangerDDZ::playSringLose(int sex) {
    note("playSringLose(" + args({sex}) + ")");
    if (sex == 1) say(sex, "springFail0.mp3");
}

void SoundMangerDDZ::playDissCard(int sex) {
    note("playDissCard(" + args({sex}) + ")");
    say(sex, "discard" + std::to_string(variant(2)) + ".mp3");
}

void SoundMangerDDZ::playRangZhang(int count, int sex) {
    note("playRangZhang(" + args({count}) + ")");
    // Only counts 1 to 5 lead to a file name; 0 or 6 is noted but stays silent.
    if (isSoundOff() || count < 1 || count > 5) return;
    say(sex, "rang" + std::to_string(count) + "zhang.mp3");
}

void SoundMangerDDZ::playWarning() {
    note("playWarning()");
    if (!isSoundOff()) effect("warning.mp3");
}

void SoundMangerDDZ::playCallScore2(std::optional<int> flag, std::optional<int> answer, int sex) {
    // A missing value is noted as -1, which keeps it apart from the answer 0.
    note("playCallScore2(" + args({flag.value_or(-1), answer.value_or(-1), sex}) + ")");
    if (isSoundOff() || !flag || !answer) return;
    if (*flag == 1) say(sex, *answer == 0 ? "2bujiao.mp3" : "2jiaodizhu.mp3");
    if (*flag == 2) say(sex, *answer == 0 ? "2buqiang.mp3" : "2qiangdizhu.mp3");
}

void SoundMangerDDZ::playRang(int answer, int sex) {
    note("playRang(" + args({answer, sex}) + ")");
}

void SoundMangerDDZ::playCallCard() {
    note("playCallCard()");
    if (!isSoundOff()) effect("call_card.mp3");
}

void SoundMangerDDZ::playLand() { note("playLand()"); }

void SoundMangerDDZ::playStart() {
    note("playStart()");
    if (!isSoundOff()) effect("start.mp3");
}

void SoundMangerDDZ::playEnd(std::int64_t delta) {
    note("playEnd(" + args({delta}) + ")");
    if (isSoundOff()) return;
    // The sign of delta picks the ending: 250 plays win.mp3, 0 plays end.mp3 and -250 plays
    // lose.mp3.
    effect(delta > 0 ? "win.mp3" : (delta == 0 ? "end.mp3" : "lose.mp3"));
}

}  // namespace game519
