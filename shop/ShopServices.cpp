#include "shop/ShopServices.h"

#if defined(HALL_SHOP_HAS_HALL)
#include "hall/PlazaNeighbours.h"
#include "hub/DataTransHooksTarget.h"
#include "shop/mjhall_shop.h"
#endif

namespace shop {

void ShopServices::install() {
#if defined(HALL_SHOP_HAS_HALL)
    hall::PlazaNeighbours::get().mjhall_shop = [](const engine::NodePtr& parent) -> engine::NodePtr {
        mjhall_shop::ParentCalls calls;
        // The centre's bag button goes to the hall's button handler; the hall
        // screen may be gone by the time it is pressed.
        if (dynamic_cast<hub::DataTransHooksTarget*>(parent.get())) {
            engine::NodeWeak weak = parent;
            calls.ontouch_event = [weak](engine::ui::Widget& button) {
                auto hall = weak.lock();
                if (auto* target = dynamic_cast<hub::DataTransHooksTarget*>(hall.get()))
                    target->ontouch_event(button.shared_from_this());
            };
        }
        auto shop = mjhall_shop::create(parent, std::move(calls));
        shop->checkUI();
        return shop;
    };
#endif
}

}  // namespace shop
