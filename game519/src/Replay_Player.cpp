// A seat of the replay table.
#include "game519/src/Replay_Player.h"

#include <algorithm>

#include "game519/src/GameLogic.h"

namespace game519::replay {

std::shared_ptr<Player> Player::create(int chair) {
    auto p = std::make_shared<Player>(chair);
    p->setName("replay_player" + std::to_string(chair));
    p->setVisible(false);
    return p;
}

void Player::setUserInfo(const ReplayRecord::Player& player) {
    nick = player.nick;
    score = player.score;
    gender = player.face;
}

void Player::showScore(double s) {
    score = s;
    scoreShown = true;
}

void Player::setHandCnt(size_t count, const std::vector<std::uint8_t>& cards) {
    cardcnt = count;
    handcards = cards;
    GameLogic::sortCard(handcards);
    if (handcards.size() > count) handcards.resize(count);
    setRangPaiCnt(rangCnt);
}

void Player::updateHandcards(int mode, const std::vector<std::uint8_t>& cards) {
    std::vector<std::uint8_t> next = handcards;
    if (mode == 1) {
        next.insert(next.end(), cards.begin(), cards.end());
    } else {
        for (std::uint8_t c : cards) {
            const auto it = std::find(next.begin(), next.end(), c);
            if (it != next.end()) next.erase(it);
        }
    }
    setHandCnt(next.size(), next);
}

// The count is kept at what the hand can show: with 2 cards left, a
// concession of 3 greys both and is remembered as 2.
void Player::setRangPaiCnt(int n) {
    rangCnt = std::max(0, n);
    if (static_cast<size_t>(rangCnt) > cardcnt && cardcnt > 0) rangCnt = static_cast<int>(cardcnt);
    greyed = std::min(static_cast<size_t>(rangCnt), cardcnt);
}

std::optional<std::string> Player::roleFrame() const {
    if (!roleShown) return std::nullopt;
    const char* role = bBanker ? "banker" : "farmer";
    return std::string(role) + (gender == 1 ? "_m.png" : "_f.png");
}

}  // namespace game519::replay
