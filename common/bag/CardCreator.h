#pragma once
// Turns a group record into the card object of its kind: 100 MonthCard,
// 99 VIPcard, 1 NormalCard, 94 MatchTicket; nothing for any other kind or
// for a group without a first record.
#include <memory>

#include "common/bag/Relive_Card.h"
#include "common/bag/stuff_data.h"

namespace common {

class CardCreator {
  public:
    static std::shared_ptr<Relive_Card> create(const stuff_data::Table& group);
};

}  // namespace common
