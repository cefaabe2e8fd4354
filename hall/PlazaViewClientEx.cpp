// Replies of command kind ClientEx: the task system and its progress, the
// seven-day gift, level and online-time tasks, activities, fund and word
// exchanges, and the tasks and beginner guides of the arcade games.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "clientex.pb.h"
#include "core/FundId.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalAnimation.h"
#include "core/GlobalFunChannel.h"
#include "engine/UserDefault.h"
#include "hall/DrawTaskSystemGiftEvent.h"
#include "hall/PlazaReplyKit.h"
#include "hall/PlazaView.h"
#include "hall/RewardsTargets.h"
#include "hall/RoomsLayerTarget.h"
#include "hall/TaskCentreTarget.h"
#include "hall/TaskPushTarget.h"
#include "hub/DataTransHooksTarget.h"

namespace hall {
namespace {

using namespace kit;
namespace CX = core::cmd::CMDID_ClientEx;
using Tasks = std::vector<bs::clientex::TaskSystemItem>;

constexpr int kSharePage = 90004;
constexpr const char* kFragmentsTaken = "领取成功。请在背包-我的奖品中领取奖励";

int position() { return globals().global_nPosWhenQuitFromGame; }

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// ---- task list (sub 2) ----

// The share task (page 90004): its state and id, and the gold of the day's
// first share from the third part of its name.
void noteShareTask(const Tasks& tasks) {
    if (tasks.empty()) return;
    core::UserInfo& ui = user();
    const auto share = std::find_if(tasks.begin(), tasks.end(),
                                    [](const auto& task) { return task.page_id() == kSharePage; });
    if (share == tasks.end()) {
        ui.setShareState(3);
        ui.setShareTaskID(0);
        return;
    }
    const std::vector<std::string> parts = split(share->task_name(), '|');
    if (parts.size() > 2) {
        const double gold = core::Value(parts[2]).toNumber().value_or(0);
        engine::UserDefault::getInstance().setIntegerForKey(
            std::to_string(ui.getUserID()) + "FIRSTSHAREGETAWARD", toWhole<int>(gold));
    }
    ui.setShareState(share->task_state());
    ui.setShareTaskID(share->task_id());
}

// Hands the list to the current screen; false when the handling stops here
// (a failed list while at a table).
bool deliverTaskList(PlazaView& view, const bs::clientex::TaskSystemListRsp& reply,
                     const Tasks& tasks) {
    if (position() == 2) {
        auto rooms = PlazaRoutes::as<RoomsLayerTarget>(PlazaRoutes::roomsScreen());
        if (rooms) rooms->taskSystemListRsp(reply);
        return true;
    }
    if (position() == 3) {
        engine::NodePtr game = PlazaRoutes::runningGame();
        if (!game) return true;
        if (reply.result() == 1) {
            tip(reply.result_info());
            return false;
        }
        engine::NodePtr centre = game->getChildByName(TaskCentreTarget::kName);
        auto target = PlazaRoutes::as<TaskCentreTarget>(centre);
        if (target && centre->isVisible()) target->taskSystemListRsp(tasks, std::nullopt, true);
        return true;
    }
    view.newPlazaView()->taskSystemListRsp(reply);
    return true;
}

void onTaskSystemList(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::clientex::TaskSystemListRsp>(data);
    const Tasks tasks =
        core::protoTrans::RepeatedToTable<bs::clientex::TaskSystemItem>(reply.tasksys_items());
    noteShareTask(tasks);
    if (!deliverTaskList(view, reply, tasks)) return;
    user().setTaskList(tasks);
    // The red dot: a reward of the task system (tag 1) waits to be drawn.
    user().addNotice("taskInfo", [tasks] {
        const bool waiting = std::any_of(tasks.begin(), tasks.end(), [](const auto& task) {
            return task.task_tag() == 1 && task.task_state() == 2;
        });
        user().taskFlag = waiting;
        return waiting;
    });
    raise("task");
}

// ---- task reward (sub 4) ----

void onDrawTaskSystemGift(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::clientex::DrawTaskSystemGiftRsp>(data);
    raise("DrawTaskSystemGift", DrawTaskSystemGiftEvent{reply});
    if (position() == 2) {
        auto rooms = PlazaRoutes::as<RoomsLayerTarget>(PlazaRoutes::roomsScreen());
        if (rooms) rooms->drawTaskSystemGiftRsp(reply);
    } else if (position() == 3) {
        engine::NodePtr game = PlazaRoutes::runningGame();
        if (!game) return;
        if (reply.result() == 1) {
            hub().onTipToast(reply.result_info());
            return;
        }
        auto centre =
            PlazaRoutes::as<TaskCentreTarget>(game->getChildByName(TaskCentreTarget::kName));
        if (centre) centre->drawTaskSystemGiftRsp(reply);
    } else {
        view.newPlazaView()->drawTaskSystemGiftRsp(reply);
    }
}

// ---- task progress (subs 16 and 30) ----

void raiseTaskChange(int64_t taskId, int64_t goal, int64_t current, int complete) {
    raise("TaskChangeNotify", nlohmann::json{{"taskItem",
                                              {{"task_id", taskId},
                                               {"task_goal", goal},
                                               {"task_score", current},
                                               {"task_complete", complete}}}});
}

// The notice goes to the running game's task button, when it takes notices.
void showTaskPushNotify(const TaskPushTarget::Notice& notice) {
    engine::NodePtr game = PlazaRoutes::runningGame();
    auto button = PlazaRoutes::as<TaskPushTarget>(game ? game->getChildByName(TaskPushTarget::kName)
                                                       : nullptr);
    if (button) button->showTaskPushNotify(notice);
}

void onTaskStateChange(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::clientex::TaskStateChangeNotify>(data);
    const auto& tasks = user().getTaskList();
    const auto task = tasks.find(std::to_string(reply.task_id()));
    if (task != tasks.end()) {
        TaskPushTarget::Notice notice;
        notice.Text_task = task->second.task_content();
        // A task without a goal shows no progress.
        notice.Percent_task = reply.task_goal() > 0
                                  ? static_cast<double>(reply.task_cur_goal()) /
                                        static_cast<double>(reply.task_goal()) * 100
                                  : 0;
        notice.Textbar_task =
            std::to_string(reply.task_cur_goal()) + "/" + std::to_string(reply.task_goal());
        showTaskPushNotify(notice);
        const int complete = reply.task_complete();
        user().addNotice("taskInfo", [complete] {
            if (complete > 0) user().taskFlag = true;
            return user().taskFlag;
        });
        raise("task");
    }
    raiseTaskChange(reply.task_id(), reply.task_goal(), reply.task_cur_goal(),
                    reply.task_complete());
}

// ---- seven-day gift (subs 28 and 30) ----

void onNewUserSignList(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::clientex::NewUserSignListRsp>(data);
    PlazaScreen& hall = *view.newPlazaView();
    if (reply.result() == 0) {
        user().setNewUserSevenconfig(reply);
        hall.onNewSevenGift(reply);
        hall.newsignOrMrqd();
    } else if (reply.result() == 1) {
        user().setNewUserSevenconfig(reply);
        hall.newsignOrMrqd();
    } else if (reply.result() == 2) {
        // Not a new user: the daily sign-in instead.
        hall.newsignOrMrqd();
        builders().onSend_GetSignRewardConfigReq(0, 2);
    }
}

// Today's opened envelope is kept with the stored list, whether or not a
// dialog is still open to show it, until the new list replaces it.
void keepOpenedToday() {
    auto list = user().getNewUserSevenconfig();
    if (!list) return;
    list->set_result(1);
    user().setNewUserSevenconfig(*list);
}

void onNewUserSignAction(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::clientex::NewUserSignActionRsp>(data);
    if (!data.empty() && reply.result() == 0) keepOpenedToday();
    // The open seven-day gift shows today's envelope as opened only on this answer.
    auto gift = PlazaRoutes::as<NewUserSevenGiftTarget>(
        view.screenNode() ? view.screenNode()->getChildByName(NewUserSevenGiftTarget::kName)
                          : nullptr);
    if (gift) gift->newUserSignActionRsp(reply);
    if (!data.empty() && reply.result() == 0) {
        builders().onSend_QueryFundReq();
        builders().onSend_NewUserSignListReq(globals().global_game_id, core::getAppChannel());
    } else if (!data.empty() && reply.result() == 2) {
        return;
    }
    raiseTaskChange(reply.task_id(), reply.task_goal(), reply.task_cur_goal(),
                    reply.task_complete());
}

// ---- exchanges, online-time gifts ----

void onExchangeFund(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::clientex::ExchangeFundRsp>(data);
    if (reply.src_exchange_type() != core::kFundZongzi) return;
    user().redBag_zongzi = reply.src_exchange_count();
    if (reply.result_code() != 0) {
        tip(reply.result_info());
        return;
    }
    tip(kFragmentsTaken);
    view.newPlazaView()->showHuodongPocket(
        {{"name", "粽子碎片"}, {"count", reply.src_exchange_count()}});
}

void onOnlineTaskConfig(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::clientex::OnlineTaskConfigRsp>(data);
    auto items =
        core::protoTrans::RepeatedToTable<bs::clientex::OnlineTaskItem>(reply.onlinetaskitem());
    core::UserInfo& ui = user();
    ui.setOnlineTaskState(std::any_of(items.begin(), items.end(),
                                      [](const auto& item) { return item.draw_state() == 1; }));
    ui.setOnlineTaskCurLevel(reply.cur_level());
    ui.setOnlineTaskItems(std::move(items));
    view.newPlazaView()->onlineGiftRsp(reply);
}

void onExchangeWord(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::clientex::ExchangeWordRsp>(data);
    // The open exchange may send again once it has its answer.
    auto words = PlazaRoutes::as<SpringDayTarget>(
        view.screenNode() ? view.screenNode()->getChildByName(SpringDayTarget::kName) : nullptr);
    if (words) words->exchangeWordRsp(reply);
    if (reply.result_code() == 0) {
        core::GlobalAnimation::AwardMap awards;
        for (const auto& prize : reply.prize())
            putAward(awards, prize.fund_id(), prize.fund_count());
        showAwards(awards);
        builders().onSend_QueryFundReq();
        return;
    }
    if (!reply.result_info().empty()) tip(reply.result_info());
    // The word activity is over.
    PlazaScreen& hall = *view.newPlazaView();
    if (reply.result_code() == 7) hall.hideSpringActivity();
}

// ---- arcade games ----

void onAmuseTaskList(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::clientex::AmuseTaskListRsp>(data);
    if (reply.result() != 0 || reply.amusetask_items().empty()) return;
    const auto tasks =
        core::protoTrans::RepeatedToTable<bs::clientex::AmuseTaskItem>(reply.amusetask_items());
    auto game = PlazaRoutes::as<hub::DataTransHooksTarget>(PlazaRoutes::runningGame());
    if (game && game->offers(hub::HookOp::setGameTaskShow)) game->setGameTaskShow(tasks);
}

void onAmuseDrawTaskGift(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::clientex::AmuseDrawTaskGiftRsp>(data);
    if (reply.result() != 0) return;
    std::map<int64_t, int64_t> awards;
    for (const auto& fund : reply.fund_items()) awards[fund.id()] += fund.count();
    auto game = PlazaRoutes::as<hub::DataTransHooksTarget>(PlazaRoutes::runningGame());
    if (game && game->offers(hub::HookOp::showGetDdsTaskAwardNewAni))
        game->showGetDdsTaskAwardNewAni(PlazaRoutes::scene(), awards, reply.task_id());
}

void onAmuseNoviceSchedule(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::clientex::GetAmuseNoviceScheduleRsp>(data);
    const int kind = reply.game_kind();
    if (kind != 516 && kind != 726) return;
    int& step = kind == 516 ? user().ddsGuideStep : user().wgGuideStep;
    if (reply.result() == 0) {
        step = reply.sub_stage();
    } else if (reply.result() == 1) {
        // No record yet: the guide starts, and the server learns step 0.
        step = 0;
        builders().setDateGuideStep(kind, 0);
    }
}

// Replies the hall screen takes as they are.
template <class T, void (PlazaScreen::*Method)(const T&)>
void toHall(PlazaView& view, const std::string& data) {
    (view.newPlazaView()->*Method)(parse<T>(data));
}

const ReplyTable& rows() {
    namespace X = bs::clientex;
    static const ReplyTable table = {
        {CX::IDTaskSystemListRsp, {onTaskSystemList, false}},
        {CX::IDDrawTaskSystemGiftRsp, {onDrawTaskSystemGift, false}},
        {CX::IDTaskStateChangeNotify, {onTaskStateChange, false}},
        {CX::IDNewUserSignListRsp, {onNewUserSignList, true}},
        {CX::IDNewUserSignActionRsp, {onNewUserSignAction, false}},
        {CX::IDLevelTaskListRsp,
         {toHall<X::LevelTaskListRsp, &PlazaScreen::levelTaskListRsp>, false}},
        {CX::IDDrawLevelTaskGiftRsp,
         {toHall<X::DrawLevelTaskGiftRsp, &PlazaScreen::drawLevelTaskGiftRsp>, false}},
        {CX::IDExchangeFundRsp, {onExchangeFund, false}},
        {CX::IDOnlineTaskConfigRsp, {onOnlineTaskConfig, false}},
        {CX::IDDrawOnlineTaskGiftRsp,
         {toHall<X::DrawOnlineTaskGiftRsp, &PlazaScreen::drawOnlineGiftRsp>, false}},
        {CX::IDGetActivityListRsp,
         {toHall<X::GetActivityListRsp, &PlazaScreen::getActivityListRsp>, false}},
        {CX::IDRefreshActivityRsp,
         {toHall<X::RefreshActivityRsp, &PlazaScreen::refreshActivityRsp>, false}},
        {CX::IDGetActivityRewardRsp,
         {toHall<X::GetActivityRewardRsp, &PlazaScreen::getActivityRewardRsp>, false}},
        {CX::IDActivityStateNotice,
         {toHall<X::ActivityStateNotice, &PlazaScreen::activityStateNotice>, false}},
        {CX::IDExchangeWordRsp, {onExchangeWord, false}},
        {CX::IDAmuseTaskListRsp, {onAmuseTaskList, false}},
        {CX::IDAmuseDrawTaskGiftRsp, {onAmuseDrawTaskGift, false}},
        {CX::IDGetAmuseNoviceScheduleRsp, {onAmuseNoviceSchedule, false}},
    };
    return table;
}

}  // namespace

void PlazaView::onClientEx(int, int, int, int subid, const std::string& data) {
    kit::dispatch(rows(), *this, subid, data);
}

}  // namespace hall
