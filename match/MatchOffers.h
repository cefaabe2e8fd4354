#pragma once
// What the matches offer the layers they sit on: the guidance dialog with
// its remedies (the one DataTrans::showGuideDialog opens) and the hall's
// entry guidance, match list, cycle-match sign-up dialog, leaderboard and
// mail-send dialog. The client's assembly (app/SlotTable.cpp) puts each into
// its slot; each function is named after the slot it fills.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/UserInfoRecords.h"
#include "engine/Node.h"
#include "hub/GuideDialogInfo.h"

namespace match::offers {

engine::NodePtr GuideDialog(const hub::GuideDialogInfo& info);
bool isCanEnterNormal(std::int64_t minimum, std::optional<std::int64_t> maximum, bool paysInBeans);
bool isCanEnterMatch(std::int64_t planId);
// The match list of a tile's page, showing the plans the hall gives for it.
engine::NodePtr MatchRoomNewList(std::int64_t pageId, const std::vector<core::PlanNode>& plans);
// The hall's sign-up dialog of a cycle-match plan, filled from UserInfo.
engine::NodePtr redBag_matchSignDetailView(std::int64_t planId, const std::string& showJoin,
                                           std::function<void(bool cancel)> action);
engine::NodePtr RankLayer();
engine::NodePtr redBag_mailLayer(const nlohmann::json& receiver);

}  // namespace match::offers
