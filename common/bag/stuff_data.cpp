#include "common/bag/stuff_data.h"

namespace common {

stuff_data::stuff_data(core::UserCard record) {
    tb.ID->push_back(record.cardId());
    // A counted record stands for its count; a server card for one item.
    tb.COUNT = !record.isMessage() && record.count > 0 ? record.count : 1;
    tb.INFO = std::move(record);
}

void stuff_data::add(int64_t cardId) {
    if (cardId != tb.ID->front()) tb.ID->push_back(cardId);
    ++tb.COUNT;
}

}  // namespace common
