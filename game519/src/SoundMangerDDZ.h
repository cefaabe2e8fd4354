#pragma once
// SoundMangerDDZ, the card game's sound manager, in its least form: one
// service of the App that takes every call the game makes and keeps the
// calls in order (as "name(arguments)") instead of playing them. Choosing
// and playing the voice files is still to come.
#include <cstdint>
#include <string>
#include <vector>

namespace game519 {

class SoundMangerDDZ {
  public:
    // The running App's sound manager, made on first use.
    static SoundMangerDDZ& getInstance();

    void playBackGround() { note("playBackGround()"); }
    void stopBackGround() { note("stopBackGround()"); }
    void playHitBtn() { note("playHitBtn()"); }
    void playStart() { note("playStart()"); }
    void playHitCard() { note("playHitCard()"); }
    void playWarning() { note("playWarning()"); }
    // flag 1 call, 2 rob; answer 0 no, 1 yes; gender 1 the man's voice.
    void playCallScore2(int flag, int answer, int gender);
    void playRangZhang(int count);
    void playPass(int gender);
    void playEnd(std::int64_t delta);
    // A play's voice: card type, highest value, its face number, gender.
    void playOutCard(int type, int value, int face, int gender);
    // The turn clock's tick on its last five seconds.
    void playClock() { note("playClock()"); }

    const std::vector<std::string>& played() const { return played_; }

  private:
    void note(std::string call) { played_.push_back(std::move(call)); }
    std::vector<std::string> played_;
};

}  // namespace game519
