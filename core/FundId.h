#pragma once
// The fund ids the client treats by name: the wallet balances the hall
// controller copies from a fund reply, the award counts it converts and
// the bag's card kinds. Fund ids travel as plain numbers (or their text) in
// messages and web replies; the tables that list every fund with its name
// and icon (redBag_UIglobal, fundInfoConfig) keep them as the numbers they
// are keyed by.
namespace core {

enum FundId : int {
    kFundBond = 8,              // phone-bill vouchers, in hundredths of a yuan (redBag_bond)
    kFundBeans = 9,             // gold beans (redBag_diamond)
    kFundCoins = 10,            // gold coins (redBag_coin)
    kFundRewardPaper = 11,      // the gift fund "礼包" (rewardPaper)
    kFundTicket = 94,           // match entry tickets (tickets)
    kFundSuperReliveCard = 99,  // super relive cards (redBag_superCards)
    kFundZongzi = 347,          // fragments (redBag_zongzi)
};

}  // namespace core
