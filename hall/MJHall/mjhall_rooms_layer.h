#pragma once
// mjhall_rooms_layer, the rooms screen of one game page: its plans in a
// paged grid of tiles, a top bar with back, settings, rules help, bag and
// add-coin buttons and the player's gold, and a quick-start button. The
// hall pushes it as a scene of its own ("roomsLayer" in a KelGameView of
// that name); a plan-tile tap goes back to the hall, which checks the
// entry limits and signs up.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "core/UserInfoRecords.h"
#include "core/eventConfig.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "hall/NodeEventListeners.h"
#include "hall/RoomsLayerTarget.h"

namespace hall {

class mjhall_nodeItem;

// The hall's operations a rooms screen calls.
struct RoomsCallbacks {
    // A timed plan's tile, and any other plan's tile.
    std::function<void(const engine::NodePtr& button)> onMatchTile;
    std::function<void(const engine::NodePtr& button)> onRoomTile;
    std::function<void(const engine::NodePtr& button, const nlohmann::json& record,
                       const std::shared_ptr<core::Loading>& overlay)>
        quickStart;
    std::function<void()> jumptoMatch;
    std::function<std::string(int64_t pageId)> getQuickStartGameName;
};

class mjhall_rooms_layer : public core::CXUiViewBase, public RoomsLayerTarget {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_templateC.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Panel_Container", core::bindVar("Panel_Container", Panel_Container)},
        {"hall_rooms_pageview", core::bindVar("hall_rooms_pageview", hall_rooms_pageview)},
        {"topContainer", core::bindVar("topContainer", topContainer)},
        {"bottomContainer", core::bindVar("bottomContainer", bottomContainer)}};

    static constexpr const char* kBagName = "pocket";
    static constexpr const char* kShopName = "shop";
    static constexpr const char* kSettingName = "settingLayer";
    static constexpr const char* kHelpName = "mjhall_help";
    static constexpr const char* kMusic = "sound/bgmusic.mp3";

    static std::shared_ptr<mjhall_rooms_layer> create();
    mjhall_rooms_layer() {
        isNeedDoLayerOut = true;
        isOnTouchEable = true;
    }
    void onCreate();
    void onEnter() override;
    void onExit() override;

    void refreshRoomsList(const std::vector<core::PlanNode>& plans, int64_t pageId, bool flag,
                          RoomsCallbacks callbacks, const nlohmann::json& record);
    void customPageViewData(const std::vector<core::PlanNode>& plans, int columns, int rows,
                            float rowStep, float columnStep, int tileType);
    void setBackEvent(const core::EventRecord& record);
    void ontouch_event(const engine::NodePtr& node);
    void onSettingClick();
    void onPocketClick();
    void quickStart(const engine::NodePtr& button);
    void setQuickStartGameName();
    void refreshFundInfo();
    void hideLoadingView();
    void onBackClick();

    void taskSystemListRsp(const bs::clientex::TaskSystemListRsp& reply) override;
    void drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& reply) override;

    // ---- state ----
    const nlohmann::json& roomData() const { return room_data; }
    const std::vector<std::shared_ptr<mjhall_nodeItem>>& tiles() const { return gameBtnList; }
    const std::shared_ptr<core::Loading>& loadingOverlay() const { return loading; }
    bool isRoomOverFour() const { return roomOverFour_; }
    int64_t pageId() const { return pageid; }

    std::shared_ptr<engine::ui::Layout> Panel_Container;
    std::shared_ptr<engine::ui::PageView> hall_rooms_pageview;
    std::shared_ptr<engine::ui::Layout> topContainer;
    std::shared_ptr<engine::ui::Layout> bottomContainer;

  private:
    engine::NodePtr topChild(const std::string& name) const;
    void wireButtons();
    void putBarsOffScreen();
    void slideIn();
    void runTaskJump();

    nlohmann::json room_data = nlohmann::json::object();
    std::vector<core::PlanNode> dataGroup;
    RoomsCallbacks callbacks_;
    std::vector<std::shared_ptr<mjhall_nodeItem>> gameBtnList;
    std::shared_ptr<core::Loading> loading;
    int64_t pageid = 0;
    bool roomOverFour_ = false;
    bool leaving_ = false;
    NodeEventListeners listeners_;
    engine::Vec2 pageViewPos_;
};

}  // namespace hall
