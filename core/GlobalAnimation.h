#pragma once
// Animated pieces every screen shares: a text that scrolls inside a fixed
// box when it is too long, the single-award and award-row pop-ups, and the
// card-type effects of the card game. Each adds nodes to the parent the
// caller passes and removes what it added when it is done.
//
//     core::GlobalAnimation::createClipRoundText(cell, 80, 20, name, 22, {}, {}, 140, 30, 2);
//     core::GlobalAnimation::showGetAwardNewAni(scene, {{"10", 5000}, {"8", 300}});
//     core::GlobalAnimation::showDDZAni(tableView, 16);   // the rocket
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace core {

class GlobalAnimation {
  public:
    // Item id (decimal text) and count, in the order the slots are filled.
    using AwardMap = std::vector<std::pair<std::string, Value>>;

    static constexpr const char* kClipFont = "fzzyjt.TTF";
    static constexpr const char* kAwardLayout = "animation/hall_getAwardAni2.csb";
    static constexpr const char* kAwardSheet = "animation/get_award.plist";
    static constexpr const char* kAwardTexture = "animation/get_award.png";
    static constexpr const char* kRowLayout = "animation/ani_getaward.csb";
    static constexpr const char* kRowSheet = "animation/getaward_ani.plist";
    static constexpr const char* kRowTexture = "animation/getaward_ani.png";
    static constexpr const char* kItemSheet = "commonModule/AwardPlist.plist";
    static constexpr const char* kItemTexture = "commonModule/AwardPlist.png";
    static constexpr const char* kRowSlotFrame = "getaward_ani_dkwp.png";
    static constexpr const char* kRowCountFont = "hall_new/res/fnt/getaward_ani_nb.fnt";
    static constexpr const char* kRowNameFont = "fzcy.TTF";
    static constexpr const char* kMissingIconToast = "奖品已放入你的财富中，稍等片刻就能查看了";

    // A label in a clipping box of the given size centred at (x, y) on the
    // parent, as its child "ClipNode" (replacing an earlier one). A label
    // wider than the box moves for ever by mode: 0 runs through from the
    // right, 1 runs left from the start and jumps back, 2 swings left and
    // right; any other mode stands still.
    static void createClipRoundText(const engine::NodePtr& parent, float x, float y,
                                    const std::string& text, float fontSize,
                                    std::optional<engine::Color3B> color,
                                    std::optional<engine::Color3B> outlineColor, float boxWidth,
                                    float boxHeight, int mode);

    // One award: the image (a file or a frame, by imageKind) and its name.
    // With a sheet, the image is a frame of that sheet shown at its
    // untrimmed size. Button mode 1 shows "btn_sure" (OK), any other
    // "btn_get" (get). The pop-up goes at the end of its timeline unless
    // `keep`; a button press also stops every action of the parent.
    static void showGetAwardAni(const engine::NodePtr& parent, const std::string& image,
                                engine::ui::TextureResType imageKind, const std::string& awardName,
                                const std::optional<std::string>& sheet = std::nullopt,
                                bool keep = false, std::function<void()> onOk = {},
                                int buttonMode = 1, std::function<void()> onGet = {},
                                bool glow = false);

    // A row of awards by item id with their icons, counts and names; stays
    // until its button is pressed. The texts, when given, stand for every
    // slot's count and name.
    static void showGetAwardNewAni(const engine::NodePtr& parent, const AwardMap& awards,
                                   std::optional<int> zOrder = std::nullopt,
                                   std::function<void()> onOk = {},
                                   const std::optional<std::string>& nameText = std::nullopt,
                                   const std::optional<std::string>& countText = std::nullopt);

    // The effect of a played card type (the card game's type numbers, or
    // "spring"); nothing for a type without one. The rocket and the spring
    // take their own places; the others go to the position (default: the
    // centre of the screen).
    static void showDDZAni(const engine::NodePtr& parent, const Value& cardType,
                           std::optional<engine::Vec2> position = std::nullopt);

    // The sheets of the card-type effects, all unloaded when one ends.
    static const std::vector<std::string>& ddzSheets();
};

}  // namespace core
