#pragma once
// CardItem, one card on the table: a node holding the card picture of the
// factory with the card's flags (selected by a drag, raised, the banker's,
// last of its row) and its marks: the landlord mark "land_flag" at the top
// right corner, the played mark "out_flag" and the bottom-card mark
// "red_flag" near the lower left corner.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/DrawNode.h"
#include "engine/Node.h"

namespace game519 {

class CardItem : public engine::Node {
  public:
    static constexpr engine::Color3B kGrey{141, 141, 141};

    static std::shared_ptr<CardItem> create(int kind, std::uint8_t card);
    CardItem(int kind, std::uint8_t card);

    // The card shown anew: every mark is dropped.
    void resetCard(std::uint8_t card);
    std::uint8_t getcardData() const { return cbdata; }
    void setSelected(bool on) { bselect = on; }
    bool getSelected() const { return bselect; }
    // Raising hides the landlord mark; a lowered last card shows it again.
    void setbShoot(bool on);
    bool getbShoot() const { return bshoot; }
    void setCardColor(const engine::Color3B& colour);
    // Adds the played mark; false does nothing.
    void setOutFlag(bool on);
    // A false landlord argument changes nothing drawn (a mark drawn stays).
    void setLandFlag(std::optional<bool> landlord = std::nullopt,
                     std::optional<bool> show = std::nullopt,
                     std::optional<bool> onlyIfLast = std::nullopt);
    void IsLastCard(bool on) { bLastCard = on; }
    // Adds the bottom-card mark of a banker's hand card; false does nothing.
    void setBackCardInHand(bool on);
    // Removes face and marks, leaving the blank base.
    void removeAllFlags();

    bool hasMark(const char* name) const;
    const std::shared_ptr<engine::DrawNode>& picture() const { return picture_; }

    // Counts every card made, drawn again as another card, raised or
    // lowered, on any row: a reader of a row that finds the same count (and
    // the row holding the same items) finds the same bytes and raised marks.
    static std::uint64_t changes() { return changes_; }

    std::uint8_t cbdata = 0;
    bool bselect = false;
    bool bshoot = false;
    bool bLand = false;
    bool bLastCard = false;

  private:
    inline static std::uint64_t changes_ = 0;
    std::shared_ptr<engine::DrawNode> picture_;
};

}  // namespace game519
