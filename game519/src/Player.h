#pragma once
// Player, the seat panel of one view chair (1 the own player at the left
// edge above the hand, 2 the opponent in the top right corner): head frame
// with the face, the name, a score slot and a rank slot, the landlord badge
// "sp_land", the trustee mark, one state label at a time and, for the
// opponent, a fan of face-down cards with the conceded ones greyed. It holds
// no game rules: the game client tells it what to show.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "game519/src/CardItem.h"
#include "types.pb.h"

namespace game519 {

class Player : public engine::Node {
  public:
    // State labels of onUserCallScore; kPass is the pass label.
    static constexpr int kNoCall = 1;
    static constexpr int kCall = 2;
    static constexpr int kNoQiang = 3;
    static constexpr int kQiang = 4;
    static constexpr int kNoRang = 5;
    static constexpr int kRang = 6;
    static constexpr int kPass = 7;
    static constexpr double kFaceDelay = 0.1;
    // The built-in faces: cells of the atlas, six a row 140 pixels apart,
    // the men's row on top of the women's.
    static constexpr const char* kFaceAtlas = "Face.png";
    static constexpr int kFaceColumns = 6;
    static constexpr float kFaceStride = 140;
    static constexpr float kFaceWidth = 100;
    static constexpr float kFaceHeight = 129;
    static constexpr float kFaceScale = 0.7f;
    // The own seat's face on the desktop, drawn large and shown small.
    static constexpr const char* kOwnDesktopFace = "hall_rank_face.png";
    static constexpr float kOwnDesktopFaceScale = 0.3f;
    // The atlas cell of a face id and gender (1 a man).
    static engine::Rect faceCell(std::int64_t faceId, int gender);

    static std::shared_ptr<Player> create(int chair);
    explicit Player(int chair);

    int chair() const { return chair_; }

    // The opponent's fan of n cards; the own panel ignores it.
    void setHandCnt(std::optional<int> count);
    // Greys the first n cards of the fan (absent is 0).
    void setRangPaiCnt(std::optional<int> count);
    void setLand(bool banker);
    void HideAllState();
    void onUserCallScore(int code);
    // A play hides the labels; a pass shows the pass label.
    void onUserOutCard(bool played);
    // The trustee mark, on the opponent's panel only.
    void setTuoguan(bool on);
    // 1 selects the man's voices; 0 until the seat's user is known.
    int getPlayerGender() const { return gender_; }
    void showRoleFace(bool) {}
    // The label card the opponent's fan shows face up in its middle while
    // the deal's label card is the opponent's; nothing otherwise.
    void setLabelCard(std::optional<std::uint8_t> card) { labelCard_ = card; }

    void setUserInfo(const bs::types::UserRoomInfo& record, int chair);
    // The seat's user id, 0 when none.
    std::int64_t getUserId() const { return userId_; }
    void updateRank(int rank, int count);
    void hideRankingView();
    // Shows count / 100.
    void updateRedBagValue(std::int64_t count);
    void updateScore(std::int64_t amount);

    // The count the opponent's fan shows; unset until first told.
    std::optional<int> cardcnt;
    int rangPaiCnt = 0;
    // The landlord mark: set when the bid ends, the badge follows at the end
    // of the landlord effect; the consistency check counts the marked panels.
    bool bBanker = false;
    bool tuoguan = false;
    // 0 none, else the state label shown.
    int mark = 0;
    std::optional<std::pair<int, int>> rank;
    std::optional<std::int64_t> redBagValue;
    std::optional<std::int64_t> score;
    int plan_type = 0;

    engine::NodePtr frame, sp_land, sp_tuoguan, scoreSlot, rankSlot, fan;
    std::shared_ptr<engine::Label> nameLabel, scoreLabel, rankLabel;
    std::vector<std::shared_ptr<CardItem>> fanCards;

  private:
    void build();
    void buildOwnFace();
    void showFace(const std::string& imageName);
    void greyFan();
    void showState(int code);

    int chair_;
    int gender_ = 0;
    std::int64_t userId_ = 0;
    std::optional<std::uint8_t> labelCard_;
    std::vector<engine::NodePtr> states_;
    // The state label shown, one at a time and only by showState.
    std::optional<size_t> shownState_;
};

}  // namespace game519
