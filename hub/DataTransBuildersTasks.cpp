// Requests of the task servers: the task system, level and promotion tasks,
// web-game levels, activities, and the arcade games' tasks and beginner
// guides.
#include "client.pb.h"
#include "clientex.pb.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunChannel.h"
#include "core/UserInfo.h"
#include "hub/DataTransBuilders.h"

namespace hub {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace AppType = core::cmd::Server_AppType_ID;
namespace C = core::cmd::CMDID_Client;
namespace CX = core::cmd::CMDID_ClientEx;

// The task system knows this client as client code 1.
constexpr int kTaskClientCode = 1;
// Promotion tasks are of type 7.
constexpr int kPromotionTask = 7;
// The activity list of this app edition, asked as a whole.
constexpr int kActivityAppvType = 2;
// Sent as req_type by both the list request and the refresh request, so a change here affects
// both.
constexpr int kActivityWholeList = 0;
// The arcade guides keep one stage; rooms do not matter to them.
constexpr int kGuideMainStage = 1;
// Reading and saving a guide step both send this room, so the two requests name the same place;
// change it for both or for neither.
constexpr int kAnyRoom = 0;
// The game kind that gets the first of the two remark texts in setDateGuideStep; other kinds get
// the second.
constexpr int kMolvernKind = 726;

}  // namespace

// ---- Extend server ----

void DataTransBuilders::onSend_TaskSystemListReq(std::optional<int> task_tag,
                                                 std::optional<int> client_os,
                                                 std::optional<int> appv_type,
                                                 std::optional<int> game_kind,
                                                 std::optional<int64_t> plan_id) const {
    // Callers choose the filters, while the client code, the channel and the version are filled in
    // here, so they are the same whichever caller asks.
    bs::clientex::TaskSystemListReq message;
    // A missing tag becomes 1 here, but 0 in onSend_AmuseTaskListReq, so the two defaults are not
    // interchangeable.
    message.set_task_tag(task_tag.value_or(1));
    message.set_client_os(client_os.value_or(0));
    message.set_appv_type(appv_type.value_or(0));
    // The game kind and the plan stay unset when they are missing, whereas client_os and appv_type
    // above are set to 0. Giving these two a default of 0 would turn "not given" into a value.
    if (game_kind) message.set_game_kind(*game_kind);
    if (plan_id) message.set_plan_id(*plan_id);
    message.set_client_code(kTaskClientCode);
    message.set_channel_id(core::getAppChannel());
    message.set_version_id(versionText());
    request(AppType::Extend, Kind::ClientEx, CX::IDTaskSystemListReq, message);
}

// The task id alone identifies the gift; none of the filters of the list request are repeated
// here.
void DataTransBuilders::onSend_DrawTaskSystemGiftReq(int64_t task_id) const {
    bs::clientex::DrawTaskSystemGiftReq message;
    message.set_task_id(task_id);
    request(AppType::Extend, Kind::ClientEx, CX::IDDrawTaskSystemGiftReq, message);
}

// The task type has no default here, unlike in the draw request below, which sends 0 when it is
// missing. A caller should name the same type in both.
void DataTransBuilders::onSend_LevelTaskListReq(int task_type) const {
    bs::clientex::LevelTaskListReq message;
    message.set_task_type(task_type);
    request(AppType::Extend, Kind::ClientEx, CX::IDLevelTaskListReq, message);
}

// Both arguments fall back to 0 separately: task_level 3 without a type is sent as type 0, level
// 3.
void DataTransBuilders::onSend_DrawLevelTaskGiftReq(std::optional<int> task_type,
                                                    std::optional<int> task_level) const {
    bs::clientex::DrawLevelTaskGiftReq message;
    message.set_task_type(task_type.value_or(0));
    message.set_task_level(task_level.value_or(0));
    request(AppType::Extend, Kind::ClientEx, CX::IDDrawLevelTaskGiftReq, message);
}

// Without a type this asks for type 7. The draw request below has the same default, so a caller
// that leaves the type out in both calls stays with one kind of task.
void DataTransBuilders::onSend_GetExtensionTaskReq(std::optional<int> task_type) const {
    bs::client::GetExtensionTaskReq message;
    message.set_task_type(task_type.value_or(kPromotionTask));
    request(AppType::Extend, Kind::Client, C::IDGetExtensionTaskReq, message);
}

// The required level comes before the optional type, the reverse of onSend_DrawLevelTaskGiftReq,
// where the type is first. Both are ints, so a call copied from there compiles with the values
// swapped.
void DataTransBuilders::onSend_DrawExtensionGiftReq(int task_level,
                                                    std::optional<int> task_type) const {
    bs::client::DrawExtensionGiftReq message;
    message.set_task_type(task_type.value_or(kPromotionTask));
    message.set_task_level(task_level);
    request(AppType::Extend, Kind::Client, C::IDDrawExtensionGiftReq, message);
}

// The message type and the command id have names unlike this method's, so a search for the method
// name will not find them. A missing level or server id is sent as 1, not 0.
void DataTransBuilders::onSendUserH5LevelReq(std::optional<int> game_level,
                                             std::optional<int> server_id) const {
    bs::clientex::UserLegendLevelNotify message;
    message.set_game_level(game_level.value_or(1));
    message.set_server_id(server_id.value_or(1));
    request(AppType::Extend, Kind::ClientEx, CX::IDLegEndGameLevel, message);
}

// ---- ActivityApp server ----

void DataTransBuilders::requestActivityListReq() const {
    bs::clientex::GetActivityListReq message;
    // The user_gameid field carries the activity channel here. When there is no channel the field
    // stays unset and the request is still sent; the refresh and reward requests do the same.
    if (auto channel = activityChannel()) message.set_user_gameid(*channel);
    message.set_client_os(clientOsCode());
    message.set_appv_type(kActivityAppvType);
    message.set_req_type(kActivityWholeList);
    message.set_client_macid(deviceId());
    send(AppType::ActivityApp, Kind::ClientEx, CX::IDGetActivityListReq, message);
}

// Differs from the list request in two ways: it names one activity, and it takes appv_type from
// the caller, where the list request fixes it at 2. To refresh an entry of that list, pass 2.
void DataTransBuilders::refreshActivityReq(int64_t activity_id, int appv_type) const {
    bs::clientex::RefreshActivityReq message;
    message.set_activity_id(activity_id);
    if (auto channel = activityChannel()) message.set_user_gameid(*channel);
    message.set_client_os(clientOsCode());
    message.set_appv_type(appv_type);
    message.set_req_type(kActivityWholeList);
    message.set_client_macid(deviceId());
    send(AppType::ActivityApp, Kind::ClientEx, CX::IDRefreshActivityReq, message);
}

// The arguments describe one reward and are copied without checks. Several neighbours are integers
// that convert into each other silently, so compare the order with the declaration at each call.
void DataTransBuilders::getActivityRewardReq(int64_t activity_id, int activity_type,
                                             int64_t subitem_id, int subitem_index, int reward_type,
                                             int64_t achieve_sum) const {
    bs::clientex::GetActivityRewardReq message;
    message.set_activity_id(activity_id);
    message.set_activity_type(activity_type);
    message.set_subitem_id(subitem_id);
    message.set_subitem_index(subitem_index);
    message.set_reward_type(reward_type);
    message.set_achieve_sum(achieve_sum);
    // The channel and the device id are added as in the other activity requests, but client_os,
    // appv_type and req_type are not part of this one.
    if (auto channel = activityChannel()) message.set_user_gameid(*channel);
    message.set_client_macid(deviceId());
    send(AppType::ActivityApp, Kind::ClientEx, CX::IDGetActivityRewardReq, message);
}

// ---- AmuseTask server ----

void DataTransBuilders::onSend_AmuseTaskListReq(std::optional<int> task_tag, int game_kind,
                                                int64_t plan_id) const {
    // The game kind and the plan are required here, whereas the task system list leaves them out
    // when they are missing.
    bs::clientex::AmuseTaskListReq message;
    message.set_task_tag(task_tag.value_or(0));
    message.set_game_kind(game_kind);
    message.set_plan_id(plan_id);
    request(AppType::AmuseTask, Kind::ClientEx, CX::IDAmuseTaskListReq, message);
}

// Besides the task, this names the table by app id and table id. They come from the caller, not
// from the current session as in onSend_OpenBoxReq, so the caller must have them at hand.
void DataTransBuilders::onSend_AmuseDrawTaskGiftReq(int64_t task_id, int table_appid,
                                                    int64_t table_id, int game_kind,
                                                    int64_t plan_id) const {
    bs::clientex::AmuseDrawTaskGiftReq message;
    message.set_task_id(task_id);
    message.set_table_appid(table_appid);
    message.set_table_id(table_id);
    message.set_game_kind(game_kind);
    message.set_plan_id(plan_id);
    request(AppType::AmuseTask, Kind::ClientEx, CX::IDAmuseDrawTaskGiftReq, message);
}

// ---- AmuseData server ----

void DataTransBuilders::getDateGuideStep(int game_kind) const {
    // Asks for the logged-in user's progress in one game. It takes no stage, while the update
    // below sends one.
    bs::clientex::GetAmuseNoviceScheduleReq message;
    message.set_user_id(core::UserInfo::getInstance().getUserID());
    message.set_game_kind(game_kind);
    message.set_room_id(kAnyRoom);
    request(AppType::AmuseData, Kind::ClientEx, CX::IDGetAmuseNoviceScheduleReq, message);
}

// The step goes into sub_stage and main_stage stays fixed: step 3 is stored as main stage 1, sub
// stage 3. No comparison with an earlier step is made, so a lower step is sent as well.
void DataTransBuilders::setDateGuideStep(int game_kind, int step) const {
    bs::clientex::UpdateAmuseNoviceSchedule message;
    message.set_user_id(core::UserInfo::getInstance().getUserID());
    message.set_game_kind(game_kind);
    message.set_room_id(kAnyRoom);
    message.set_main_stage(kGuideMainStage);
    message.set_sub_stage(step);
    // The remark names the guide for the server's records.
    const char* guide = game_kind == kMolvernKind ? "Molvern新手引导" : "打地鼠新手引导";
    // std::to_string makes the right side a std::string, so the plus joins text; with a bare int
    // it would move the pointer instead. Game kind 726 and step 3 give "Molvern新手引导3".
    message.set_remark(guide + std::to_string(step));
    request(AppType::AmuseData, Kind::ClientEx, CX::IDUpdateAmuseNoviceSchedule, message);
}

}  // namespace hub
