/*
 * Resolves a field name to the member itself, through one template behind both accessors, so the
 * list of names exists once.
 */
#include "core/UserInfoRecords.h"

namespace core {
namespace {

// Field occurs only in the return type and cannot be deduced, so the accessors spell out both
// arguments, with const on both for the const one.
template <class Info, class Field>
Field& fieldOf(Info& info, std::string_view name) {
    if (name == "match_id") return info.match_id;
    if (name == "group_id") return info.group_id;
    if (name == "mp_appid") return info.mp_appid;
    if (name == "table_logic_appid") return info.table_logic_appid;
    if (name == "table_id") return info.table_id;
    if (name == "game_kind") return info.game_kind;
    if (name == "rank_appid") return info.rank_appid;
    if (name == "rank_objectid") return info.rank_objectid;
    throw std::invalid_argument("unknown match info field: " + std::string(name));
}

}  // namespace

std::optional<int64_t>& UserMatchInfo::field(std::string_view name) {
    return fieldOf<UserMatchInfo, std::optional<int64_t>>(*this, name);
}

const std::optional<int64_t>& UserMatchInfo::field(std::string_view name) const {
    return fieldOf<const UserMatchInfo, const std::optional<int64_t>>(*this, name);
}

}  // namespace core
