#pragma once
// The rank tab of the promoter centre: a board of 100 places of a
// promotion contest, each with a fixed prize and a fixed least number of
// valid invited users, the contest's records laid onto the places in
// order, and a line with the player's own place. Made with no parameters
// by the centre's tab switch.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "engine/ui/Widget.h"
#include "promoter/PromoterTableView.h"

namespace promoter {

class LayerTGRank : public core::CXUiViewBase {
  public:
    static constexpr int kPlaces = 100;
    static constexpr float kRowHeight = 36;
    static constexpr const char* kVacant = "虚位以待";
    static constexpr const char* kOutside = "第100+";
    static constexpr const char* kRowLayout = "hall_new/spreader/NodeTGRankItem.csb";

    struct Row {
        long long effUserCount = 0;
        std::string rowid;
        std::string nickName;
        std::string prize;
    };

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGRank.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGRank() { isNeedDoLayerOut = true; }

    void onCreate();
    void onReply(bool success, const nlohmann::json& data);

    // The prize and the least valid users of a place (1 to 100).
    static std::string prizeOf(int place);
    static long long minimumOf(int place);
    // The 100 places with the records laid on: each record takes the first
    // place from the cursor on whose minimum it reaches; one that fits none
    // is dropped.
    static std::vector<Row> buildBoard(const nlohmann::json& records);

    const std::vector<Row>& board() const { return board_; }
    const std::shared_ptr<PromoterTableView>& table() const { return table_; }
    std::shared_ptr<engine::ui::Widget> _frameBg;

  private:
    static void fillLine(const engine::NodePtr& itemBg, const Row& row, bool ownLine);

    std::vector<Row> board_;
    std::shared_ptr<PromoterTableView> table_;
};

}  // namespace promoter
