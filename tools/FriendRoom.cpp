/*
 * Answers the friend-room messages of one match plan from two maps: rooms by number, and members
 * by client id, each member naming his room. A room action enters through onDuelAction, which
 * parses it and hands it to create, join, ready or giveUp; the carry comes by onSetHealthTake. A
 * client must take a room, then carry, then declare himself ready, and only then is the hook that
 * starts a round called. Replies leave through the hooks, and left() undoes what a client held in
 * both maps.
 */
#include "tools/FriendRoom.h"

#include <algorithm>
#include <sstream>

#include "engine/Log.h"
#include "hallclient.pb.h"
#include "matchclient.pb.h"

namespace tools {
namespace {

constexpr int kDuelActionInd = 59;
constexpr int kSetHealthTakeRsp = 63;

constexpr int kGameKind = 519;
constexpr int kMatchAppId = 30;

// A separator at the very end adds no empty part, one in the middle does: "a#b#" gives two parts,
// "a##b" three. An empty text gives none.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

bs::hallclient::PlanSimpleInfo planInfo() {
    bs::hallclient::PlanSimpleInfo info;
    info.set_plan_id(FriendRoom::kPlanId);
    info.set_app_id(kMatchAppId);
    info.set_game_kind(kGameKind);
    info.set_plan_type(FriendRoom::kPlanType);
    info.set_show_name(FriendRoom::kPlanName);
    info.set_show_title("二人斗地主 好友房");
    info.set_show_join("");
    info.set_fixed_count(2);
    return info;
}

bs::hallclient::TitleMatchItem planTitle() {
    bs::hallclient::TitleMatchItem title;
    title.set_plan_id(FriendRoom::kPlanId);
    title.set_app_id(kMatchAppId);
    title.set_game_kind(kGameKind);
    title.set_plan_type(FriendRoom::kPlanType);
    title.set_show_title("二人斗地主 好友房");
    title.set_blood_base(100);
    // Sit-down amount, gold, a friend room, its create options, the most
    // that may be carried.
    for (const auto& [id, value] :
         {std::pair{10001, std::to_string(FriendRoom::kSitDown)},
          std::pair{10008, std::string("2")}, std::pair{10012, std::string("1")},
          std::pair{38, std::string(FriendRoom::kOptions)},
          std::pair{34, std::to_string(FriendRoom::kMaxCarry)}}) {
        auto* item = title.add_match_config();
        item->set_item_id(id);
        item->set_item_value(value);
    }
    return title;
}

}  // namespace

FriendRoom::FriendRoom(Hooks hooks) : hooks_(std::move(hooks)) {
    // Owner 0 stands for the bot, which works because the server numbers its clients from 1. The
    // options pick one value from each row of kOptions, as offered() asks of a player's room.
    rooms_[kBotRoomNo] = Room{kBotRoomNo, 0, 0, "底分=100#局数=1局"};
}

void FriendRoom::addPlan(bs::hallclient::GetAllPageToPlanRsp& plans) const {
    plans.add_simple_infos(planInfo().SerializeAsString());
    plans.add_plan_show_nums(2);
    plans.add_plan_orders(2);
    plans.add_group_id(1);
    plans.add_list_id(3);
    plans.add_detail_titlematch(planTitle().SerializeAsString());
}

bs::hallclient::GetMatchDetailRsp FriendRoom::detail() const {
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(kPlanId);
    detail.set_app_id(kMatchAppId);
    detail.set_detail_titlematch(planTitle().SerializeAsString());
    detail.set_buff_simple_info(planInfo().SerializeAsString());
    return detail;
}

void FriendRoom::fillEnter(int client, bs::matchclient::EnterMatchRsp& answer) const {
    answer.set_my_health(0);
    answer.set_my_saved_health(hooks_.gold(client).value_or(0));
    const auto member = members_.find(client);
    if (member == members_.end() || member->second.room == 0) return;
    // Room number and side share one integer: the owner of room 103001 gets 10300110, a guest of
    // room 258369 gets 25836900. Outside a room the flag is left unset.
    answer.set_ring_flag(member->second.room * 100 + (member->second.owner ? 10 : 0));
}

void FriendRoom::onDuelAction(int client, const GameTestServer::Envelope& request) {
    bs::matchclient::DuelActionInd act;
    if (!act.ParseFromString(request.data())) {
        engine::logLine("test world: a friend-room action that does not parse, ignored");
        return;
    }
    switch (act.act_kind()) {
        case kCreate:
            return create(client, act.create_data());
        case kJoin:
            return join(client, act.has_room_no() ? std::optional(act.room_no()) : std::nullopt);
        case kOwnerReady:
        case kGuestReady:
            return ready(client, act.act_kind());
        case kGiveUp:
            return giveUp(client);
        default:
            engine::logLine("test world: friend-room action %d is not served", act.act_kind());
    }
}

bool FriendRoom::offered(const std::string& options) const {
    // Every row of the form chosen once, each with an option it offers.
    std::map<std::string, std::vector<std::string>> rows;
    for (const std::string& row : split(kOptions, '#')) {
        const auto parts = split(row, '=');
        if (parts.size() == 2) rows[parts[0]] = split(parts[1], '|');
    }
    std::map<std::string, bool> chosen;
    // Entries may come in any order. One that isn't a title and a value, an unknown title, a title
    // given twice or a value outside its row fails at once.
    for (const std::string& entry : split(options, '#')) {
        const auto parts = split(entry, '=');
        if (parts.size() != 2) return false;
        const auto row = rows.find(parts[0]);
        if (row == rows.end() || chosen[parts[0]]) return false;
        if (std::find(row->second.begin(), row->second.end(), parts[1]) == row->second.end())
            return false;
        chosen[parts[0]] = true;
    }
    // Catches rows left out: 底分=100 alone passes the loop, but one chosen row against two offered
    // is a refusal.
    return chosen.size() == rows.size();
}

void FriendRoom::create(int client, const std::string& options) {
    if (members_.count(client) && members_[client].room != 0)
        return refuse(client, kCreate, "您已在房间中");
    if (!offered(options)) return refuse(client, kCreate, "房间配置有误，请重新选择");
    // Six digits, one number per client of this run; the bot is the guest.
    const std::int64_t number = 100000 + 1000 * (client % 900) + static_cast<int>(rooms_.size());
    // The count in the number is taken before this insertion and includes the bot's room: client
    // 3, creating when only that room exists, gets 100000 + 3000 + 1 = 103001.
    rooms_[number] = Room{number, client, 0, options};
    members_[client] = Member{number, true, std::nullopt};
    confirm(client, kCreate, number);
}

void FriendRoom::join(int client, std::optional<std::int64_t> number) {
    if (members_.count(client) && members_[client].room != 0)
        return refuse(client, kJoin, "您已在房间中");
    const auto room = number ? rooms_.find(*number) : rooms_.end();
    if (room == rooms_.end()) return refuse(client, kJoin, "房间不存在");
    // A room a player owns has the bot as its guest: full.
    if (room->second.owner != 0 || room->second.guest != 0)
        return refuse(client, kJoin, "房间已满");
    // Only the bot's room can get here, since each created room has a nonzero owner. The seat
    // stays taken until left() frees it.
    room->second.guest = client;
    members_[client] = Member{room->first, false, std::nullopt};
    confirm(client, kJoin, room->first);
}

void FriendRoom::ready(int client, int kind) {
    const auto member = members_.find(client);
    if (member == members_.end() || member->second.room == 0) {
        engine::logLine("test world: a friend-room ready outside a room, ignored");
        return;
    }
    if ((kind == kOwnerReady) != member->second.owner) {
        engine::logLine("test world: a friend-room ready of the wrong side, ignored");
        return;
    }
    if (!member->second.carry) {
        engine::logLine("test world: a friend-room ready before the carry, ignored");
        return;
    }
    // The carry isn't cleared here, so the same member may declare himself ready for a further
    // round without choosing a new one.
    hooks_.startRound(client);
}

void FriendRoom::giveUp(int client) {
    const auto member = members_.find(client);
    // Only an owner's give-up acts, and nothing is sent back. Erasing both entries leaves no
    // member pointing at the room, because the guest of an owned room is the bot, which has no
    // entry in members_.
    if (member == members_.end() || !member->second.owner) return;
    rooms_.erase(member->second.room);
    members_.erase(member);
}

void FriendRoom::onSetHealthTake(int client, const GameTestServer::Envelope& request) {
    bs::matchclient::SetHealthTakeReq take;
    if (!take.ParseFromString(request.data())) return;
    bs::matchclient::SetHealthTakeRsp answer;
    const auto member = members_.find(client);
    const std::int64_t gold = hooks_.gold(client).value_or(0);
    const std::int64_t amount = take.new_health();
    // Gold of 500 gives a cap of 500, gold of 80000 one of 50000. Accepted amounts begin at 101,
    // one above the sit-down amount, so a player with 100 or less, or without a login (gold read
    // as 0), is refused whatever he asks.
    const std::int64_t cap = std::min(gold, kMaxCarry);
    const bool ok = member != members_.end() && member->second.room != 0 &&
                    amount >= kSitDown + 1 && amount <= cap;
    answer.set_ok(ok);
    if (ok) {
        // A later accepted amount replaces this one; a refused one leaves it standing. With 500
        // gold and a carry of 200 the answer shows 200 carried and 300 saved.
        member->second.carry = amount;
        answer.set_health(amount);
        answer.set_saving_health(gold - amount);
    } else {
        engine::logLine("test world: a carry of %lld refused", static_cast<long long>(amount));
    }
    hooks_.reply(client, kSetHealthTakeRsp, answer);
}

void FriendRoom::refuse(int client, int kind, const std::string& why) {
    bs::matchclient::DuelActionInd answer;
    answer.set_act_kind(kind);
    answer.set_act_ok(false);
    answer.set_result_info(why);
    hooks_.reply(client, kDuelActionInd, answer);
}

void FriendRoom::confirm(int client, int kind, std::int64_t room) {
    bs::matchclient::DuelActionInd answer;
    answer.set_act_kind(kind);
    answer.set_act_ok(true);
    answer.set_room_no(room);
    answer.set_my_health(0);
    answer.set_saved_health(hooks_.gold(client).value_or(0));
    hooks_.reply(client, kDuelActionInd, answer);
}

void FriendRoom::left(int client) {
    const auto member = members_.find(client);
    if (member == members_.end()) return;
    const auto room = rooms_.find(member->second.room);
    // An owned room disappears with its owner; the bot's room outlives its guest and opens again,
    // as join() asks only for both seats to be 0.
    if (room != rooms_.end()) {
        if (room->second.owner == client)
            rooms_.erase(room);
        else if (room->second.guest == client)
            room->second.guest = 0;
    }
    members_.erase(member);
}

std::optional<FriendRoom::Room> FriendRoom::roomOf(int client) const {
    const auto member = members_.find(client);
    if (member == members_.end()) return std::nullopt;
    const auto room = rooms_.find(member->second.room);
    if (room == rooms_.end()) return std::nullopt;
    return room->second;
}

// Nothing comes back both for a client in no room and for a member who hasn't carried yet.
std::optional<std::int64_t> FriendRoom::carried(int client) const {
    const auto member = members_.find(client);
    if (member == members_.end()) return std::nullopt;
    return member->second.carry;
}

}  // namespace tools
