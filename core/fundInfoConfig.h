#pragma once
// Items (funds) with their pictures and shown names. Readers look an id up by
// its decimal text and show nothing for an id that is not in the table.
#include <map>
#include <string>

#include "core/Value.h"

namespace core {

struct FundInfo {
    std::string picName;    // picture among the loaded picture frames
    std::string wuPinName;  // the item's name as shown
};

class fundInfoConfig {
  public:
    fundInfoConfig();

    static fundInfoConfig& get();

    // The row of an id given as a number or a decimal text; nullptr when the
    // table has none.
    const FundInfo* find(const Value& id) const;

    // Keyed by the decimal text of the id.
    std::map<std::string, FundInfo> global_fundInfoConfig;
};

}  // namespace core
