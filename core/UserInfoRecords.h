#pragma once
// The records kept by the user state beside the parsed server messages:
// per-session match numbers, plan nodes, the card list's entries, the
// extension-task record and the results of the match rules.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "client.pb.h"
#include "hallclient.pb.h"

namespace core {

// Up to eight numbers of one match session; a field is absent until set.
struct UserMatchInfo {
    std::optional<int64_t> match_id;
    std::optional<int64_t> group_id;
    std::optional<int64_t> mp_appid;
    std::optional<int64_t> table_logic_appid;
    std::optional<int64_t> table_id;
    std::optional<int64_t> game_kind;
    std::optional<int64_t> rank_appid;
    std::optional<int64_t> rank_objectid;

    // The field of that name; an unknown name is a script error
    // (std::invalid_argument), since field names are fixed in the callers.
    std::optional<int64_t>& field(std::string_view name);
    const std::optional<int64_t>& field(std::string_view name) const;
};

// A plan of a hall page or quick-start list: the plan's PlanSimpleInfo and
// the numbers the hall controller adds from the list reply.
struct PlanNode {
    bs::hallclient::PlanSimpleInfo info;
    int64_t cur_online_nums = 0;
    int64_t plan_order = 0;
    int64_t page_id = 0;
    int64_t group_id = 0;
    int64_t list_id = 0;
};

// One entry of the card list: a relive card of the server's list, kept as it
// came, or a counted card-like item (relive membership, match tickets, super
// relive cards) made from a fund id.
struct UserCard {
    std::optional<bs::client::ReliveCardItem> message;
    // The counted item's fields; only meaningful when message is empty.
    int64_t card_id = 0;
    int64_t card_type = 0;
    std::string name;
    int64_t count = 0;
    std::optional<std::string> time;

    static UserCard of(bs::client::ReliveCardItem card) {
        UserCard entry;
        entry.message = std::move(card);
        return entry;
    }

    bool isMessage() const { return message.has_value(); }
    int64_t cardId() const { return message ? message->card_id() : card_id; }
    int64_t cardType() const { return message ? message->card_type() : card_type; }
};

// The extension-task reply and its missions.
struct ExtendInfo {
    bs::client::GetExtensionTaskRsp taskRSP;
    std::vector<bs::client::Extensions> missons;
};

// One recharge-history record.
struct PayRecord {
    std::string payType;
    std::string payMoney;
    std::string vip;
    std::string payDate;
};

// The hall's record of the last game; only its page is kept.
struct LastGameRecord {
    int64_t pageid = 3;
};

// The entry range of a plan: the lowest balance rounded up to a multiple of
// 10 (0 without item 10001), the currency item and the highest balance as
// the plan configures them.
struct PersonalData {
    double canEnterValue = 0;
    std::optional<double> moneyType;
    std::optional<double> canEnterMaxValue;
};

// The room that quick start enters, with the range it was chosen by.
struct QuickStartChoice {
    double canEnterValue = 0;
    std::optional<double> moneyType;
    double canEnterMaxValue = 0;
    PlanNode nodeData;
};

}  // namespace core
