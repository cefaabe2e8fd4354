#pragma once
// One reward card of the treasure-chest dialog, made from a layout node
// (children "imgCard" holding "imgIcon" and "numBg" with "textNum", and the
// picked mark "sprFlag"). A card shows its item's count only: the icon is
// the picture the layout gives the card's place. The node's tag is the
// card's number; a touch on the card picture calls the touch function with
// it while the card is touchable.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "rewards/treasure/DataTreasureMgr.h"

namespace engine::ui {
class ImageView;
}

namespace rewards {

class TreasureFundItemsNode {
  public:
    static constexpr const char* kFace = "TreasureCard0.png";
    static constexpr const char* kBack = "TreasureCard1.png";

    TreasureFundItemsNode(engine::NodePtr node, std::function<void(int)> onTouch = {});

    // Face up with the item's count, not touchable; without an item the
    // card shows no count.
    void updateFundInfo(const std::optional<TreasureFundItem>& item);
    // The count text only; nothing without an item.
    void updateFundCount(const std::optional<TreasureFundItem>& item);
    void setEnabled(bool touchable);
    void setChosen(bool chosen);
    // Turns the card face down: the back picture, no count, no icon.
    void showBack();
    // The flip: horizontal scale to 0, face down, back to 1, then untouchable.
    void runFlipAct();
    // "9999", "1万", "1.7万", "15万", "1亿", "1.7亿": rounded to one decimal.
    static std::string numberToString(int64_t n);

    const engine::NodePtr& node() const { return node_; }
    std::shared_ptr<engine::ui::ImageView> card() const;
    bool isTouchable() const;
    std::string countText() const;

  private:
    engine::NodePtr child(const char* path) const;

    engine::NodePtr node_;
    std::function<void(int)> onTouch_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace rewards
