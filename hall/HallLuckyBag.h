#pragma once
// The hall's lucky bag: the record of its activity as the user centre last
// told it ("type", "status", "activityStatus", "endTicks"), the countdown
// and marks it draws on the top bar's "btn_fudai", and the physical prizes
// of the bag list (goods with "Flag" 1 and "FundType" 6) that a won prize is
// looked up in. The screen makes the requests; this keeps what they bring.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace hall {

class HallLuckyBag {
  public:
    // A whole number field of a server record, 0 when missing or unreadable;
    // a fraction or an out-of-range number is cut to what a whole number
    // holds.
    static long long numberIn(const nlohmann::json& record, const char* name);

    const nlohmann::json& fudaiData() const { return fudaiData_; }
    // An activity entry of type 1 that runs: kept, its countdown bounded.
    void takeActivity(const nlohmann::json& entry);
    // The countdown text and the resting and drawing marks on the button.
    void applyFuDaiMarks(const engine::NodePtr& button) const;
    // One step of the countdown; true every 30 steps, when the activity is
    // asked again.
    bool tick(const engine::NodePtr& button);

    // The physical prizes of a bag list, replacing the ones before.
    void keepGoods(pugi::xml_node list);
    // The goods node whose "@Fundid" is the id; empty when there is none.
    pugi::xml_node searchFudaiRealGift(const std::optional<std::string>& fundId) const;

  private:
    nlohmann::json fudaiData_ = {{"activityStatus", 1}, {"endTicks", 0}};
    std::shared_ptr<pugi::xml_document> backpackDoc_;
    std::vector<pugi::xml_node> backpackData;
};

}  // namespace hall
