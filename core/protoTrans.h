#pragma once
// protoTrans makes, parses and serializes the server messages by package and
// message name ("client", "LoginRsp" -> "bs.client.LoginRsp") through the
// generated descriptor pool, so only the schemas compiled into the client
// give messages their meaning. It also offers one typed parser for each hall
// and match message that several screens read, and the builders of the
// match requests, which return the serialized bytes.
//
// Failures are script errors (std::runtime_error): a full name that no schema
// defines gives "invalid protoMessage name."; bytes that are not a valid
// encoding of the message give "protoMessage parse failed: " and the full
// name. A message that cannot be read is never handed on half-filled.
#include <google/protobuf/message.h>
#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hallclient.pb.h"
#include "matchclient.pb.h"
#include "types.pb.h"

namespace core {

class protoTrans {
  public:
    // Maps a game kind to the kind whose client plays it (the global
    // getTheTargetGameKind); the game-data request picks its data id by it.
    using GameKindMapper = std::function<int(int)>;

    explicit protoTrans(GameKindMapper targetGameKind);

    // "bs." + package + "." + name.
    static std::string fullName(std::string_view package, std::string_view name);

    // ---- generic operations ----

    // A new empty message of that full name.
    static std::unique_ptr<google::protobuf::Message> common_NewProto(std::string_view package,
                                                                      std::string_view name);
    // A new message of that full name filled from the bytes.
    static std::unique_ptr<google::protobuf::Message> common_ParseItem(std::string_view package,
                                                                       std::string_view name,
                                                                       const std::string& bytes);
    // Each element of a repeated bytes field parsed with common_ParseItem, in
    // the field's order. The name is checked also when the field is empty.
    static std::vector<std::unique_ptr<google::protobuf::Message>> RepeatedToTable(
        const google::protobuf::RepeatedPtrField<std::string>& field, std::string_view package,
        std::string_view name);
    // The same, typed by the generated class.
    template <class T>
    static std::vector<T> RepeatedToTable(
        const google::protobuf::RepeatedPtrField<std::string>& field) {
        std::vector<T> items;
        items.reserve(field.size());
        for (const std::string& bytes : field) items.push_back(parseAs<T>(bytes));
        return items;
    }

    // Parses bytes into a generated message; the parse-failure error above.
    template <class T>
    static T parseAs(const std::string& bytes) {
        T message;
        parseInto(message, bytes);
        return message;
    }
    // The same into a message the caller holds (one kept in a record).
    static void parseInto(google::protobuf::Message& message, const std::string& bytes);

    // ---- named parsers ----

    static bs::hallclient::TitleMatchItem hallclient_TitleMatchItem(const std::string& bytes);
    // For readers that treat an unreadable plan configuration as none.
    static std::optional<bs::hallclient::TitleMatchItem> tryHallclient_TitleMatchItem(
        const std::string& bytes);
    static bs::hallclient::PlanSimpleInfo hallclient_PlanSimpleInfo(const std::string& bytes);
    static bs::matchclient::JoinRsp matchclient_JoinRsp(const std::string& bytes);
    static bs::matchclient::MatchStart matchclient_MatchStart(const std::string& bytes);
    static bs::matchclient::EnterMatchRsp matchclient_EnterMatchRsp(const std::string& bytes);
    static bs::matchclient::GameData matchclient_GameData(const std::string& bytes);
    static bs::matchclient::FixedNumberPlanRsp matchclient_FixedNumberPlanRsp(
        const std::string& bytes);
    static bs::matchclient::TableStatus matchclient_TableStatus(const std::string& bytes);
    static bs::matchclient::RoundStart matchclient_RoundStart(const std::string& bytes);
    static bs::matchclient::RoundEnd matchclient_RoundEnd(const std::string& bytes);
    static bs::matchclient::StageEvent matchclient_StageEvent(const std::string& bytes);
    static bs::matchclient::OneTurnEvent matchclient_OneTurnEvent(const std::string& bytes);
    static bs::matchclient::DieoutStageEnding matchclient_DieoutStageEnding(
        const std::string& bytes);
    static bs::matchclient::MatchPrize matchclient_MatchPrize(const std::string& bytes);
    // The reply of sub id IDRankInfoRsp.
    static bs::matchclient::MatchRankData matchclient_RankInfoRsp(const std::string& bytes);
    static bs::matchclient::TopRankList matchclient_TopRankList(const std::string& bytes);
    static bs::matchclient::BaseScoreEvent matchclient_BaseScoreEvent(const std::string& bytes);
    static bs::matchclient::PlayerActionRsp matchclient_PlayerActionRsp(const std::string& bytes);
    static bs::matchclient::TimeLimitedTaskInd matchclient_TimeLimitedTaskInd(
        const std::string& bytes);
    static bs::matchclient::DuelActionInd matchclient_DuelActionInd(const std::string& bytes);
    static bs::matchclient::RoomTaskPrize matchclient_IDRoomTaskPrizeInd(const std::string& bytes);
    static bs::matchclient::QueryRingConfigRsp matchclient_QueryRingConfigRsp(
        const std::string& bytes);
    static bs::types::UserRoomInfo types_UserRoomInfo(const std::string& bytes);

    // ---- builders: serialized bytes ----

    // The game-data request of a table the client comes back to: data id by
    // gameDataId of the mapped kind, the kind as given, the table, no data.
    std::string matchclient_GameData_create(int gameKind, int64_t tableId) const;
    static std::string matchclient_EnterMatchReq_create(int enterType, int64_t matchId,
                                                        int64_t matchGroup);
    static std::string matchclient_PlayerActionReq_create(int actType, int64_t matchId,
                                                          int64_t matchGroup);
    static std::string matchclient_BackGameReq_create(int64_t groupId, int64_t matchId,
                                                      int64_t tableId);
    // room_no is left out of the bytes when no room number is given.
    static std::string matchclient_DuelAction_create(int actKind, std::optional<int64_t> roomNo,
                                                     int configIndex,
                                                     const std::string& createData);
    static std::string matchclient_RankInfoReq_create(int64_t matchId, int64_t matchGroup,
                                                      int64_t rankObject, bool firstTime);
    static std::string matchclient_FixedNumberPlanReq_create(int64_t matchId);
    // magic_code is left out of the bytes when none is given.
    static std::string matchclient_QueryRingConfigReq_create(std::optional<std::string> magicCode);

    // Data id of the game-data request for a mapped game kind: 12 for 722
    // and 513, 13 for 711, 10 for every other kind.
    static int gameDataId(int mappedGameKind);

  private:
    GameKindMapper targetGameKind_;
};

}  // namespace core
