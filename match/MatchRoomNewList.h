#pragma once
// The match list: the scheduled plans of three hall pages as rows (name,
// prize, fee, start, players, sign-up state). A tap runs the entry checks
// and then signs up at once, opens the sign-up detail dialog of a cycle
// match, or leaves it to the entry guidance, which shows its own dialog.
//
// A row whose match detail is not cached yet asks for it; a tap on such a
// row asks again and waits for the detail instead of entering without
// limits. The 60 s plan refresh and the row animation window belong to the
// list's node and end with it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "core/UserInfoRecords.h"
#include "engine/ui/ListView.h"

namespace match {

// The entry limits a row carries, from its own plan only.
struct RowLimits {
    bool paysInBeans = false;
    std::int64_t minimum = 0;  // rounded up to a multiple of 10
    std::optional<std::int64_t> maximum;
    bool detailCached = false;
};

class MatchRoomNewList : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_match_room.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"topContainer", core::bindVar("topContainer", topContainer)},
        {"dikuang", core::bindVar("dikuang", dikuang)},
        {"hall_rooms_pageview", core::bindVar("hall_rooms_pageview", hall_rooms_pageview)},
        {"hall_rooms_pageview1", core::bindVar("hall_rooms_pageview1", hall_rooms_pageview1)}};

    static constexpr std::int64_t jdddz = 11, erddz = 12, lzddz = 13;
    static constexpr float kRowHeight = 113;
    static constexpr double kRefreshSeconds = 60;
    static constexpr const char* kNoRoom = "房间网络连接异常，请您稍后重试。";
    static constexpr const char* kConnecting = "正在连接中...";
    static constexpr const char* kItemLayout = "hall_new/plaza/hall_new_match_room_item.csb";
    static constexpr const char* kSignSheet = "commonModule/hhall_match_liebiao.plist";
    static constexpr const char* kSignSheetImage = "commonModule/hhall_match_liebiao.png";
    static constexpr const char* kNoRoomReport = "斗地主比赛房间配置数据room_data为空";
    static constexpr const char* kLoadingData = "正在加载数据";
    static constexpr const char* kRuleLayout = "commonModule/comm_new_room_match_tanchuang.csb";
    static constexpr const char* kRuleWindowName = "ruleWindow";
    static constexpr const char* kRuleShownKey = "show_rule_window";
    static constexpr const char* kMusic = "sound/bgmusic.mp3";
    // How far the back button and title move on a notched screen.
    static constexpr float kAdaptShift = 110;

    static std::shared_ptr<MatchRoomNewList> create();
    MatchRoomNewList() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;
    void onExit() override;

    // The plans of the game tile's page; pageId highlights its button.
    void refreshRoomsList(std::vector<core::PlanNode> plans, std::int64_t pageId);
    void switchPage(std::int64_t page);
    // The entry checks of a row (nullptr: the blank last row).
    void onClickRoom(const core::PlanNode* plan, const RowLimits& limits);
    void onClickRow(size_t row);
    void reloadRows();
    void refreshFunds();
    void refreshPlans();
    void leave();
    // The top bar's settings, bag and voucher buttons.
    void openSettings();
    void openBag();
    void openVouchers();
    // Closes the rule window: the panel flies to the top bar and goes.
    static void closeRuleWindow(const engine::NodePtr& window);

    static RowLimits limitsOf(const core::PlanNode& plan);
    const std::vector<core::PlanNode>& rows() const { return rows_; }
    const std::shared_ptr<engine::ui::ListView>& table() const { return table_; }
    bool signUpPending() const { return pending_; }

    std::shared_ptr<engine::Node> topContainer;
    std::shared_ptr<engine::Node> dikuang;
    std::shared_ptr<engine::Node> hall_rooms_pageview;
    std::shared_ptr<engine::Node> hall_rooms_pageview1;

  private:
    void wireControls();
    void installBackKey();
    void adaptScreen();
    void showRuleWindowOnce();
    void playMusic();
    void showScoreRankButton();
    void highlightPage(std::int64_t page, bool disable);
    void replaceRows(std::vector<core::PlanNode> plans);
    void fillRow(const std::shared_ptr<engine::ui::Widget>& row, size_t index);
    // The row's item, made on its first plan and reused for the next,
    // with its body back at its resting place.
    engine::NodePtr rowItem(const std::shared_ptr<engine::ui::Widget>& row);
    void openSignDetail(const core::PlanNode& plan);
    void signUpDirectly(const core::PlanNode& plan);
    engine::NodePtr at(const engine::NodePtr& root, const std::string& path) const;
    // The room-entry analytics record of a refused tap.
    static void reportRefusal(const std::string& describe);
    void restoreTapOffset();

    std::vector<core::PlanNode> rows_;
    std::shared_ptr<engine::ui::ListView> table_;
    std::shared_ptr<core::Loading> loading_;
    bool pending_ = false;
    bool animating_ = false;
    bool bagAsked_ = false;
    // The table's scroll offset at the last row tap.
    std::optional<float> tapOffset_;
    // Where the item layout puts a row's body, before its entrance moves it.
    struct BodyRest {
        engine::Vec2 position;
        std::uint8_t opacity = 255;
    };
    std::optional<BodyRest> bodyRest_;
};

}  // namespace match
