#pragma once
// mjhall_nodeItem, the one tile widget of the hall: game tiles of the hall
// and of a group layer, plan tiles of a rooms screen. The tile holds one
// layout chosen by its type; its button `Image_bg` is what the callbacks
// receive. The tile keeps, for its button, the record (`nodeData`), a plan's
// entry limits and the download widgets as a TileButtonData (dataOf(button));
// the button's own user data holds the record as a core::TablePtr, the form
// in which the package updater reads a sender's record.
//
//     auto tile = hall::mjhall_nodeItem::create(onTap, 9);
//     tile->refreshGameListData(record, 0);
//     auto* data = hall::mjhall_nodeItem::dataOf(*tile->Image_bg);   // data->nodeData
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/Table.h"
#include "core/UserInfoRecords.h"
#include "core/eventConfig.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "hall/NodeEventListeners.h"

namespace hall {

// What a tile button carries.
struct TileButtonData {
    // The game record (game tiles) or the plan as a record (plan tiles):
    // plan_id, app_id, plan_type, page_id, game_kind, show_name, show_join,
    // cur_online_nums.
    nlohmann::json nodeData;
    // The plan itself, on plan tiles.
    std::optional<core::PlanNode> plan;
    std::optional<double> blood_base;
    // The entry minimum rounded up to a multiple of 10; 0 when none.
    double canEnterValue = 0;
    // 1 gold beans, any other value gold.
    std::optional<double> moneyType;
    std::optional<double> canEnterMaxValue;
    std::optional<core::EventRecord> eventBack;
    // 1 the hall's own quick start, 2 a group layer's or rooms screen's.
    int level = 0;
};

class mjhall_nodeItem : public engine::Node {
  public:
    using Callback = std::function<void(const std::shared_ptr<engine::ui::Button>& button)>;

    static constexpr const char* kFolder = "hall_new/plaza/nodeItems/";
    static constexpr const char* kSignEvent = "Sign_State_Change";
    // The tile types with a layout.
    static constexpr int kGroupGame = 7;
    static constexpr int kPlan = 8;
    static constexpr int kHallGame = 9;
    static constexpr int kHallLarge = 10;
    static constexpr int kMergedPlan = 11;
    // Loads the hall's shared sheets (common icons, built-in heads) the hall
    // layouts and tiles name frames of; loading twice does nothing.
    static void loadHallSheets();

    // A tile of the type; pressRecord is reported on each release, the
    // back record travels with the button for the rooms screen it opens.
    static std::shared_ptr<mjhall_nodeItem> create(Callback callback, int type,
                                                   const core::EventRecord* pressRecord = nullptr,
                                                   const core::EventRecord* backRecord = nullptr);
    const char* getDescription() const override { return "mjhall_nodeItem"; }

    // The data of a tile button; nullptr for any other node.
    static TileButtonData* dataOf(const engine::Node& button);
    // The tile of a tile button; nullptr for any other node.
    static mjhall_nodeItem* tileOf(const engine::Node& button);
    // The top-level scalars of a record as a table.
    static core::TablePtr tableOf(const nlohmann::json& record);
    // Replaces the record on the tile and on its button.
    void setNodeData(nlohmann::json record);
    TileButtonData& data() { return *data_; }
    // The layout file of a type; nullptr for types 1 to 6.
    static const char* layoutOf(int type);

    // Game face: the record becomes nodeData; slot 1 or 2 for the hall's
    // two large slots, else 0.
    void refreshGameListData(const nlohmann::json& record, int slot = 0);
    // Room face of the rooms screen.
    void refreshPortraitHallRoomData(const core::PlanNode& plan);
    // Match-plan face: prize, fee, name, fund icon and sign-up count; the
    // button is tagged with tag; mode 1 takes the plan's own background.
    void refreshData(const core::PlanNode& plan, int64_t tag, int mode);
    // Entry limits of the plan onto the button (asks for a missing detail).
    void createPersonalData(const core::PlanNode& plan);
    void setSignedCnt(std::optional<double> count);
    void setIsSigned(bool flag);
    void setZombieRoomIcon(int n);
    // Corner badge animation of corner 1 to 8.
    void showWaveAnimation(int corner);
    void initProgressBar();

    // The plan record of a plan node, as plan tiles carry it.
    static nlohmann::json planRecord(const core::PlanNode& plan);
    // The level name of a `roomlevel` image name ("初级场" by default).
    static std::string levelName(const std::string& roomlevel);

    void onEnter() override;
    void onExit() override;

    int nodeType = 0;
    std::optional<core::EventRecord> eventBack;
    engine::NodePtr parentNode;
    std::shared_ptr<engine::ui::Button> Image_bg;
    std::shared_ptr<engine::ui::ImageView> highlight1;
    std::shared_ptr<engine::ui::ImageView> highlight2;
    std::shared_ptr<engine::ui::Text> special_name;
    // The download widgets, also reachable through the button's data.
    engine::NodePtr nodeWait;
    std::shared_ptr<engine::ui::Text> percentLabel;
    engine::NodePtr progressBG;
    std::shared_ptr<engine::ui::LoadingBar> circleProgressBar;

  private:
    void build(Callback callback, const core::EventRecord* pressRecord);
    std::shared_ptr<engine::ui::Text> textNamed(const std::string& name) const;

    std::shared_ptr<TileButtonData> data_ = std::make_shared<TileButtonData>();
    NodeEventListeners listeners_;
};

}  // namespace hall
