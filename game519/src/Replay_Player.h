#pragma once
// A seat of the replay table: the recorded player's name, the opponent's
// hand shown face up, the pass label, the landlord or farmer role and the
// final score. Nothing on it takes a touch; it starts hidden.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "game519/src/ReplayRecord.h"

namespace game519::replay {

class Player : public engine::Node {
  public:
    static std::shared_ptr<Player> create(int chair);
    explicit Player(int chair) : chairID(chair) {}

    void setUserInfo(const ReplayRecord::Player& player);
    void showScore(double score);
    void setHandCnt(size_t count, const std::vector<std::uint8_t>& cards);
    // Mode 1 adds the cards; mode 0 removes those that are shown.
    void updateHandcards(int mode, const std::vector<std::uint8_t>& cards);
    void setRangPaiCnt(int n);
    void HideAllState() {
        passShown = false;
        redraw();
    }
    void onUserOutCard(bool played) {
        passShown = !played;
        redraw();
    }
    void setLand(bool flag) { bBanker = flag; }
    void showRoleFace(bool flag) {
        roleShown = flag;
        redraw();
    }
    // Rebuilds the name, role, pass label, score and shown hand.
    void redraw();
    int getPlayerGender() const { return gender; }

    // The role frame shown in place of the portrait, or none.
    std::optional<std::string> roleFrame() const;

    const int chairID;
    std::string nick;
    double score = 0;
    bool scoreShown = false;
    int gender = 0;
    bool bBanker = false;
    bool roleShown = false;
    bool passShown = false;
    int rangCnt = 0;
    size_t cardcnt = 0;
    std::vector<std::uint8_t> handcards;  // sorted
    size_t greyed = 0;                    // first items shown greyed
};

}  // namespace game519::replay
