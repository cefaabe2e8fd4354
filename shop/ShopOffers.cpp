/*
 * Builds each screen, attaches its callback and returns it as a plain node, so callers don't
 * depend on the screen classes. The functions that act on an open screen get such a node back and
 * cast it to its class, doing nothing if it is null or of another class.
 */
#include "shop/ShopOffers.h"

#include "hub/DataTransHooksTarget.h"
#include "shop/mjhall_firstGift.h"
#include "shop/mjhall_market.h"
#include "shop/mjhall_shop.h"
#include "shop/redBag_chargeGift.h"
#include "shop/redBag_shop.h"

namespace shop::offers {

engine::NodePtr mjhall_shop(const engine::NodePtr& parent) {
    // The class needs its shop:: prefix, because the function of the same name hides it in this
    // namespace.
    shop::mjhall_shop::ParentCalls calls;
    // The hall screen may be gone by the time the bag button is pressed.
    if (dynamic_cast<hub::DataTransHooksTarget*>(parent.get())) {
        // A weak reference, so that the callback kept for the centre doesn't keep the hall screen
        // alive. A parent of another class leaves the callback unset.
        engine::NodeWeak weak = parent;
        calls.ontouch_event = [weak](engine::ui::Widget& button) {
            auto hallScreen = weak.lock();
            if (auto* target = dynamic_cast<hub::DataTransHooksTarget*>(hallScreen.get()))
                target->ontouch_event(button.shared_from_this());
        };
    }
    auto centre = shop::mjhall_shop::create(parent, std::move(calls));
    // Runs before the centre is handed out, so the caller gets it already checked.
    centre->checkUI();
    return centre;
}

void mjhall_shop_refreshFundInfo(const engine::NodePtr& shop) {
    if (auto centre = std::dynamic_pointer_cast<shop::mjhall_shop>(shop)) centre->refreshFundInfo();
}

void mjhall_shop_onTurnToWeekCard(const engine::NodePtr& shop) {
    if (auto centre = std::dynamic_pointer_cast<shop::mjhall_shop>(shop))
        centre->onTurnToWeekCard();
}

engine::NodePtr mjhall_firstGift(std::function<void()> onClose) {
    auto pager = shop::mjhall_firstGift::create();
    // Set before the pager is returned, so no close by the caller can miss it.
    pager->setCloseCallBack(std::move(onClose));
    return pager;
}

void mjhall_firstGift_updatePageView(const engine::NodePtr& pager) {
    if (auto p = std::dynamic_pointer_cast<shop::mjhall_firstGift>(pager)) p->updatePageView();
}

engine::NodePtr redBag_chargeGift() { return shop::redBag_chargeGift::create(); }

engine::NodePtr redBag_shop(std::function<void()> onClose) {
    auto dialog = shop::redBag_shop::create();
    dialog->setCallBack(std::move(onClose));
    return dialog;
}

engine::NodePtr market() { return mjhall_market::create(); }

}  // namespace shop::offers
