// The hall's week-card button without a card to claim, its safe box and
// lucky cat, its two pop-up menus and an open first-charge gift after a new
// first-pay level, in the client as app/ assembles it against the loopback
// world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ChargeItem.h"
#include "common/Pay.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTrans.h"
#include "shop/mjhall_firstGift.h"
#include "shop/mjhall_shop.h"
#include "tests/e2e/OpenerFixture.h"
#include "tests/support/Touch.h"

namespace {

using testkit::OpenerFixture;
using testkit::Profile;

class HallMenus : public OpenerFixture {
  protected:
    engine::NodePtr hallChild(const std::string& name) const {
        return hallScreen()->engine::Node::getChildByName(name);
    }
    engine::NodePtr below(const engine::NodePtr& node, const std::string& path) const {
        return node ? testkit::findByPath(*node, path) : nullptr;
    }
};

TEST_F(HallMenus, TheWeekCardWithoutACardToClaimOpensTheShopOnItsWeekCardPage) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        // No week card bought; set before each tap, as a late user-info reply
        // of the hall's start writes the server's view.
        core::UserInfo::getInstance().weekCardDay = 0;
        tapNode(hallButton("btn_weekcard"));
        settle(1.0);
        auto shop = std::dynamic_pointer_cast<shop::mjhall_shop>(hallChild("myself_shop"));
        ASSERT_TRUE(shop);
        EXPECT_TRUE(isShown(shop));
        EXPECT_EQ(shop->currentTab(), 3);
        tapNode(below(shop, "btn_close"));
        ASSERT_TRUE(pumpUntil([this] { return !hallChild("myself_shop"); }));
    }
    // The shop button itself opens the first page.
    tapNode(hallButton("btn_mall"));
    settle(1.0);
    auto shop = std::dynamic_pointer_cast<shop::mjhall_shop>(hallChild("myself_shop"));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->currentTab(), 1);
}

TEST_F(HallMenus, TheSafeBoxOpensOnWithdrawalAndTheCatOnTheLuckyCatEveryTime) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    struct Opener {
        const char* name;
        std::vector<const char*> taps;
        const char* page;
    };
    const Opener openers[] = {{"safe-box button", {"btn_safebox"}, "Node_qcjbi"},
                              {"cat", {"btn_morefun", "btn_cat"}, "Node_qczcmjb"}};
    const char* pages[] = {"Node_crjbi", "Node_qcjbi", "Node_qczcmjb", "Node_xiugaimima"};
    for (int pass = 1; pass <= 2; ++pass) {
        for (const Opener& opener : openers) {
            SCOPED_TRACE(std::string(opener.name) + " " + std::to_string(pass));
            for (const char* button : opener.taps) {
                tapNode(hallButton(button));
                settle(0.8);
            }
            auto box = hallChild("safeBox");
            ASSERT_TRUE(box);
            auto panel = below(box, "Panel_bg");
            ASSERT_TRUE(isShown(panel));
            EXPECT_NEAR(worldScale(*panel), 1.0f, 0.02f) << "not at full scale";
            for (const char* page : pages)
                EXPECT_EQ(isShown(below(panel, page)), std::string(page) == opener.page) << page;
            tapNode(below(box, "Btn_Close"));
            settle(1.0);
            EXPECT_LT(worldScale(*panel), 0.05f) << "did not close";
        }
    }
}

TEST_F(HallMenus, EachMenuPlaysItsOpeningFromTheStartEveryTimeItOpens) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    for (const char* button : {"btn_shousuo", "btn_morefun"}) {
        auto menu =
            hallButton(button == std::string("btn_shousuo") ? "tanchukuang" : "tangchukuang");
        ASSERT_TRUE(menu);
        auto panel = below(menu, "Image_bg");
        ASSERT_TRUE(panel);
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(std::string(button) + " " + std::to_string(pass));
            tapNode(hallButton(button));
            EXPECT_TRUE(isShown(menu));
            EXPECT_LT(panel->getScale(), 0.9f) << "the opening did not start from its first frame";
            settle(0.5);
            EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
            tapEmptySpot();
            EXPECT_FALSE(isShown(menu));
        }
    }
}

TEST_F(HallMenus, ANewFirstPayLevelTurnsTheOpenGift) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    // The hall's start asks the web for the charge list and the first-pay
    // level; a late answer would overwrite what this test sets, so both are
    // let in first.
    ASSERT_TRUE(pumpUntil([&] {
        return webRequests("getpayitemnew") > 0 && webRequests("syngamehall") > 0;
    })) << webSummary();
    pumpFor(std::chrono::milliseconds(500));
    // Four first-charge tiers, the first not bought yet.
    auto& tiers = common::Pay::getInstance().chargeData[200000];
    tiers.clear();
    for (const char* price : {"1", "6", "30", "98"}) {
        common::ChargeItem tier;
        tier.nItemType = "200000";
        tier.nPrice = price;
        tier.nGold = "10000";
        tiers.push_back(tier);
    }
    auto& user = core::UserInfo::getInstance();
    user.levelOfFirstPay = 0;
    auto button = hallButton("btn_firstpay");
    ASSERT_TRUE(button);
    button->setVisible(true);
    tapNode(button);
    settle(1.0);
    auto gift = std::dynamic_pointer_cast<shop::mjhall_firstGift>(hallChild("mjhall_firstGift"));
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->currentPageIndex, 1);
    // The first tier bought: the web answer's new level, as the hub hands it on.
    user.levelOfFirstPay = 1;
    hub::DataTrans::getInstance().refreshFirstPay(1);
    settle(1.0);
    EXPECT_EQ(gift->currentPageIndex, 2);
}

TEST_F(HallMenus, ThePromoterButtonShowsItsReminderUntilItIsPressed) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    auto spreader = hallButton("btn_spreader");
    ASSERT_TRUE(spreader);
    auto mark = std::dynamic_pointer_cast<engine::ui::ImageView>(below(spreader, "spreaderHD"));
    ASSERT_TRUE(mark);
    EXPECT_TRUE(isShown(mark));
    EXPECT_EQ(mark->getTextureName(), "comm_remind.png");
    tapNode(spreader);
    settle(1.0);
    EXPECT_FALSE(below(spreader, "spreaderHD"));
}

}  // namespace
