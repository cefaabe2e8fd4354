#pragma once
// A vertical table view filled from the top: rows of one size, of which
// only those in sight have a cell. Cells are made by the factory when no
// spare cell is left and reused as rows scroll out of sight; the filler
// redraws a cell for its row. The promoter lists of invited users, the
// rank board and the place picker use it.
//
//     auto table = PromoterTableView::create({806, 300}, {806, 120},
//         [] { return makeLineCell(); },
//         [this](engine::Node& cell, size_t row) { fillLine(cell, row); });
//     table->reloadData(lines);
#include <functional>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/ui/ScrollView.h"

namespace promoter {

class PromoterTableView : public engine::ui::ScrollView {
  public:
    using CellFactory = std::function<engine::NodePtr()>;
    using CellFiller = std::function<void(engine::Node& cell, size_t row)>;

    static std::shared_ptr<PromoterTableView> create(const engine::Size& viewSize,
                                                     const engine::Size& cellSize,
                                                     CellFactory factory, CellFiller filler);

    // Shows `rows` rows from the top; every cell in sight is filled anew.
    void reloadData(size_t rows);
    size_t numberOfRows() const { return rows_; }
    // The cell of a row in sight; nullptr for a row out of sight.
    engine::NodePtr cellAtIndex(size_t row) const;
    // Every cell made so far (in sight or spare).
    size_t cellsMade() const { return cells_.size(); }

    // Jumps move the rows without a scroll event: the cells follow each frame.
    void update(float dt) override;

  private:
    struct Cell {
        engine::NodePtr node;
        std::optional<size_t> row;
    };
    void layoutCells();

    engine::Size cellSize_;
    CellFactory factory_;
    CellFiller filler_;
    size_t rows_ = 0;
    std::vector<Cell> cells_;
    engine::Vec2 laidAt_;
};

}  // namespace promoter
