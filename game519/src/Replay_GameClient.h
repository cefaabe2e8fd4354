#pragma once
// Plays back one finished game from its replay record: fetches the record
// from the replay share server, seats the two recorded players and applies
// the record's steps on a repeating 1 s timer, each play after a clock at
// the acting chair. The opener pushes it in a scene of its own; it leaves
// by popping the running scene. A record that cannot be fetched or read
// tells the player and leaves, so no empty table stays behind an overlay.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/HttpResponse.h"
#include "engine/Node.h"
#include "game519/src/ReplayRecord.h"
#include "game519/src/Replay_Func.h"
#include "game519/src/Replay_GameView.h"
#include "game519/src/Replay_Player.h"
#include "hub/DataTransBuilders.h"

namespace core {
class Loading;
}

namespace game519::replay {

class GameClient : public engine::Node {
  public:
    static constexpr const char* kLoadingText = "正在加载录像...";
    static constexpr const char* kNotReady = "该录像尚未制作完成,请稍候。";
    static constexpr const char* kFetchFailed = "录像加载失败,请稍后再试。";
    static constexpr const char* kExitAsk = "录像正在播放中,是否退出？";
    static constexpr const char* kReportAsk =
        "举报玩家需实事求是，恶意举报将会被系统惩罚，是否确认举报?";
    static constexpr const char* kReportDone = "举报成功！";
    static constexpr const char* kShareRootKey = "replay_share_root";
    static constexpr double kStepSeconds = 1.0;
    static constexpr float kBackgroundAspect = 1.775f;
    static constexpr float kWaitAniRise = 110;
    // The sheets the table's pictures come from: list file and texture.
    static constexpr std::pair<const char*, const char*> kSheets[] = {
        {"game519/res/twoddz_res.plist", "game519/res/twoddz_res.png"},
        {"roleface.plist", "roleface.png"},
        {"game_ddz/poker.plist", "game_ddz/poker.png"}};

    enum class Step { TableStatus, Begin, SendCard, BidScoreEnd, OutCard, GameOver };

    static std::shared_ptr<GameClient> create(std::string gameID, bool isReported);
    GameClient(std::string gameID, bool isReported);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The replay share server's root ("http://host:port"); from the build
    // setting replay_share_root unless set here.
    static void setShareRoot(std::optional<std::string> root);
    std::string replayUrl() const;

    void getReplayFile();
    void loadReplayData(const engine::HttpResponse& response);
    // Takes a record text as the fetch delivers it; false when it was refused.
    bool startReplay(const std::string& body);

    void onExitPressed();
    void onReportPressed();

    const std::string gameID;
    bool isReported;
    std::optional<hub::DataTransBuilders::OffenseReport> report;
    std::optional<ReplayRecord> record;
    int seat_id = 0;
    std::vector<std::uint8_t> handdata;
    std::array<size_t, 3> hand_cnt{};
    int nQiangCnt = 0;
    int banker_id = 0;
    std::vector<std::uint8_t> backcards;
    std::optional<int> conced_seat;
    // The tip that refused the replay, once shown.
    std::optional<std::string> refusal;
    bool warningShown = false;
    bool ended = false;
    std::shared_ptr<GameView> gameview;
    std::array<std::shared_ptr<Player>, 3> player;  // by chair, [0] unused

    int chairOf(int seat) const;
    void showWarningAnimation(bool show);
    bool stepping() const;

  private:
    void addBackground();
    void addButtons();
    // The wait animation, made on first use above the centre.
    void showWaitAni(const std::string& mode);
    void tick();
    void apply(Step step);
    void onTableStatus();
    void onBegin();
    void onSendCard();
    void onBidScoreEnd();
    void onOutCard(const ReplayRecord::Play& play);
    void gameover();
    void refuse(const std::string& message, const std::string& reason);
    void leave();

    std::shared_ptr<core::Loading> loading_;
    Replay_Func::Queue<Step> steps_;
    std::optional<Step> current_;
    size_t stepIndex_ = 0;
    bool firstTick_ = true;
    bool warningArmed_ = false;
    uint64_t requestId_ = 0;
};

}  // namespace game519::replay
