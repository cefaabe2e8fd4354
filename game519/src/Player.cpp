#include "game519/src/Player.h"

namespace game519 {

std::shared_ptr<Player> Player::create(int chair) { return std::make_shared<Player>(chair); }

Player::Player(int chair) : chair_(chair) { setName("Player" + std::to_string(chair)); }

void Player::setHandCnt(std::optional<int> count) {
    if (chair_ == 1) return;
    cardcnt = count;
}

void Player::setRangPaiCnt(std::optional<int> count) { rangPaiCnt = count.value_or(0); }

void Player::setLand(bool banker) { bBanker = banker; }

void Player::setTuoguan(bool on) {
    if (chair_ == 1) return;
    tuoguan = on;
}

void Player::setUserInfo(const bs::types::UserRoomInfo& record, int) {
    userId_ = record.user_id();
    gender_ = record.base_info().gender();
}

void Player::updateRank(int rankNo, int count) { rank = std::make_pair(rankNo, count); }

}  // namespace game519
