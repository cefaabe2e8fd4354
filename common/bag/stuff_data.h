#pragma once
// The group record that gathers the card records of one kind into one
// stack: the first record, the ids of every card of the group and how many
// items the group holds. The id list is shared with the card object made
// from the group, so a card's removals show in the group too.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/UserInfoRecords.h"

namespace common {

class stuff_data {
  public:
    struct Table {
        std::optional<core::UserCard> INFO;
        std::shared_ptr<std::vector<int64_t>> ID = std::make_shared<std::vector<int64_t>>();
        int64_t COUNT = 0;
    };

    explicit stuff_data(core::UserCard record);
    // One more card of the group; an id equal to the first is not listed again.
    void add(int64_t cardId);
    const Table& get() const { return tb; }

  private:
    Table tb;
};

}  // namespace common
