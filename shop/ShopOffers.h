#pragma once
// What the shop offers the layers it sits on: the recharge centre behind
// the hall screen's shop button, the first-charge gift pager and dialog,
// the shop dialog of the hall controller's replies and the voucher mall the
// hub's web calls open. The client's assembly (app/SlotTable.cpp) puts each
// into its slot; each function is named after the slot it fills.
#include <functional>

#include "engine/Node.h"

namespace shop::offers {

// The recharge centre with the hall screen as its parent, ready to show;
// its bag button goes to the hall screen's button handler.
engine::NodePtr mjhall_shop(const engine::NodePtr& parent);
// Redraws an open recharge centre's balances; another node is left alone.
void mjhall_shop_refreshFundInfo(const engine::NodePtr& shop);
// Turns an open recharge centre to its week-card page; another node is left alone.
void mjhall_shop_onTurnToWeekCard(const engine::NodePtr& shop);
// The first-charge gift pager; onClose runs however it is closed.
engine::NodePtr mjhall_firstGift(std::function<void()> onClose);
// Scrolls an open pager to the next tier; another node is left alone.
void mjhall_firstGift_updatePageView(const engine::NodePtr& pager);
engine::NodePtr redBag_chargeGift();
// The shop dialog; onClose runs when it closes.
engine::NodePtr redBag_shop(std::function<void()> onClose);
// The voucher mall.
engine::NodePtr market();

}  // namespace shop::offers
