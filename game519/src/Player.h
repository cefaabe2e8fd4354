#pragma once
// Player, the seat panel of one view chair (1 the own player at the lower
// left, 2 the opponent at the upper right), in its least form: it keeps what
// the game client tells it (the shown card count, the concession greying,
// the landlord and trustee marks, the state mark, the seat's user) so that
// the round flow and its consistency check can read it back. Its pictures
// are still to come.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Node.h"
#include "types.pb.h"

namespace game519 {

class Player : public engine::Node {
  public:
    // State marks of onUserCallScore; kPass is the pass mark.
    static constexpr int kNoCall = 1;
    static constexpr int kCall = 2;
    static constexpr int kNoQiang = 3;
    static constexpr int kQiang = 4;
    static constexpr int kNoRang = 5;
    static constexpr int kRang = 6;
    static constexpr int kPass = 7;

    static std::shared_ptr<Player> create(int chair);
    explicit Player(int chair);

    int chair() const { return chair_; }

    // The opponent's card backs; nothing on the own panel. Absent shows none.
    void setHandCnt(std::optional<int> count);
    // Greys the first n card backs.
    void setRangPaiCnt(std::optional<int> count);
    void setLand(bool banker);
    void HideAllState() { mark = 0; }
    void onUserCallScore(int kind) { mark = kind; }
    // A play hides the marks; a pass shows the pass mark.
    void onUserOutCard(bool played) { mark = played ? 0 : kPass; }
    // The trustee mark, on the opponent's panel only.
    void setTuoguan(bool on);
    // 1 selects the man's voices; 0 until the seat's user is known.
    int getPlayerGender() const { return gender_; }
    void showRoleFace(bool) {}

    void setUserInfo(const bs::types::UserRoomInfo& record, int chair);
    // The seat's user id, 0 when none.
    std::int64_t getUserId() const { return userId_; }
    void updateRank(int rank, int count);
    void hideRankingView() { rank.reset(); }
    void updateRedBagValue(std::int64_t count) { redBagValue = count; }
    void updateScore(std::int64_t amount) { score = amount; }

    // The count the opponent's panel shows; unset until first told.
    std::optional<int> cardcnt;
    int rangPaiCnt = 0;
    // The landlord mark; the consistency check counts the panels that show it.
    bool bBanker = false;
    bool tuoguan = false;
    // 0 none, else one of the marks above.
    int mark = 0;
    std::optional<std::pair<int, int>> rank;
    std::optional<std::int64_t> redBagValue;
    std::optional<std::int64_t> score;

  private:
    int chair_;
    int gender_ = 0;
    std::int64_t userId_ = 0;
};

}  // namespace game519
