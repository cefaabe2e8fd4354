/*
 * Stands in for the hall's main screen: calls are noted in a log by name, some with their
 * arguments, and larger data is kept in members for the test to inspect. Those members hold just
 * the latest call's data, while the log keeps the order of calls.
 */
#include "tests/hall/RecordingScreen.h"

namespace hall {

// The red bag hook depends on how the screen was built; of the others, only two are offered.
bool RecordingScreen::offers(hub::HookOp op) const {
    if (op == hub::HookOp::ShowFirstRedBag) return redBag_;
    return op == hub::HookOp::refreshFundInfo || op == hub::HookOp::CheckFirstGift;
}

void RecordingScreen::refreshLevel(int level, int64_t expire, int64_t remain) {
    note("refreshLevel(" + std::to_string(level) + "," + std::to_string(expire) + "," +
         std::to_string(remain) + ")");
}

void RecordingScreen::showHuodongPocket(const nlohmann::json& record) {
    pocket = record;
    note("showHuodongPocket");
}

void RecordingScreen::onGetSignData(const bs::client::GetSignRewardConfigRsp&,
                                    std::function<void()> after) {
    // The callback is kept and not run, so the test decides when the sign dialog is over.
    signDialogAfter = std::move(after);
    note("onGetSignData");
}

void RecordingScreen::GetPersonalGameList(const std::vector<bs::client::PersonalGame>& list) {
    // Cleared first, so that a second list replaces the kinds instead of adding to them.
    personalKinds.clear();
    for (const auto& game : list) personalKinds.push_back(game.game_kind());
    note("GetPersonalGameList");
}

void RecordingScreen::setRedbagFriendListInfo(const std::vector<bs::friends::FriendUser>& list,
                                              int tab) {
    friendIds.clear();
    for (const auto& player : list) friendIds.push_back(player.recomm_user_id());
    note("setRedbagFriendListInfo(" + std::to_string(tab) + ")");
}

// Hands the game kinds back unchanged, so what the caller goes on with is its own input.
nlohmann::json RecordingScreen::getDefaultData(const nlohmann::json& gamekinds) {
    note("getDefaultData");
    return gamekinds;
}

void RecordingScreen::refreshGameScrollView(const nlohmann::json& shown,
                                            const std::optional<nlohmann::json>& all) {
    tiles = shown;
    // Stays without a value when the caller passes no full list, which differs from passing an
    // empty one.
    records = all;
    note("refreshGameScrollView");
}

void RecordingScreen::refreshOnlineNums(int64_t page, int64_t count) {
    note("refreshOnlineNums(" + std::to_string(page) + "," + std::to_string(count) + ")");
}

void RecordingScreen::refreshOnlineNumsByGameKind(int64_t kind, int64_t count) {
    note("refreshOnlineNumsByGameKind(" + std::to_string(kind) + "," + std::to_string(count) + ")");
}

}  // namespace hall
