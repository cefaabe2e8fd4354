/*
 * Builds the two defaults that need code: the noble texts in `appConfig` and the zeroed word funds
 * in `userWords`. The constructor runs for every fresh UserInfoFields, so a reset brings both
 * back.
 */
#include "core/UserInfoFields.h"

namespace core {
namespace {

// The noble privileges shown until the server's configuration arrives.
const char* const kNobleLow =
    "<22><#A85710><NEWLINE>1.救济金领取次数增加1次<NEWLINE>2.每日签到奖励2倍";
// Levels 4 to 6 differ only in the recharge bonus (3, 5 and 8%); level 7 raises all three
// privileges.
const char* const kNoble4 =
    "<22><#A85710><NEWLINE>1.救济金领取次数增加2次<NEWLINE>2.每日签到奖励3倍<NEWLINE>3.充值加送3%";
const char* const kNoble5 =
    "<22><#A85710><NEWLINE>1.救济金领取次数增加2次<NEWLINE>2.每日签到奖励3倍<NEWLINE>3.充值加送5%";
const char* const kNoble6 =
    "<22><#A85710><NEWLINE>1.救济金领取次数增加2次<NEWLINE>2.每日签到奖励3倍<NEWLINE>3.充值加送8%";
const char* const kNoble7 =
    "<22><#A85710><NEWLINE>1.救济金领取次数增加3次<NEWLINE>2.每日签到奖励4倍<NEWLINE>3.充值加送10%";

constexpr int kFirstWord = 801;
constexpr int kLastWord = 809;

}  // namespace

UserInfoFields::UserInfoFields()
    : appConfig{{"noble_1", kNobleLow}, {"noble_2", kNobleLow}, {"noble_3", kNobleLow},
                {"noble_4", kNoble4},   {"noble_5", kNoble5},   {"noble_6", kNoble6},
                {"noble_7", kNoble7}} {
    // Both ends count, giving nine entries keyed "801" to "809".
    for (int word = kFirstWord; word <= kLastWord; ++word) userWords[std::to_string(word)] = 0;
}

}  // namespace core
