// The recharge history: the payment way of each record, the empty notice,
// and a long list that reuses its rows.
#include <gtest/gtest.h>

#include "common/PersonalUi.h"
#include "personal/hall_new_grzx_RechargeHistory.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/support/Snapshot.h"

namespace personaltest {
namespace {

using common::PersonalUi;
using personal::hall_new_grzx_RechargeHistory;

// The first two rows each contain two known words. 微信支付宝 must count as 支付宝 and 手机银行 as 银行, so
// reordering the lookup table changes results. The last row matches no word and falls back to the
// point-card icon with a neutral caption.
TEST(RechargeWays, TheFirstWordInTableOrderDecides) {
    struct Row {
        const char* payType;
        const char* icon;
        const char* text;
    };
    const Row rows[] = {
        {"微信支付宝", "grzx_btn_cz_zfb.png", "支付宝充值"},
        {"手机银行", "grzx_btn_cz_yhk.png", "银行卡充值"},
        {"微信", "grzx_btn_cz_wx.png", "微信充值"},
        {"短信代扣", "grzx_btn_cz_dx.png", "短信充值"},
        {"手机卡", "grzx_btn_cz_sj.png", "手机卡充值"},
        {"游戏点卡", "grzx_btn_cz_yxk.png", "点卡充值"},
        {"其他", "grzx_btn_cz_yxk.png", "充值日期"},
    };
    for (const Row& row : rows) {
        const auto way = hall_new_grzx_RechargeHistory::wayOf(row.payType);
        EXPECT_STREQ(way.icon, row.icon) << row.payType;
        EXPECT_STREQ(way.text, row.text) << row.payType;
    }
}

class RechargeHistoryTest : public PersonalFixture {};

TEST_F(RechargeHistoryTest, NoRecordsShowTheNotice) {
    user().resetPayInfo();
    auto history = open<hall_new_grzx_RechargeHistory>("my_chongzhijilu");
    EXPECT_TRUE(PersonalUi::find(history->Image_bg, "Text_9")->isVisible());
    EXPECT_EQ(history->table()->rowCount(), 0u);
}

TEST_F(RechargeHistoryTest, TwoHundredRecordsScrollWithReusedRows) {
    // Records are put in before the dialog opens, which is when the list takes its row count.
    user().resetPayInfo();
    for (int i = 0; i < 200; ++i)
        user().getPayInfo().push_back(
            {"支付宝", std::to_string(i), "VIP", "day" + std::to_string(i)});
    auto history = open<hall_new_grzx_RechargeHistory>("my_chongzhijilu");
    auto table = history->table();
    ASSERT_EQ(table->rowCount(), 200u);
    const size_t built = table->builtRows();
    EXPECT_LE(built, 7u);  // a 400 high view of 88 high rows
    auto money = [&table](size_t i) {
        // rowAt gives null for a record that has no built row at the moment, so an empty string
        // here means scrolled out of reach.
        auto row = table->rowAt(i);
        return row ? PersonalUi::textOf(PersonalUi::find(row, "pay_item/payInfoItem/money")) : "";
    };
    EXPECT_EQ(money(0), "0元");
    table->jumpToBottom();
    // One frame lets the table move its rows to the new position before they are read.
    advance(1.0 / 60);
    EXPECT_EQ(money(199), "199元");
    EXPECT_EQ(money(0), "");
    // 200 rows of 88 are 17600 high, less the 400 view leaves 17200 to scroll. Half of that is
    // 8600, so about rows 97 to 102 are in view, row 100 among them.
    table->jumpToPercentVertical(50);
    advance(1.0 / 60);
    EXPECT_EQ(money(100), "100元");
    EXPECT_LE(table->builtRows(), built + 1);  // a row more when two are cut
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_rechargeHistoryLong").empty());
}

}  // namespace
}  // namespace personaltest
