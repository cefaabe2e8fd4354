/*
 * Puts factories for the shop's screens into the slots of three holders: the shop's own
 * neighbours, the hub's web screens and the hall's neighbours. Nothing is built at install time; a
 * screen is made when its slot is called. The factories keep no state, so a second install only
 * assigns the same ones again.
 */
#include "shop/ShopServices.h"

#include "hub/DataTransWeb.h"
#include "shop/ShopNeighbours.h"
#include "shop/mjhall_market.h"
#include "shop/mjhall_firstGift.h"

#include "hall/PlazaNeighbours.h"
#include "hub/DataTrans.h"
#include "hub/DataTransHooksTarget.h"
#include "shop/mjhall_shop.h"
#include "shop/redBag_chargeGift.h"
#include "shop/redBag_shop.h"

namespace shop {
namespace {

// Shared by the shop's own slot and the hall's, so the pager is built the same way from both
// places.
engine::NodePtr firstGiftPager(std::function<void()> onClose) {
    auto pager = mjhall_firstGift::create();
    pager->setCloseCallBack(std::move(onClose));
    return pager;
}

void installHallScreens() {
    auto& hall = hall::PlazaNeighbours::get();
    hall.mjhall_shop = [](const engine::NodePtr& parent) -> engine::NodePtr {
        // Filled before create, which takes the calls over by move.
        mjhall_shop::ParentCalls calls;
        // The centre's bag button goes to the hall's button handler; the hall
        // screen may be gone by the time it is pressed.
        if (dynamic_cast<hub::DataTransHooksTarget*>(parent.get())) {
            // The button callback must not own the hall screen, so it holds it weakly and locks it
            // at each press.
            engine::NodeWeak weak = parent;
            calls.ontouch_event = [weak](engine::ui::Widget& button) {
                auto hallScreen = weak.lock();
                if (auto* target = dynamic_cast<hub::DataTransHooksTarget*>(hallScreen.get()))
                    target->ontouch_event(button.shared_from_this());
            };
        }
        auto shop = mjhall_shop::create(parent, std::move(calls));
        shop->checkUI();
        return shop;
    };
    hall.mjhall_firstGift = firstGiftPager;
    // The slot takes any node, so the cast decides: null or another class is ignored.
    hall.mjhall_firstGift_updatePageView = [](const engine::NodePtr& pager) {
        if (auto p = std::dynamic_pointer_cast<mjhall_firstGift>(pager)) p->updatePageView();
    };
    hall.redBag_chargeGift = []() -> engine::NodePtr { return redBag_chargeGift::create(); };
    hall.redBag_shop = [](std::function<void()> onClose) -> engine::NodePtr {
        auto shop = redBag_shop::create();
        shop->setCallBack(std::move(onClose));
        return shop;
    };
}

}  // namespace

void ShopServices::install() {
    // Replaces the factory that the holder's constructor set.
    ShopNeighbours::get().mjhall_firstGift = firstGiftPager;
    // DataTransWebForwards::onMarketClick names it "market" on the running scene.
    hub::DataTransWeb::getInstance().screens.market = []() -> engine::NodePtr {
        return mjhall_market::create();
    };
    installHallScreens();
}

}  // namespace shop
