#pragma once
// The leaderboard dialog: tabs by rank type, the ranked players of the
// current board (medal or number, name, game id, value, the spring board's
// awards), and a player card. The boards live in UserInfo, where the hall
// merges the league-table replies; the dialog reads them and asks for
// further pages and for a touched player's details. Head pictures come
// through the URL image cache and are let go of when the dialog goes.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/ui/ListView.h"

namespace match {

class RankLayer : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "redBag_phb.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    static constexpr int RANK_EXPAND = 1, RANK_COIN = 2, RANK_REDBAG = 3, RANK_REVIVE_CARD = 5,
                         RANK_GOLD = 6, RANK_SPRINE = 55;
    static constexpr const char* kItemLayout = "redBag_phb_item.csb";
    static constexpr const char* kCardLayout = "redBag_info_ty.csb";
    // Head pictures: fetched at 200, shown at 87 in a row and 220 on the card.
    static constexpr float kHeadFetchSide = 200, kRowHeadSide = 87, kCardHeadSide = 220;
    static constexpr int kHeadMask = 1;
    // The most pages of one board that are asked for: the boards rank at
    // most a thousand players, ten a page.
    static constexpr std::int64_t kMaxPages = 100;

    static std::shared_ptr<RankLayer> create();
    RankLayer() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;
    void onExit() override;

    void switchRankListTochEvent(int type);
    void reloadTargetView(int type);
    void reloadList();
    void requestOtherRankData();
    void tableCellTouched(size_t index);
    void showUserInfoView(double coins, double beans, double redBag, double promotion);

    // The spring board's award of a rank; empty for none.
    static std::string springAward(std::int64_t ranking);
    static void setRankItemInfo(const engine::NodePtr& row, const nlohmann::json& entry);
    // Fetches the head at `url` into `holder` at `side` (the row's or the card's).
    static void showHead(const engine::NodePtr& holder, const std::string& url, float side);
    static void updateRankValue(const engine::NodePtr& medal, const engine::NodePtr& number,
                                std::int64_t ranking);

    int currentType() const { return type_; }
    const std::shared_ptr<engine::ui::ListView>& list() const { return list_; }
    const engine::NodePtr& card() const { return card_; }
    std::shared_ptr<engine::Node> Image_bg;

  private:
    const std::vector<nlohmann::json>* entries() const;
    engine::NodePtr at(const std::string& path) const;

    int type_ = RANK_GOLD;
    std::optional<nlohmann::json> touched_;
    std::shared_ptr<engine::ui::ListView> list_;
    engine::NodePtr card_;
};

}  // namespace match
