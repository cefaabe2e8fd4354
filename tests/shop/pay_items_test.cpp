// The item lists of the payment service: what the boot load asks, how the
// reply is filed, the App-Store version filter and failed loads.
#include <gtest/gtest.h>

#include "common/Pay.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/CaseNames.h"

namespace shop {
namespace {

class PayItemsTest : public ShopFixture {};

TEST_F(PayItemsTest, TheAssembledClientCreatesThePaymentService) {
    using Factory = void (*)(core::App&, bool);
    ASSERT_NE(assembledPayInfo.target<Factory>(), nullptr);
    EXPECT_EQ(*assembledPayInfo.target<Factory>(), &common::Pay::createGlobal);
}

TEST_F(PayItemsTest, GeneralListIsFiledByTypeInReplyOrder) {
    itemsXml = itemsReply({
        {{"amount", "6"},
         {"getjb", "60000"},
         {"itemType", "0"},
         {"id", "g6"},
         {"vip", "红钻会员"},
         {"cardType", "2"},
         {"matchTicket", "门票x1"},
         {"payDescription", "a;b"}},
        {{"amount", "30"}, {"getjb", "300000"}, {"itemType", "200001"}, {"id", "w30"}},
        {{"amount", "12"}, {"getjb", "120000"}, {"itemType", "0"}, {"id", "g12"}},
        {{"amount", "9"}, {"itemType", "424242"}, {"id", "unread"}},
    });
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    common::Pay::getInstance().getAmountInfo();
    ASSERT_TRUE(settle(1));

    const auto requests = seen("getpayitemnew");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].names(), (std::vector<std::string>{"gameID", "payType"}));
    EXPECT_EQ(requests[0].field("payType"), "29");
    EXPECT_EQ(requests[0].field("gameID"), "0");

    common::Pay& pay = common::Pay::getInstance();
    ASSERT_EQ(pay.chargeData.size(), 3u);
    ASSERT_EQ(pay.list(0)->size(), 2u);
    const common::ChargeItem& first = *pay.item(0, 1);
    EXPECT_EQ(first.id, "g6");
    EXPECT_EQ(first.nPrice, "6");
    EXPECT_EQ(first.nGold, "60000");
    EXPECT_EQ(first.vip, "红钻会员");
    EXPECT_EQ(first.cardType, "2");
    EXPECT_FALSE(first.nCardType.has_value());
    EXPECT_EQ(first.matchTicket, "门票x1");
    EXPECT_EQ(first.describe, "a;b");
    EXPECT_EQ(first.ProID, 0);
    EXPECT_EQ(pay.item(0, 2)->id, "g12");
    EXPECT_EQ(pay.item(200001, 1)->nItemType, "200001");
    EXPECT_FALSE(pay.item(200001, 1)->vip.has_value());
    EXPECT_EQ(pay.item(424242, 1)->id, "unread");
    EXPECT_EQ(pay.list(1), nullptr);
    EXPECT_EQ(pay.item(0, 3), nullptr);
}

TEST_F(PayItemsTest, TarnEditionAsksForGameTwoAndStampsIt) {
    script().channelDefs["ENABLE_TARNDDZ"] = "1";
    itemsXml = itemsReply({{{"amount", "6"}, {"itemType", "0"}}});
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    common::Pay::getInstance().getAmountInfo();
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(seen("getpayitemnew")[0].field("gameID"), "2");
    EXPECT_EQ(common::Pay::getInstance().item(0, 1)->ProID, 2);
}

TEST_F(PayItemsTest, ChannelSdkLoginAsksWithItsOwnPayType) {
    script().androidAnswers[{"org/mosakit/cpp/AppActivity", "getU8LogonType"}] = "u8logon";
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    common::Pay::getInstance().getAmountInfo();
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(seen("getpayitemnew")[0].field("payType"), "9999");
}

TEST_F(PayItemsTest, FailedReloadLeavesTheGeneralListEmpty) {
    itemsXml = itemsReply({{{"amount", "6"}, {"itemType", "0"}}});
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    ASSERT_NE(common::Pay::getInstance().list(0), nullptr);

    reply("getpayitemnew", {500, itemsXml});
    common::Pay::getInstance().getAmountInfo();
    EXPECT_TRUE(common::Pay::getInstance().chargeData.empty());
    ASSERT_TRUE(settle(1));
    EXPECT_TRUE(common::Pay::getInstance().chargeData.empty());
}

TEST_F(PayItemsTest, ReplyWithoutListElementLeavesTheTableEmpty) {
    itemsXml = "<root><result Result=\"0\" message=\"bad\"/></root>";
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    EXPECT_TRUE(common::Pay::getInstance().chargeData.empty());
}

struct VersionCase {
    const char* version;
    std::vector<std::string> kept;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << "version " << c.version; }

class AppStoreListTest : public ShopFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(AppStoreListTest, OldVersionsKeepOnlyTheThreeOldProducts) {
    script().channelDefs["channel_ios"] = kAppStoreChannel;
    script().iosAnswers["getVersionName"] = GetParam().version;
    itemsXml = itemsReply({
        {{"amount", "6"}, {"itemType", "0"}, {"id", "mjhall6"}, {"cardType", "1"}},
        {{"amount", "50"}, {"itemType", "0"}, {"id", "mjhall50"}, {"matchTicket", "门票x1"}},
        {{"amount", "98"}, {"itemType", "1"}, {"id", "mjhall98"}},
        {{"amount", "198"}, {"itemType", "1"}, {"id", "mjhall198"}},
    });
    ASSERT_NO_FATAL_FAILURE(bootOn("iphone"));
    common::Pay::getInstance().getIosPayItem();
    ASSERT_TRUE(settle(1));

    const auto requests = seen("getpayitemnew2");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].names(),
              (std::vector<std::string>{"gameID", "payType", "siteID", "unionID"}));
    EXPECT_EQ(requests[0].field("payType"), "18");
    EXPECT_EQ(requests[0].field("unionID"), "173");
    EXPECT_EQ(requests[0].field("siteID"), "2");

    std::vector<std::string> kept;
    for (const auto& [type, items] : common::Pay::getInstance().chargeData)
        for (const common::ChargeItem& item : items) {
            kept.push_back(*item.id);
            EXPECT_EQ(item.ProID, 0);
            EXPECT_FALSE(item.matchTicket.has_value());
            EXPECT_FALSE(item.cardType.has_value());
        }
    EXPECT_EQ(kept, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, AppStoreListTest,
    ::testing::Values(VersionCase{"1.0.1", {"mjhall50", "mjhall98", "mjhall198"}},
                      VersionCase{"1.0.2", {"mjhall6", "mjhall50", "mjhall98", "mjhall198"}},
                      VersionCase{"2.0", {"mjhall50", "mjhall98", "mjhall198"}}),
    testkit::IndexedName());

TEST_F(AppStoreListTest, FailedAppStoreReloadKeepsTheFormerList) {
    script().channelDefs["channel_ios"] = kAppStoreChannel;
    script().iosAnswers["getVersionName"] = "1.0.2";
    itemsXml =
        itemsReply({{{"amount", "6"}, {"itemType", "0"}, {"id", "mjhall6"}, {"cardType", "3"}}});
    ASSERT_NO_FATAL_FAILURE(bootOn("iphone"));
    EXPECT_EQ(common::Pay::getInstance().item(0, 1)->nCardType, "3");
    EXPECT_EQ(common::Pay::getInstance().paytype, 18);

    reply("getpayitemnew2", {404, ""});
    common::Pay::getInstance().getIosPayItem();
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(common::Pay::getInstance().item(0, 1)->id, "mjhall6");
}

}  // namespace
}  // namespace shop
