// The recharge centre, its payment-method dialog and the web pay view,
// driven by taps on the booted client.
#include <gtest/gtest.h>

#include <chrono>

#include "client.pb.h"
#include "common/Pay.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/WebPageTarget.h"
#include "shop/ShopNeighbours.h"
#include "shop/mjhall_shop.h"
#include "shop/mjhall_shop_select.h"
#include "shop/mjhall_shop_web.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/Checked.h"
#include "tests/support/HttpWait.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace shop {
namespace {

// The last three values are optional. A null skips the assignment and leaves the field as
// ChargeItem starts out, so no null pointer is ever assigned to it.
common::ChargeItem record(const char* type, const char* price, const char* gold,
                          const char* vip = nullptr, const char* ticket = nullptr,
                          const char* id = nullptr) {
    common::ChargeItem item;
    item.nItemType = type;
    item.nPrice = price;
    item.nGold = gold;
    if (vip) item.vip = vip;
    if (ticket) item.matchTicket = ticket;
    if (id) item.id = id;
    return item;
}

std::string textOf(const engine::NodePtr& node) {
    auto text = std::dynamic_pointer_cast<engine::ui::Text>(node);
    return text ? text->getString() : "<no text>";
}

// Works like textOf, for pictures: a missing node or one of another kind gives a marker that
// matches no texture name.
std::string pictureOf(const engine::NodePtr& node) {
    auto image = std::dynamic_pointer_cast<engine::ui::ImageView>(node);
    return image ? image->getTextureName() : "<no image>";
}

// The fatal check ends this helper alone, which is why the tests below wrap their calls in
// ASSERT_NO_FATAL_FAILURE: the wrapper passes the stop on to the test itself.
void tapNode(const engine::NodePtr& node) {
    ASSERT_NE(node, nullptr);
    testkit::tapAt(testkit::worldCentre(*node));
}

class RechargeCentreTest : public ShopFixture {
  protected:
    // Must be the first step of a test, itself wrapped so that a failed boot stops it. The lists
    // are written after the boot and cleared first, so the screens see exactly one gold, one week
    // and one month record.
    void bootWithItems(const std::string& os) {
        ASSERT_NO_FATAL_FAILURE(bootOn(os));
        common::Pay& pay = common::Pay::getInstance();
        pay.chargeData.clear();
        // The map key and the record's own type agree: 0 is gold, 200001 the week card, 1 the
        // month card. The gold record is the one with an id, which the dialog and store tests look
        // for.
        pay.chargeData[0] = {record("0", "6", "60000", nullptr, nullptr, "mjhall6")};
        pay.chargeData[200001] = {record("200001", "6", "20000")};
        pay.chargeData[1] = {record("1", "30", "300000", "红钻会员", "门票x1")};
        core::UserInfo::getInstance().redBag_coin = 123456;
        // The centre on its own: the pager tests put their stand-in in.
        ShopNeighbours::get().mjhall_firstGift = nullptr;
        // Parent of the shop in the role of the screen that opened it. Tests look for
        // "myself_shop" under it to see whether the shop has removed itself.
        opener = engine::Node::create();
        engine::Director::getInstance().getRunningScene()->addChild(opener);
    }
    // Without an argument the shop gets no bag or settings handler. The name is set before the
    // shop is added because the closing tests find it by that name, and the half second afterwards
    // lets the opening run before anything is tapped.
    std::shared_ptr<mjhall_shop> open(mjhall_shop::ParentCalls calls = {}) {
        auto shop = mjhall_shop::create(opener, std::move(calls));
        shop->checkUI();
        shop->setName("myself_shop");
        opener->addChild(shop);
        advance(0.5);
        return shop;
    }
    // Passes a null cell on as a null part, so a missing cell ends in textOf's marker or tapNode's
    // failure and not in a crash.
    static engine::NodePtr part(const engine::NodePtr& cell, const char* name) {
        return cell ? cell->findChildByName(name) : nullptr;
    }
    engine::NodePtr opener;
};

// The first tab mixes the three kinds: place 1 holds the gold record, 2 the week card, 3 the month
// card. Place 4 has no record left and shows as a disabled cell.
TEST_F(RechargeCentreTest, RecommendedTabShowsGoldWeekAndMonthThenOneEmptyCell) {
    ASSERT_NO_FATAL_FAILURE(bootWithItems("android"));
    auto shop = open();
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(shop->currentTab(), 1);
    EXPECT_FALSE(shop->loading->isVisible());
    // The balance of 123456 is cut, not rounded: 12.3456万 becomes 12.34万, where rounding would
    // give 12.35万.
    EXPECT_EQ(textOf(shop->Image_bg->findChildByName("Text_nb")), "12.34万");

    EXPECT_EQ(textOf(part(shop->cell(1, 1), "text_price")), "6元");
    EXPECT_EQ(textOf(part(shop->cell(1, 1), "zengsong")), "赠：60000金币");
    EXPECT_FALSE(part(shop->cell(1, 1), "jinbi")->isVisible());
    // A card shows its gold at once plus what it pays out over its days: 20000 + 60000 for the
    // week, 300000 + 450000 for the month. The daily amounts in the card tabs come from the second
    // parts.
    EXPECT_EQ(textOf(part(shop->cell(1, 2), "zengsong")), "赠：2万+6万金币");
    EXPECT_EQ(pictureOf(part(shop->cell(1, 2), "ka")), "hall_shop_iconzhouka.png");
    const auto month = shop->cell(1, 3);
    EXPECT_EQ(textOf(part(month, "zengsong")), "赠：30万+45万金币");
    // The membership is shortened from "红钻会员" to "红钻" and joined to the ticket with a plus sign.
    EXPECT_EQ(textOf(part(month, "name")), "红钻+门票x1");
    EXPECT_TRUE(part(month, "ticket")->isVisible());
    EXPECT_EQ(pictureOf(part(month, "ka")), "hall_shop_iconhongzuanyueka.png");
    const auto empty = shop->cell(1, 4);
    EXPECT_TRUE(empty->isVisible());
    // The typed lookup is needed because isEnabled belongs to Widget and not to the plain node.
    // The grey button stands in for the green one, so an empty place offers nothing to buy.
    EXPECT_FALSE(empty->getChildByName<engine::ui::Widget>("btn_selected")->isEnabled());
    EXPECT_TRUE(part(empty, "btn_huise")->isVisible());
    EXPECT_FALSE(part(empty, "btn_green")->isVisible());

    testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "shop_recharge_centre");
}

TEST_F(RechargeCentreTest, CardTabsFillOnceShowTheirDetailAndRefreshPayTypesEachTime) {
    ASSERT_NO_FATAL_FAILURE(bootWithItems("android"));
    auto shop = open();
    shop->onTurnToWeekCard();
    advance(0.5);
    EXPECT_EQ(shop->currentTab(), 3);
    // The panels are counted from 0 and the tabs from 1: panel 2 belongs to tab 3, and panel 3 to
    // tab 4, which is the number cell() takes below.
    const auto week = shop->panel_right_table[2]->getChildByName("node_show");
    EXPECT_EQ(textOf(week->findChildByName("img_coinAll")->getChildByName("text_num")), "20000");
    // 60000 over 7 days is 8571.428…, cut after two decimals. The month's 450000 over 30 days
    // comes out even at 15000. The week's total of 20000 is written in full here, while 300000 is
    // shortened to 30万.
    EXPECT_EQ(textOf(week->findChildByName("img_coinDay")->getChildByName("text_num")),
              "8571.42/天");

    shop->onTurnToMonthCard();
    advance(0.5);
    const auto monthly = shop->panel_right_table[3]->getChildByName("node_show");
    EXPECT_EQ(textOf(monthly->findChildByName("img_coinAll")->getChildByName("text_num")), "30万");
    EXPECT_EQ(textOf(monthly->findChildByName("img_coinDay")->getChildByName("text_num")),
              "15000/天");
    // Empties the lists while the tab is already filled, so a tab that reads them again on its
    // second visit would lose its cell.
    common::Pay::getInstance().chargeData.clear();
    shop->onTurnToMonthCard();
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(tapNode(shop->btn_left_table[2]));
    // Filled once: the cells keep the items read the first time.
    EXPECT_EQ(textOf(part(shop->cell(4, 1), "text_price")), "30元");
    // Four turns have been made since the shop opened: week, month, month again and the tap on the
    // left button, and four pay-type requests are expected. The lambda runs just on failure and
    // lists the actions that did arrive.
    ASSERT_TRUE(settle(4)) << [this] {
        std::string actions;
        for (const Seen& s : seen()) actions += s.action + " ";
        return actions;
    }();
    EXPECT_EQ(seen("Paystatenew").size(), 4u);
}

TEST_F(RechargeCentreTest, BuyingOpensTheMethodDialogUnlessTheAgreementIsDeclined) {
    ASSERT_NO_FATAL_FAILURE(bootWithItems("android"));
    auto shop = open();
    ASSERT_NO_FATAL_FAILURE(tapNode(part(shop->cell(1, 1), "btn_green")));
    // The dialog is not named here, so it is found among the shop's children by its type.
    std::shared_ptr<mjhall_shop_select> select;
    for (const auto& child : shop->getChildren())
        if (auto d = std::dynamic_pointer_cast<mjhall_shop_select>(child)) select = d;
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->curShopItem.id, "mjhall6");
    EXPECT_EQ(textOf(select->Panel_Bg->getChildByName("text_change")),
              "6枚Brimo自动转换为以下道具");
    EXPECT_EQ(textOf(select->Panel_Bg->getChildByName("text_price")), "6元");
    // A gold record yields one prop, which sits in the middle at x 600, and the unused prop nodes
    // are hidden.
    ASSERT_TRUE(select->node_prop[0]->isVisible());
    EXPECT_FALSE(select->node_prop[1]->isVisible());
    EXPECT_EQ(select->node_prop[0]->getPositionX(), 600);
    EXPECT_EQ(textOf(select->node_prop[0]->getChildByName("text_name")), "60000");
    // Takes the dialog out of the way so that the next tap can reach the cell under it.
    select->removeFromParent();

    // Unticks the agreement. The same tap must now end in the tip. The count of one also shows
    // that the first purchase, with the agreement accepted, gave no tip.
    shop->bSelect = false;
    ASSERT_NO_FATAL_FAILURE(tapNode(part(shop->cell(1, 1), "btn_green")));
    ASSERT_EQ(tips().requests().size(), 1u);
    EXPECT_EQ(tips().requests()[0].text, mjhall_shop::kAgreementTip);
}

// The purchase must follow the cell and not its place in the list. If the tap looked place 1 up
// again, a player who sees 6元 would be asked to pay 98.
TEST_F(RechargeCentreTest, ACellBuysTheRecordItShowsAfterTheListIsReloaded) {
    ASSERT_NO_FATAL_FAILURE(bootWithItems("android"));
    auto shop = open();
    // Another screen reloads the lists: place 1 of the gold list now holds
    // a dearer package than the cell shows.
    common::Pay::getInstance().chargeData[0] = {
        record("0", "98", "980000", nullptr, nullptr, "mjhall98")};
    ASSERT_NO_FATAL_FAILURE(tapNode(part(shop->cell(1, 1), "btn_green")));
    EXPECT_EQ(shop->curShopItem.id, "mjhall6");
    EXPECT_EQ(shop->curShopItem.nPrice, "6");
    std::shared_ptr<mjhall_shop_select> select;
    for (const auto& child : shop->getChildren())
        if (auto d = std::dynamic_pointer_cast<mjhall_shop_select>(child)) select = d;
    ASSERT_NE(select, nullptr);
    // The record is checked in the dialog as well as in the shop, since the dialog is where the
    // order is made.
    EXPECT_EQ(select->curShopItem.nPrice, "6");
}

// The shop stays in the scene while it pops out, so its close button can still be hit. The second
// tap lands 0.05 seconds after the first, and the callback must nonetheless run once.
TEST_F(RechargeCentreTest, ASecondCloseTapDuringThePopOutClosesOnce) {
    ASSERT_NO_FATAL_FAILURE(bootWithItems("android"));
    auto shop = open();
    int closed = 0;
    shop->setCallBack([&closed] { ++closed; });
    ASSERT_NO_FATAL_FAILURE(tapNode(shop->Image_bg->findChildByName("btn_close")));
    advance(0.05);
    ASSERT_NO_FATAL_FAILURE(tapNode(shop->Image_bg->findChildByName("btn_close")));
    advance(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opener->getChildByName("myself_shop"), nullptr);
}

TEST_F(RechargeCentreTest, AppStoreChannelBuysThroughTheStoreWithGoldOnly) {
    // Set ahead of the boot, so the client comes up on this channel from the start.
    script().channelDefs["channel_ios"] = kAppStoreChannel;
    ASSERT_NO_FATAL_FAILURE(bootWithItems("iphone"));
    auto shop = open();
    EXPECT_FALSE(shop->btn_left_table[2]->isVisible());
    EXPECT_FALSE(shop->btn_left_table[3]->isVisible());
    // The week and month lists are filled here too, so a size of one shows that the channel
    // filters them out and not that they were empty.
    EXPECT_EQ(mjhall_shop::tabItems(1).size(), 1u);
    EXPECT_FALSE(part(shop->cell(1, 2), "btn_green")->isVisible());

    ASSERT_NO_FATAL_FAILURE(tapNode(part(shop->cell(1, 1), "btn_green")));
    // The store purchase goes over the bridge with the record's id as the product id, so a record
    // without an id would have no product to name. No method dialog may open beside it.
    const auto calls = bridgeCallsNamed("cx_chongzhi");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dict->at("kappStoreProID"), host::BridgeValue("mjhall6"));
    for (const auto& child : shop->getChildren())
        EXPECT_EQ(std::dynamic_pointer_cast<mjhall_shop_select>(child), nullptr);
}

TEST_F(RechargeCentreTest, FirstChargePagerComesFirstAtMostOnceADay) {
    ASSERT_NO_FATAL_FAILURE(bootWithItems("android"));
    std::function<void()> closePager;
    ShopNeighbours::get().mjhall_firstGift = [&closePager](std::function<void()> onClose) {
        closePager = std::move(onClose);
        auto pager = engine::Node::create();
        pager->setName("firstGift");
        return pager;
    };
    auto shop = open();
    auto pager = opener->getChildByName("firstGift");
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->getLocalZOrder(), mjhall_shop::kFirstGiftZOrder);
    // The shop is built at once but stays hidden behind the pager; running the pager's callback is
    // what shows it.
    EXPECT_FALSE(shop->isVisible());
    closePager();
    EXPECT_TRUE(shop->isVisible());

    pager->removeFromParent();
    auto again = open();
    EXPECT_EQ(opener->getChildByName("firstGift"), nullptr);
    EXPECT_TRUE(again->isVisible());
}

TEST_F(RechargeCentreTest, BagAndSettingsGoToTheOpenerOnlyWhenItHasThem) {
    ASSERT_NO_FATAL_FAILURE(bootWithItems("android"));
    std::vector<std::string> calls;
    // ParentCalls takes the bag handler first and the settings handler second. The second is left
    // empty, so the tap on the settings button has to pass without a call.
    auto shop =
        open({[&calls](engine::ui::Widget& b) { calls.push_back("bag:" + b.getName()); }, {}});
    ASSERT_NO_FATAL_FAILURE(tapNode(shop->Image_bg->findChildByName("btn_bag")));
    ASSERT_NO_FATAL_FAILURE(tapNode(shop->Image_bg->findChildByName("btn_set")));
    // The handler receives the tapped button itself, and the single entry proves that the settings
    // tap did not end up in the bag handler.
    EXPECT_EQ(calls, std::vector<std::string>{"bag:btn_bag"});

    bool closed = false;
    shop->setCallBack([&closed] { closed = true; });
    ASSERT_NO_FATAL_FAILURE(tapNode(shop->Image_bg->findChildByName("btn_close")));
    advance(0.3);
    EXPECT_TRUE(closed);
    EXPECT_EQ(opener->getChildByName("myself_shop"), nullptr);
}

class MethodDialogTest : public ShopFixture {};

TEST_F(MethodDialogTest, PropsOfAMonthCardAreCoinDiamondAndTicket) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    // The props are worked out without a dialog, in a fixed order of coin, diamond, ticket. The
    // gold is shortened to 30万, and the membership picks both the diamond's picture and its short
    // name.
    const auto props =
        mjhall_shop_select::propsOf(record("1", "30", "300000", "蓝钻会员", "门票x2"));
    EXPECT_EQ(props,
              (std::vector<mjhall_shop_select::Prop>{{"hall_shop_iconjinbi.png", "30万"},
                                                     {"hall_shop_iconlanzuan.png", "蓝钻"},
                                                     {"hall_shop_iconmenpiao2.png", "门票x2"}}));
    auto dialog = mjhall_shop_select::create();
    engine::Director::getInstance().getRunningScene()->addChild(dialog);
    dialog->setSelectData(record("1", "30", "300000", "蓝钻会员", "门票x2"));
    advance(0.5);
    testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "shop_pay_method");
    // The props are spaced 150 apart around x 600, so three of them stand at 450, 600 and 750, and
    // a single one at 600.
    EXPECT_EQ(dialog->node_prop[0]->getPositionX(), 450);
    EXPECT_EQ(dialog->node_prop[1]->getPositionX(), 600);
    EXPECT_EQ(dialog->node_prop[2]->getPositionX(), 750);
}

TEST_F(MethodDialogTest, WeChatNeedsTheAppAndAlipayStaysChosenAfterTheWebPage) {
    // The answer that the app is missing is in place before the boot, so it holds whenever the
    // client asks.
    script().iosAnswers["isWXAppInstalled"] = 0;
    ASSERT_NO_FATAL_FAILURE(bootOn("iphone"));
    auto dialog = mjhall_shop_select::create();
    engine::Director::getInstance().getRunningScene()->addChild(dialog);
    dialog->setSelectData(record("0", "6", "60000"));
    advance(0.5);
    // The dialog starts on WeChat. Buying with it while the app is missing ends in a toast, and
    // the method has to be changed before an order can go out.
    EXPECT_EQ(dialog->paytype, 29);
    ASSERT_NO_FATAL_FAILURE(tapNode(dialog->Panel_Bg->getChildByName("btn_buy")));
    ASSERT_FALSE(tips().toasts().empty());
    EXPECT_EQ(testkit::last(tips().toasts()), mjhall_shop_select::kNoWeChat);

    replyJson("payrequestnew", R"({"Result":1,"Message":"no","OrderNum":"B1"})");
    ASSERT_NO_FATAL_FAILURE(tapNode(dialog->Panel_Bg->getChildByName("btn_ail")));
    ASSERT_NO_FATAL_FAILURE(tapNode(dialog->Panel_Bg->getChildByName("btn_more")));
    auto web = engine::Director::getInstance().getRunningScene()->getChildByName("shop_web");
    ASSERT_NE(web, nullptr);
    // Removing the page brings the player back to the dialog. The choice of Alipay, 17, must have
    // survived, or the order below would carry another pay type.
    web->removeFromParent();
    EXPECT_EQ(dialog->paytype, 17);
    ASSERT_NO_FATAL_FAILURE(tapNode(dialog->Panel_Bg->getChildByName("btn_buy")));
    // The order itself, not any request that comes by meanwhile.
    ASSERT_TRUE(testkit::runUntil([&] { return !seen("payrequestnew").empty(); }, "the order"));
    EXPECT_EQ(seen("payrequestnew").at(0).field("PayType"), "17");
    EXPECT_EQ(seen("payrequestnew").at(0).field("itemtype"), "0");
}

TEST_F(MethodDialogTest, ADoubleTapOnBuySendsOneOrder) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    auto dialog = mjhall_shop_select::create();
    engine::Director::getInstance().getRunningScene()->addChild(dialog);
    dialog->setSelectData(record("0", "6", "60000"));
    advance(0.5);
    testkit::HttpReply slow(200, R"({"Result":1,"Message":"no","OrderNum":"B2"})",
                            "application/json");
    // Holds the reply back long enough for the second tap to fall while the first order is still
    // open.
    slow.delay = std::chrono::milliseconds(300);
    reply("payrequestnew", slow);
    ASSERT_NO_FATAL_FAILURE(tapNode(dialog->Panel_Bg->getChildByName("btn_ail")));
    ASSERT_NO_FATAL_FAILURE(tapNode(dialog->Panel_Bg->getChildByName("btn_buy")));
    ASSERT_NO_FATAL_FAILURE(tapNode(dialog->Panel_Bg->getChildByName("btn_buy")));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(seen("payrequestnew").size(), 1u);
    // Once the order is answered and its overlay gone, the next tap orders again.
    advance(1.1);
    // The block on buying must end with the order: this tap has to send a second request, which
    // the cumulative count of 2 confirms.
    ASSERT_NO_FATAL_FAILURE(tapNode(dialog->Panel_Bg->getChildByName("btn_buy")));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(seen("payrequestnew").size(), 2u);
}

class WebPayViewTest : public ShopFixture {};

TEST_F(WebPayViewTest, FailedFirstLoadShowsTheViewAndCloseAsksForTheBalance) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    auto view = mjhall_shop_web::create("https://pay-page.test/client_do.aspx?pm=x");
    view->setName(mjhall_shop_web::kName);
    engine::Director::getInstance().getRunningScene()->addChild(view);
    // Checks the base class by a cast at run time, so the view stays usable wherever a
    // WebPageTarget is expected.
    EXPECT_NE(dynamic_cast<hall::WebPageTarget*>(view.get()), nullptr);
    EXPECT_TRUE(view->loading->isShown());
    EXPECT_FALSE(view->_webView->isVisible());
    EXPECT_EQ(view->_webView->getUrl(), "https://pay-page.test/client_do.aspx?pm=x");

    // A failed first load has to end the wait just as a good one does, or the player would be left
    // with the loading sign over a hidden page.
    view->_webView->notifyDidFailLoading(view->_webView->getUrl());
    EXPECT_FALSE(view->loading->isShown());
    EXPECT_TRUE(view->_webView->isVisible());
    EXPECT_EQ(pictureOf(view->btn_last->getChildByName("Image_3")), "inter_btn_xiaoyu2.png");
    EXPECT_EQ(pictureOf(view->btn_forward->getChildByName("Image_4")), "inter_btn_dayu2.png");

    view->_webView->loadURL("https://pay-page.test/second");
    view->_webView->notifyDidFinishLoading("https://pay-page.test/second");
    EXPECT_TRUE(view->loading->isShown());
    // The page is drawn on the frame after the report.
    advance(1.0 / 60);
    EXPECT_FALSE(view->loading->isShown());
    // With a second page loaded there is one to go back to, and the back button changes from the
    // "2" picture to the "1" picture.
    EXPECT_EQ(pictureOf(view->btn_last->getChildByName("Image_3")), "inter_btn_xiaoyu1.png");

    // The number of records before the tap is also the index of the first one sent after it. The
    // size check below is fatal because that index is read next.
    const size_t before = sentRecords().size();
    ASSERT_NO_FATAL_FAILURE(tapNode(view->btn_close));
    EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getChildByName("shop_web"),
              nullptr);
    ASSERT_GT(sentRecords().size(), before);
    EXPECT_EQ(sentRecords()[before].sub_id, 10);
}

}  // namespace
}  // namespace shop
