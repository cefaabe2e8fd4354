#pragma once
// A vertical list filled from the top whose rows are reused as it scrolls:
// only the rows the view shows (and one more) exist, however long the
// list. The source says how many rows there are and fills a row node for an
// index; a row is a touchable panel as wide as the view, and a tap on it
// (not a drag) reaches the tap callback with its index.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace personal {

class TableView : public engine::ui::ScrollView {
  public:
    // Fills the row for the index; `fresh` is true for a row made new.
    using Fill = std::function<void(engine::ui::Layout& row, size_t index, bool fresh)>;
    using Tap = std::function<void(size_t index)>;

    static std::shared_ptr<TableView> create(const engine::Size& size, float rowHeight);

    void setSource(std::function<size_t()> count, Fill fill, Tap tap = {});
    // Rebuilds the rows from the source and shows the top of the list.
    void reloadData();
    size_t rowCount() const;
    // The rows that exist now (shown or kept for reuse).
    size_t builtRows() const { return shown_.size() + spare_.size(); }
    // The shown row of an index; nullptr when it is not shown.
    std::shared_ptr<engine::ui::Layout> rowAt(size_t index) const;

    // Shows the rows of the container's place now (also run every frame, so
    // drags and jumps are followed).
    void layoutRows();
    void update(float dt) override;
    void onEnter() override;

  private:
    std::shared_ptr<engine::ui::Layout> takeRow(bool& fresh);

    float rowHeight_ = 50;
    engine::Vec2 laidOutAt_;
    std::function<size_t()> count_;
    Fill fill_;
    Tap tap_;
    std::map<size_t, std::shared_ptr<engine::ui::Layout>> shown_;
    std::vector<std::shared_ptr<engine::ui::Layout>> spare_;
};

}  // namespace personal
