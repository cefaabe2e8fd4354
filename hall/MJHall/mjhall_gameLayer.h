#pragma once
// mjhall_gameLayer, the second-level game list of one game group: a paged
// grid of the group's games over the hall, a bar with back, settings, bag
// and add-coin buttons and the player's gold, and a quick-start button. A
// game tile goes back to the hall's launch router. Made once per hall,
// hidden on back and refilled for the next group.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

namespace hall {

class mjhall_landScape;
class mjhall_nodeItem;

class mjhall_gameLayer : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_templateB.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Panel_Container", core::bindVar("Panel_Container", Panel_Container)},
        {"hall_rooms_pageview", core::bindVar("hall_rooms_pageview", hall_rooms_pageview)},
        {"topContainer", core::bindVar("topContainer", topContainer)},
        {"bottomContainer", core::bindVar("bottomContainer", bottomContainer)},
        {"Image_1", core::bindVar("Image_1", Image_1)}};

    using BagCallback = std::function<void(const engine::NodePtr& button)>;
    using QuickStartCallback =
        std::function<void(const engine::NodePtr& button, const nlohmann::json& record,
                           const std::shared_ptr<core::Loading>& overlay)>;

    static constexpr const char* kMusic = "sound/bgmusic.mp3";

    static std::shared_ptr<mjhall_gameLayer> create();
    mjhall_gameLayer() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    // Fills the layer for a group: the group copy (group and isCombo 0),
    // the hall, the group's record as the hall holds it.
    void onRefreshGameListView(const nlohmann::json& room_data, std::weak_ptr<engine::Node> plaza,
                               const nlohmann::json& base_room_data);
    void initcallbackfuc(BagCallback bag, QuickStartCallback quickStart);
    void ontouch_event(const engine::NodePtr& node);
    void onSettingClick();
    void quickStart();
    void setQuickStartGameName();
    // The tile button of the shown record of that page.
    engine::NodePtr getButton(int64_t pageId) const;
    void refreshFundInfo();
    void hideLoadingView();
    void ShowAppBottomInfo(const std::optional<std::string>& key);
    void hall_effect(const std::string& mode);
    void onBackClick();
    // After a page turn (and once the grid is laid): the indicator marks the
    // page; with no page current the first is shown.
    void checkPageIndexToshowArrow(long index);

    // The group's games as one record each.
    static nlohmann::json expandGroup(const nlohmann::json& room_data);

    const nlohmann::json& datalist() const { return datalist_; }
    const std::vector<std::shared_ptr<mjhall_nodeItem>>& tiles() const { return tiles_; }
    int pageCount() const { return pageIdex_; }
    const std::shared_ptr<engine::ui::Text>& versionLabel() const { return version_; }

    std::shared_ptr<engine::ui::Layout> Panel_Container;
    std::shared_ptr<engine::ui::PageView> hall_rooms_pageview;
    std::shared_ptr<engine::ui::Layout> topContainer;
    std::shared_ptr<engine::ui::Layout> bottomContainer;
    std::shared_ptr<engine::ui::ImageView> Image_1;

  private:
    engine::NodePtr topChild(const std::string& name) const;
    std::shared_ptr<mjhall_landScape> hall() const;
    void layTiles();
    // Where slot `slot` of page `pageIndex` (from 0) sits.
    engine::Vec2 cellCentre(int pageIndex, int slot, const engine::Size& button, int columns,
                            int rows, bool cardGroup, int count) const;
    // The card-game group's match entry in the first cell of its first page.
    void addMatchTile(engine::ui::Layout& page, int columns);
    // The web-game group's own tile (and its coming-soon picture).
    void addWebGameTiles(engine::ui::Layout& page);
    // A task's jump to a plan: the group head's page opens as if tapped.
    void runTaskJump();
    // One dot per page below the page view, more than one page only.
    void addPageIndicator(int pages);
    // The card-game group's coming-soon picture in its second row, when no
    // shown game is of page 604.
    void addComingSoon(engine::ui::Layout& page, const engine::Size& button, int columns);
    void showBackground();

    nlohmann::json room_data = nlohmann::json::object();
    nlohmann::json base_room_data = nlohmann::json::object();
    std::weak_ptr<engine::Node> plaza_;
    BagCallback bagCallBack;
    QuickStartCallback quickStartCallBack;
    nlohmann::json datalist_ = nlohmann::json::array();
    std::vector<std::shared_ptr<mjhall_nodeItem>> tiles_;
    std::vector<std::shared_ptr<engine::ui::Layout>> pages_;
    int pageIdex_ = 0;
    std::shared_ptr<core::Loading> loading;
    std::shared_ptr<engine::ui::Text> version_;
    engine::Size pageViewSize_;
    engine::Vec2 pageViewPos_;
    engine::Vec2 image1Pos_;
};

}  // namespace hall
