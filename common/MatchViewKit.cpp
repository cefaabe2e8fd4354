/*
 * Reads and writes text on layout nodes whose widget type is known only at run time, decodes the
 * match detail held by core::UserInfo into protobuf messages, and does the arithmetic for sign-up
 * progress, turns and stage slots. Nothing is kept here between calls: the two match readers parse
 * the stored bytes anew each time, so a view that needs several fields should hold on to one
 * result.
 */
#include "common/MatchViewKit.h"

#include <algorithm>
#include <limits>

#include "core/UserInfo.h"
#include "core/protoTrans.h"
#include "engine/ActionTimeline.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace common {

// dynamic_cast of a null pointer yields null, so an empty node falls through all four tests
// without a check of its own.
void setText(const engine::NodePtr& node, const std::string& text) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(node.get())) return t->setString(text);
    if (auto* l = dynamic_cast<engine::Label*>(node.get())) return l->setString(text);
    if (auto* a = dynamic_cast<engine::ui::TextAtlas*>(node.get())) return a->setString(text);
    if (auto* f = dynamic_cast<engine::ui::TextBMFont*>(node.get())) return f->setString(text);
}

std::string textOf(const engine::NodePtr& node) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(node.get())) return t->getString();
    if (auto* l = dynamic_cast<engine::Label*>(node.get())) return l->getString();
    if (auto* a = dynamic_cast<engine::ui::TextAtlas*>(node.get())) return a->getString();
    if (auto* f = dynamic_cast<engine::ui::TextBMFont*>(node.get())) return f->getString();
    return {};
}

std::optional<bs::hallclient::TitleMatchItem> currentMatchItem() {
    const auto& detail = core::UserInfo::getInstance().getCurMatchDetail();
    if (!detail) return std::nullopt;
    bs::hallclient::TitleMatchItem item;
    if (!item.ParseFromString(detail->detail_titlematch())) return std::nullopt;
    return item;
}

std::optional<bs::hallclient::PlanSimpleInfo> currentPlanSummary() {
    const auto& detail = core::UserInfo::getInstance().getCurMatchDetail();
    if (!detail) return std::nullopt;
    bs::hallclient::PlanSimpleInfo info;
    if (!info.ParseFromString(detail->buff_simple_info())) return std::nullopt;
    return info;
}

float signUpPercent(int64_t signedUp, int64_t needed) {
    // A negative count is treated like a missing one. Otherwise 30 signed up of 120 needed gives
    // 25.
    if (needed <= 0) return 0;
    return static_cast<float>(static_cast<double>(signedUp) * 100.0 / static_cast<double>(needed));
}

int nextTurn(int32_t turnIndex) {
    return turnIndex < std::numeric_limits<int32_t>::max() ? turnIndex + 1 : turnIndex;
}

StageSlots stageSlots(int64_t turnsSet, int64_t turn) {
    constexpr int64_t kSlots = 6;
    const auto kept = [](int64_t slot) {
        return static_cast<int>(std::clamp<int64_t>(slot, 0, kSlots + 1));
    };
    // With 4 turns set at turn 2 the current slot is 6 - (4 - 2) = 4 and the first is 7 - 4 = 3.
    // With 8 turns set the first would be -1 and is kept at 0.
    return {kept(kSlots - (turnsSet - turn)), kept(kSlots + 1 - turnsSet)};
}

void playOnce(const engine::NodePtr& node, const std::string& layoutFile) {
    if (!node) return;
    auto timeline = engine::LayoutLoader::createTimeline(layoutFile);
    if (!timeline) return;
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
}

}  // namespace common
