#pragma once
// Small lookups the match-mode views share: a typed child by name, a text
// set on whatever text widget a layout put there, and the current match's
// item and plan summary as the views read them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "hallclient.pb.h"

namespace common {

template <class T = engine::Node>
std::shared_ptr<T> childOf(const engine::NodePtr& parent, const std::string& name) {
    return parent ? std::dynamic_pointer_cast<T>(parent->getChildByName(name)) : nullptr;
}

// Sets the text of a Text, Label, TextAtlas or TextBMFont; nothing for
// another node or none.
void setText(const engine::NodePtr& node, const std::string& text);
std::string textOf(const engine::NodePtr& node);

// The item of the current match detail; nothing without a detail or when
// its bytes do not parse.
std::optional<bs::hallclient::TitleMatchItem> currentMatchItem();
// The plan summary of the current match detail, the same way.
std::optional<bs::hallclient::PlanSimpleInfo> currentPlanSummary();

// How far a full-count plan has filled, 0 to 100 and more past its count;
// 0 when it names no count (a need count of 0 is not divided by).
float signUpPercent(int64_t signedUp, int64_t needed);

// The turn after a turn index from the server; an index at the end of its
// range stays there.
int nextTurn(int32_t turnIndex);
// The slots of the next-stage view's six-slot ladder for a stage of
// `turnsSet` turns at turn `turn`: the current one, 6 - (turns set - turn),
// and the first, 7 - turns set. Worked out wide and kept to one slot past
// either end, where the views hide their ladder, so that counts at their
// extremes neither overflow nor show.
struct StageSlots {
    int current;
    int first;
};
StageSlots stageSlots(int64_t turnsSet, int64_t turn);

// A timeline of a layout file run on the node, played once from frame 0;
// nothing when the file has no timeline.
void playOnce(const engine::NodePtr& node, const std::string& layoutFile);

}  // namespace common
