#pragma once
// The cell of one invited user over a layout node (its child `itemBg` holds
// `lblId`, `lblName`, `lblTime`, `headBg`, `imgFace` and `sprFlag`): the
// user's place, nickname, registration time, head image and activation
// mark. Shared by the invited-user list of the invite tab and the paged
// user list.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Node.h"

namespace promoter {

class NodeTGUserItem {
  public:
    static constexpr const char* kLineLayout = "hall_new/spreader/NodeTGUserLineItem.csb";
    static constexpr int kLineTag = 123;

    // The cell's operations on the layout node, which keeps its children.
    static std::shared_ptr<NodeTGUserItem> create(const engine::NodePtr& node);

    // Fills the cell from a user record with its `index` and `validState`.
    void updateUI(const nlohmann::json& user);
    void showFlag(bool visible);
    const engine::NodePtr& node() const { return node_; }

    // The font size of a place of that many digits; nothing for longer ones.
    static std::optional<float> idFontSize(size_t digits);

  private:
    void showHead(const std::string& url);

    engine::NodePtr node_;
    engine::NodePtr itemBg_;
    // The head shown last: a late download of an earlier user is not drawn.
    std::shared_ptr<std::string> headUrl_ = std::make_shared<std::string>();
};

// A line of two user cells ("nodeUserItem1" and "nodeUserItem2") of the
// layout "NodeTGUserLineItem.csb", tagged 123, centred in its table cell.
class UserLineCell : public engine::Node {
  public:
    static std::shared_ptr<UserLineCell> create(const engine::Size& cellSize);
    // Cell 1 or 2; nullptr when the layout lacks it.
    const std::shared_ptr<NodeTGUserItem>& item(int cell) const { return items_[cell == 2]; }

  private:
    std::shared_ptr<NodeTGUserItem> items_[2];
};

class PromoterTableView;
// A table view of user lines in place of the layout node `area` (taking its
// size, position and name) on the parent.
std::shared_ptr<PromoterTableView> makeUserLineTable(
    const engine::NodePtr& area, const engine::NodePtr& parent,
    std::function<void(engine::Node& cell, size_t line)> filler, float lineWidth, float lineHeight);

}  // namespace promoter
