#pragma once
// One cell of the recharge centre and the detail area of a tab: how a
// charge item is shown (price, icons, bonus text, ticket, name) or a cell
// is shown as not for sale.
#include <memory>

#include "common/ChargeItem.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace shop {

class ShopCell {
  public:
    explicit ShopCell(engine::NodePtr cell) : cell_(std::move(cell)) {}

    std::shared_ptr<engine::ui::Widget> body() const;
    std::shared_ptr<engine::ui::Widget> buyButton() const;
    void showNotForSale();
    void show(const common::ChargeItem& item);

    // The bonus text of a cell ("赠：2万+6万金币").
    static std::string bonusText(const common::ChargeItem& item);
    // Fills the detail area `node_show` of a tab; nothing without one.
    static void showDetail(const engine::NodePtr& nodeShow, const common::ChargeItem& item);

  private:
    engine::NodePtr part(const char* name) const;
    void showIcons(const common::ChargeItem& item);

    engine::NodePtr cell_;
};

}  // namespace shop
