#include "core/protoTrans.h"

#include <google/protobuf/descriptor.h>

#include <stdexcept>
#include <utility>

#include "client.pb.h"
#include "clientex.pb.h"
#include "friend.pb.h"
#include "gate.pb.h"

namespace core {

namespace gp = google::protobuf;
namespace mc = bs::matchclient;

namespace {

const char kInvalidName[] = "invalid protoMessage name.";

// The generated pool knows a schema file only once its generated code is
// linked and initialised. Touching one message of each file keeps every file
// in the program, however little of it the rest of the client uses.
void ensureSchemasLoaded() {
    static const bool loaded = [] {
        bs::types::UserBaseInfo::descriptor();
        bs::gate::TransferDataReq::descriptor();
        bs::client::LoginRsp::descriptor();
        bs::clientex::TaskSystemItem::descriptor();
        bs::hallclient::TitleMatchItem::descriptor();
        bs::matchclient::GameData::descriptor();
        bs::friends::FriendUser::descriptor();
        return true;
    }();
    (void)loaded;
}

const gp::Message& prototypeOf(std::string_view package, std::string_view name) {
    ensureSchemasLoaded();
    const gp::Descriptor* descriptor = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(
        protoTrans::fullName(package, name));
    const gp::Message* prototype =
        descriptor ? gp::MessageFactory::generated_factory()->GetPrototype(descriptor) : nullptr;
    if (!prototype) throw std::runtime_error(kInvalidName);
    return *prototype;
}

}  // namespace

protoTrans::protoTrans(GameKindMapper targetGameKind) : targetGameKind_(std::move(targetGameKind)) {
    if (!targetGameKind_) throw std::invalid_argument("protoTrans needs a game kind mapper");
}

std::string protoTrans::fullName(std::string_view package, std::string_view name) {
    std::string full = "bs.";
    full.append(package).append(".").append(name);
    return full;
}

void protoTrans::parseInto(gp::Message& message, const std::string& bytes) {
    if (!message.ParseFromString(bytes)) {
        throw std::runtime_error("protoMessage parse failed: " + message.GetTypeName());
    }
}

std::unique_ptr<gp::Message> protoTrans::common_NewProto(std::string_view package,
                                                         std::string_view name) {
    return std::unique_ptr<gp::Message>(prototypeOf(package, name).New());
}

std::unique_ptr<gp::Message> protoTrans::common_ParseItem(std::string_view package,
                                                          std::string_view name,
                                                          const std::string& bytes) {
    auto message = common_NewProto(package, name);
    parseInto(*message, bytes);
    return message;
}

std::vector<std::unique_ptr<gp::Message>> protoTrans::RepeatedToTable(
    const gp::RepeatedPtrField<std::string>& field, std::string_view package,
    std::string_view name) {
    const gp::Message& prototype = prototypeOf(package, name);
    std::vector<std::unique_ptr<gp::Message>> items;
    items.reserve(field.size());
    for (const std::string& bytes : field) {
        std::unique_ptr<gp::Message> item(prototype.New());
        parseInto(*item, bytes);
        items.push_back(std::move(item));
    }
    return items;
}

// ---- named parsers ----

bs::hallclient::TitleMatchItem protoTrans::hallclient_TitleMatchItem(const std::string& bytes) {
    return parseAs<bs::hallclient::TitleMatchItem>(bytes);
}

std::optional<bs::hallclient::TitleMatchItem> protoTrans::tryHallclient_TitleMatchItem(
    const std::string& bytes) {
    bs::hallclient::TitleMatchItem item;
    if (!item.ParseFromString(bytes)) return std::nullopt;
    return item;
}

bs::hallclient::PlanSimpleInfo protoTrans::hallclient_PlanSimpleInfo(const std::string& bytes) {
    return parseAs<bs::hallclient::PlanSimpleInfo>(bytes);
}

mc::JoinRsp protoTrans::matchclient_JoinRsp(const std::string& bytes) {
    return parseAs<mc::JoinRsp>(bytes);
}

mc::MatchStart protoTrans::matchclient_MatchStart(const std::string& bytes) {
    return parseAs<mc::MatchStart>(bytes);
}

mc::EnterMatchRsp protoTrans::matchclient_EnterMatchRsp(const std::string& bytes) {
    return parseAs<mc::EnterMatchRsp>(bytes);
}

mc::GameData protoTrans::matchclient_GameData(const std::string& bytes) {
    return parseAs<mc::GameData>(bytes);
}

mc::FixedNumberPlanRsp protoTrans::matchclient_FixedNumberPlanRsp(const std::string& bytes) {
    return parseAs<mc::FixedNumberPlanRsp>(bytes);
}

mc::TableStatus protoTrans::matchclient_TableStatus(const std::string& bytes) {
    return parseAs<mc::TableStatus>(bytes);
}

mc::RoundStart protoTrans::matchclient_RoundStart(const std::string& bytes) {
    return parseAs<mc::RoundStart>(bytes);
}

mc::RoundEnd protoTrans::matchclient_RoundEnd(const std::string& bytes) {
    return parseAs<mc::RoundEnd>(bytes);
}

mc::StageEvent protoTrans::matchclient_StageEvent(const std::string& bytes) {
    return parseAs<mc::StageEvent>(bytes);
}

mc::OneTurnEvent protoTrans::matchclient_OneTurnEvent(const std::string& bytes) {
    return parseAs<mc::OneTurnEvent>(bytes);
}

mc::DieoutStageEnding protoTrans::matchclient_DieoutStageEnding(const std::string& bytes) {
    return parseAs<mc::DieoutStageEnding>(bytes);
}

mc::MatchPrize protoTrans::matchclient_MatchPrize(const std::string& bytes) {
    return parseAs<mc::MatchPrize>(bytes);
}

mc::MatchRankData protoTrans::matchclient_RankInfoRsp(const std::string& bytes) {
    return parseAs<mc::MatchRankData>(bytes);
}

mc::TopRankList protoTrans::matchclient_TopRankList(const std::string& bytes) {
    return parseAs<mc::TopRankList>(bytes);
}

mc::BaseScoreEvent protoTrans::matchclient_BaseScoreEvent(const std::string& bytes) {
    return parseAs<mc::BaseScoreEvent>(bytes);
}

mc::PlayerActionRsp protoTrans::matchclient_PlayerActionRsp(const std::string& bytes) {
    return parseAs<mc::PlayerActionRsp>(bytes);
}

mc::TimeLimitedTaskInd protoTrans::matchclient_TimeLimitedTaskInd(const std::string& bytes) {
    return parseAs<mc::TimeLimitedTaskInd>(bytes);
}

mc::DuelActionInd protoTrans::matchclient_DuelActionInd(const std::string& bytes) {
    return parseAs<mc::DuelActionInd>(bytes);
}

mc::RoomTaskPrize protoTrans::matchclient_IDRoomTaskPrizeInd(const std::string& bytes) {
    return parseAs<mc::RoomTaskPrize>(bytes);
}

mc::QueryRingConfigRsp protoTrans::matchclient_QueryRingConfigRsp(const std::string& bytes) {
    return parseAs<mc::QueryRingConfigRsp>(bytes);
}

bs::types::UserRoomInfo protoTrans::types_UserRoomInfo(const std::string& bytes) {
    return parseAs<bs::types::UserRoomInfo>(bytes);
}

// ---- builders ----

int protoTrans::gameDataId(int mappedGameKind) {
    if (mappedGameKind == 722 || mappedGameKind == 513) return 12;
    if (mappedGameKind == 711) return 13;
    return 10;
}

std::string protoTrans::matchclient_GameData_create(int gameKind, int64_t tableId) const {
    mc::GameData message;
    message.set_data_id(gameDataId(targetGameKind_(gameKind)));
    message.set_game_kind(gameKind);
    message.set_table_id(tableId);
    return message.SerializeAsString();
}

std::string protoTrans::matchclient_EnterMatchReq_create(int enterType, int64_t matchId,
                                                         int64_t matchGroup) {
    mc::EnterMatchReq message;
    message.set_enter_type(enterType);
    message.set_match_id(matchId);
    message.set_match_group(matchGroup);
    return message.SerializeAsString();
}

std::string protoTrans::matchclient_PlayerActionReq_create(int actType, int64_t matchId,
                                                           int64_t matchGroup) {
    mc::PlayerActionReq message;
    message.set_act_type(actType);
    message.set_match_id(matchId);
    message.set_match_group(matchGroup);
    return message.SerializeAsString();
}

std::string protoTrans::matchclient_BackGameReq_create(int64_t groupId, int64_t matchId,
                                                       int64_t tableId) {
    mc::BackGameReq message;
    message.set_group_id(groupId);
    message.set_match_id(matchId);
    message.set_table_id(tableId);
    return message.SerializeAsString();
}

std::string protoTrans::matchclient_DuelAction_create(int actKind, std::optional<int64_t> roomNo,
                                                      int configIndex,
                                                      const std::string& createData) {
    mc::DuelActionInd message;
    message.set_act_kind(actKind);
    if (roomNo) message.set_room_no(*roomNo);
    message.set_config_index(configIndex);
    message.set_create_data(createData);
    return message.SerializeAsString();
}

std::string protoTrans::matchclient_RankInfoReq_create(int64_t matchId, int64_t matchGroup,
                                                       int64_t rankObject, bool firstTime) {
    mc::RankListReq message;
    message.set_match_id(matchId);
    message.set_match_group(matchGroup);
    message.set_rank_object(rankObject);
    message.set_first_time(firstTime);
    return message.SerializeAsString();
}

std::string protoTrans::matchclient_FixedNumberPlanReq_create(int64_t matchId) {
    mc::FixedNumberPlanReq message;
    message.set_match_id(matchId);
    return message.SerializeAsString();
}

std::string protoTrans::matchclient_QueryRingConfigReq_create(
    std::optional<std::string> magicCode) {
    mc::QueryRingConfigReq message;
    if (magicCode) message.set_magic_code(std::move(*magicCode));
    return message.SerializeAsString();
}

}  // namespace core
