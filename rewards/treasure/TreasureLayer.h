#pragma once
// The treasure-chest dialog of a game table: the chest levels as tabs, the
// treasure points against the shown level's score, and the shown level's six
// possible rewards as cards. The player opens the highest level reached:
// after the confirmation the cards turn face down and shuffle, the player
// picks one, OpenBoxReq goes out, and the reply (handed in by the game
// package through routeOpenBoxRsp) shows the reward; opening clears the
// points on the server.
//
// The pick sends once and waits with the cards locked; the dialog can be
// closed in every state, this wait included. When no reply comes within the
// loading time-out, the dialog unlocks and asks for the balances again: an
// opening whose reply was lost has still cleared the points, and the fund
// update shows that instead of the old points.
//
// The dialog reads the level table it was made with, never the live one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client.pb.h"
#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "rewards/treasure/DataTreasureMgr.h"
#include "rewards/treasure/TreasureFundItemsNode.h"

namespace rewards {

class TreasureLayer : public core::CXUiViewBase {
  public:
    static constexpr int kCards = 6;
    static constexpr int kTabs = 7;
    static constexpr const char* kName = "treasureView";
    static constexpr const char* kViewTip = "当前宝箱可能出现的物品";
    static constexpr const char* kPickTip = "请在下方选择一项奖励";
    static constexpr const char* kClearQuestion = "开启宝藏后将清空积分，确认开启？";
    // How long a pick waits for its reply: the loading overlay's time-out.
    static constexpr double kReplyWaitSeconds = core::Loading::kDelaySeconds;

    TreasureLayer() { isNeedDoLayerOut = true; }
    // The dialog, named "treasureView".
    static std::shared_ptr<TreasureLayer> create();
    // Hands an OpenBoxRsp to the dialog of the running game client (the
    // KelGameView child tagged with the current session); false when there
    // is none or the bytes are no such message.
    static bool routeOpenBoxRsp(const std::string& bytes);

    void onCreate();
    void onEnter() override;
    void onExit() override;

    void onOpenBoxRsp(const bs::client::OpenBoxRsp& reply);
    void showDefaltTreasure();
    void changeTreasure(int level = 1);
    void updateScoreInfo();
    void playShuffleEffect();
    void setFundItemsEnabled(bool touchable);
    void showRewardLayer(const TreasureFundItem& item);
    void startRefreshScore();
    void stopRefreshScore();
    void onOpenPress();
    void onPick(int k);
    // The question the open button asks at level c; empty when it asks none.
    std::string openQuestion(int current) const;

    int shownLevel() const { return _curBtnIndex; }
    bool isOpening() const { return _isOpening; }
    std::optional<int> chosen() const { return _chosenIndex; }
    TreasureFundItemsNode& card(int k) { return *cards_[static_cast<size_t>(k - 1)]; }
    bool refreshRunning() const;
    bool waitingForReply() const { return waiting_; }

    std::shared_ptr<engine::Node> TreasureBg;

  private:
    engine::NodePtr child(const std::string& path) const;
    std::shared_ptr<engine::ui::Widget> tab(int i) const;
    void setTabsBright(int shown);
    void setTabsTouchable(bool touchable);
    void showLevelHeader(const TreasureConfig& level);
    void setOpenEnabled(bool enabled);
    void afterOpening();
    void onClaimTimedOut();
    void onFundChange();
    void shuffleCard(int k);

    int _curBtnIndex = 1;
    bool _isOpening = false;
    std::optional<int> _chosenIndex;
    bool waiting_ = false;
    bool recovering_ = false;
    int levelCount_ = 0;
    std::vector<float> tabHeights_;
    std::vector<engine::Vec2> cardPositions_;
    std::vector<std::unique_ptr<TreasureFundItemsNode>> cards_;
    std::shared_ptr<const DataTreasureMgr> table_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace rewards
