#pragma once
// The few fields of a plan's summary (a bs.hallclient.PlanSimpleInfo in its
// wire form) that a page's plan reply needs of a plan the page lists
// already: its id, game and type. The reply carries a summary per plan on
// every showing of the page, and the plans listed keep the summary they were
// built from, so reading these fields off the bytes spares building the
// whole message again.
#include <cstdint>
#include <optional>
#include <string_view>

#include "hallclient.pb.h"

namespace hall {

struct PlanSimpleHead {
    int64_t plan_id = 0;
    int32_t app_id = 0;
    int32_t plan_type = 0;

    static PlanSimpleHead of(const bs::hallclient::PlanSimpleInfo& info) {
        return {info.plan_id(), info.app_id(), info.plan_type()};
    }
    bool operator==(const PlanSimpleHead&) const = default;
};

// The fields as the message's parse would give them, when the bytes are a
// summary that parse takes as they stand (its texts well-formed UTF-8);
// nullopt for anything else, and for the rare forms not read here (groups):
// the caller then parses the message, which reports a fault as it always has.
std::optional<PlanSimpleHead> readPlanSimpleHead(std::string_view bytes);

}  // namespace hall
