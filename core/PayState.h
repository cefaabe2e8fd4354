#pragma once
// The pay-state globals: what the payment screens note about the purchase in
// progress, for the payment-success handler that runs when the host reports
// the payment, and what the flash-sale centre notes about its own purchases.
// One set per run, at its initial values when the App starts; nothing here
// resets them (each reader and writer says which ones it changes).
//
//     core::PayState& pay = core::PayState::get();
//     pay.currencyAmount = 6;
//     pay.paymentType = "weixin";
//     pay.bGiftPay = true;
//     pay.nGiftType = 4;
#include <cstdint>
#include <string>
#include <vector>

namespace core {

struct PayState {
    // Price of the payment in progress.
    double currencyAmount = 0;
    // Method of the payment in progress: "alipay", "weixin" or "red_bag_quan".
    std::string paymentType;
    // A gift-type purchase is being paid; the payment-success handler clears it.
    bool bGiftPay = false;
    // Kind of the purchase: the payment service's currency type; 4 first-charge
    // gift, 10 relive-card pack, 15 match package.
    int nGiftType = 0;
    // Gold that the item being bought gives.
    std::int64_t nGetGold = 0;
    // The flash-sale centre was closed and the funds were asked for.
    bool bPanicBuy = false;
    // A payment success came back since the flash-sale centre opened.
    bool bPanicBuyBack = false;
    // System id of the flash-sale item being paid, 0 for none.
    std::int64_t prepareToBuyPanicSysId = 0;
    // System ids of the flash-sale items bought during this run; only grows.
    std::vector<std::int64_t> tblForPanicBought;

    // The running App's pay state, created on first use.
    static PayState& get();

    // Whether the flash-sale item was bought during this run.
    bool wasPanicBought(std::int64_t sysId) const;
    // Moves a pending flash-sale id (above 0) into the bought list and clears
    // it; nothing when none is pending.
    void recordPanicBought();
};

}  // namespace core
