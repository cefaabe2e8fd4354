/*
 * Works out a task row's texts, state and visible control once, in the constructor, from a copy of
 * the server record. The later calls read those results and the copy, so the row does not depend
 * on the caller's record staying alive.
 */
#include "rewards/TaskRowInfo.h"

#include <vector>

#include "bridge/ReportJson.h"
#include "core/GlobalFunChannel.h"

namespace rewards {
namespace {

// Keeps empty fields: "a||b" gives three. Even an empty text gives one field, so the constructor
// may read fields[0] unchecked.
std::vector<std::string> splitBars(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return fields;
}

}  // namespace

TaskRowInfo::TaskRowInfo(const bs::clientex::TaskSystemItem& task, std::optional<int64_t> pageId,
                         bool inGame, bool openKindRule)
    : task_(task) {
    const std::vector<std::string> fields = splitBars(task.task_name());
    title_ = fields[0];
    // "Sign in|12|500" names fund 12 with count 500. With only one bar the second field is ignored
    // and the record's own fund is used.
    if (fields.size() >= 3) {
        fundId_ = fields[1];
        fundCount_ = fields[2];
    } else {
        fundId_ = std::to_string(task.fund_id());
        fundCount_ = std::to_string(task.fund_count());
        boxType_ = task.box_type();
    }
    const bool alwaysOpen = openKindRule && task.game_kind() == kAlwaysOpenKind;
    shownState_ = task.task_state();
    if (alwaysOpen && shownState_ == 0) shownState_ = 1;
    switch (shownState_) {
        case 0:
            control_ = Control::ComingSoon;
            break;
        case 1: {
            // Without a pageId there is no page to compare, so only inGame can make the task count
            // as elsewhere. The always-open kind keeps GoDo either way.
            const bool elsewhere = inGame || (pageId && *pageId != task.page_id());
            control_ = (elsewhere && !alwaysOpen) ? Control::ComingSoon : Control::GoDo;
            break;
        }
        case 2:
            control_ = Control::Claim;
            break;
        case 3:
            control_ = Control::Claimed;
            break;
        default:
            control_ = Control::None;
            break;
    }
}

std::optional<nlohmann::json> TaskRowInfo::jumpPayload() const {
    // The plan wins when a task has both a plan and a game kind.
    if (task_.plan_id() != 0)
        return nlohmann::json{
            {"name", "jumptogame"}, {"plan_id", task_.plan_id()}, {"page_id", task_.page_id()}};
    if (task_.game_kind() != 0)
        return nlohmann::json{
            {"name", "jumptoroom"}, {"game_kind", task_.game_kind()}, {"page_id", task_.page_id()}};
    return std::nullopt;
}

std::string TaskRowInfo::analyticsText(const std::string& action) const {
    return bridge::ReportJson::build({{"操作类型", action},
                                      {"任务ID", std::to_string(task_.task_id())},
                                      {"任务名称", task_.task_name()},
                                      {"任务状态", std::to_string(shownState_)},
                                      {"任务说明文字", task_.task_content()}});
}

std::set<int> TaskRowInfo::hiddenTaskPages(bool byChannel) {
    std::set<int> pages{kPhoneBindPage, kRealNamePage};
    if (!byChannel) return pages;
    // Both channel tests may add the H5 page; the set keeps it once.
    if (core::IsAppStoreChannel()) pages.insert({kSharePage, kH5GamePage});
    if (core::IsBaiDuChannel()) pages.insert(kH5GamePage);
    return pages;
}

}  // namespace rewards
