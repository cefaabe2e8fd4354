/*
 * Picks the card class by the kind in the group's first record and hands that class the whole
 * group. A null result is an ordinary outcome that callers must test for.
 */
#include "common/bag/CardCreator.h"

#include "common/bag/ReliveCardKinds.h"
#include "core/FundId.h"

namespace common {

std::shared_ptr<Relive_Card> CardCreator::create(const stuff_data::Table& group) {
    if (!group.INFO) return nullptr;
    switch (group.INFO->cardType()) {
        case 100:
            return std::make_shared<MonthCard>(group);
        case core::kFundSuperReliveCard:
            return std::make_shared<VIPcard>(group);
        case 1:
            return std::make_shared<NormalCard>(group);
        case core::kFundTicket:
            return std::make_shared<MatchTicket>(group);
        default:
            return nullptr;
    }
}

}  // namespace common
