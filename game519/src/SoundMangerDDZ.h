#pragma once
// SoundMangerDDZ, the card game's sound manager: the voices of played hands,
// passes, bids and concessions, the game's effects and its background music,
// played through the engine's audio output. It keeps no settings: every call
// reads the volumes from the key-value store again, and every call with the
// mute test is silent while "SoundVolume_Value" is 0.
//
// Voices lie in "sound/man/" (sex 1) or "sound/woman/" (any other sex);
// effects directly in "sound/". Once asked to (recordCalls), each call is
// also noted in order as "name(arguments)", so that what the game asked for
// can be read back; the note keeps only the latest calls.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game519 {

class SoundMangerDDZ {
  public:
    // The running App's sound manager, made on first use.
    static SoundMangerDDZ& getInstance();
    SoundMangerDDZ();

    // Applies the stored volumes to the engine.
    void refreshMusicSetting();
    // True when the effects volume is 0.
    bool isSoundOff() const;

    // A played hand: hand kind (1 to 17), its highest logic value (unused),
    // the face value (rank + 2), the seat's sex.
    void playSound(int kind, int value, int face, int sex);
    void playBackGround();
    void stopBackGround();
    void playPass(int sex);
    void playHitBtn();
    void playHitCard();
    void playTime();
    void playOutCard();
    void playCallScore(int score, int sex);
    void playSringWin(int sex);
    void playSringLose(int sex);
    void playDissCard(int sex);
    void playRangZhang(int count, int sex = 0);
    void playWarning();
    // flag 1 call, 2 rob; answer 0 no, else yes. A missing flag or answer
    // plays nothing.
    void playCallScore2(std::optional<int> flag, std::optional<int> answer, int sex);
    void playRang(int answer, int sex);
    void playCallCard();
    void playLand();
    void playStart();
    void playEnd(std::int64_t delta);

    // Draws from [0, 1) for the random variants; tests fix it.
    void setRandom(std::function<double()> random) { random_ = std::move(random); }
    // Starts noting the calls, keeping at most `limit` (the oldest go first).
    void recordCalls(size_t limit = kDefaultRecordLimit);
    static constexpr size_t kDefaultRecordLimit = 512;
    // The calls noted since recordCalls; nothing when it was never asked.
    const std::deque<std::string>& played() const { return played_; }

  private:
    void note(std::string call);
    static std::string voice(int sex, const std::string& file);
    static void effect(const std::string& file);
    static void say(int sex, const std::string& file);
    int variant(int count);

    std::function<double()> random_;
    size_t recordLimit_ = 0;
    std::deque<std::string> played_;
};

}  // namespace game519
