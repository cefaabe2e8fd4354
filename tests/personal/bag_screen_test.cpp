// The bag screen: the prize grid (tickets first, then the goods waiting to
// be claimed), the claim records, the no-data texts, the reload after a
// claim, and what closing the bag ends.
#include <gtest/gtest.h>

#include "common/PersonalUi.h"
#include "common/PlatformBusiness.h"
#include "common/bag/BagActions.h"
#include "common/bag/CardCreator.h"
#include "core/GlobalFunEvents.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "hall/PlazaNeighbours.h"
#include "personal/prizes/mjhall_pocket.h"
#include "personal/prizes/redBag_pickerview.h"
#include "shop/ShopAddressForm.h"
#include "shop/mjhall_realGift.h"
#include "tests/personal/BagFixture.h"
#include "tests/personal/WaitFor.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

using common::PersonalUi;
using personal::mjhall_pocket;

// An empty string gives a successful answer with no goods in it, which is how tests ask for an
// empty grid.
std::string goodsAnswer(const std::string& items) {
    return "<r><info Result=\"10000\"/><goods>" + items + "</goods></r>";
}

// Of the three flags used in these tests, "1" is listed as waiting to be claimed, while "0" and
// "2" are left out. The values are pasted in without escaping, so a name must not hold quotes, <
// or &.
std::string goodsItem(const char* flag, const char* fundid, const char* name) {
    return std::string("<item Flag=\"") + flag + "\" Rid=\"1\" Fundid=\"" + fundid +
           "\" FundType=\"6\" FundName=\"" + name +
           "\" Imgsrc=\"\" GoodsType=\"3\" FundCount=\"1\"/>";
}

class BagScreenTest : public BagFixture {
  protected:
    // A fatal failure in the base SetUp only returns from that function, so it is checked before
    // going on. The root has to be set before a bag is opened, as the bag's requests go there, and
    // the records get an empty answer that tests can replace.
    void SetUp() override {
        BagFixture::SetUp();
        if (HasFatalFailure()) return;
        common::PlatformBusiness::setRoot(server.url("/do.aspx?"));
        replyText("getrecordlist", "<r><info Result=\"10000\"/><records/></r>");
    }
    // The bag is made through the hook the hall uses, not created directly, so the tests also
    // cover that wiring. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value. loadingShown and the tap paths look for the name "pocket".
    std::shared_ptr<mjhall_pocket> openBag(std::function<void()> jump = {}) {
        auto make = hall::PlazaNeighbours::get().mjhall_pocket;
        EXPECT_TRUE(make);
        auto bag = std::dynamic_pointer_cast<mjhall_pocket>(make(std::move(jump)));
        EXPECT_NE(bag, nullptr);
        bag->setName("pocket");
        scene()->addChild(bag, 10001);
        advance(0.4);
        return bag;
    }
    // A missing view counts as 0 cells, so a comparison fails instead of crashing.
    static size_t cells(const std::shared_ptr<engine::ui::ScrollView>& view) {
        return view ? view->getChildren().size() : 0;
    }
    // The number is the total since the test began, not the new requests: after one load, a reload
    // is awaited with 2. The request is awaited first, because the overlay alone could look
    // finished before any request had gone out.
    bool gotGifts(size_t requests) {
        return waitFor([this, requests] { return seen("getgoodstabs").size() >= requests; },
                       "the goods request") &&
               waitFor([this] { return !loadingShown(); }, "the goods answer");
    }
    // The overlay is recognised by its description, and the first child that matches decides.
    // Without a bag nothing is loading, so the answer is false.
    bool loadingShown() {
        auto bag = scene()->getChildByName("pocket");
        for (const auto& child : bag ? bag->getChildren() : std::vector<engine::NodePtr>{})
            if (child->getDescription() == std::string("Loading")) return child->isVisible();
        return false;
    }
    // The prize name a row shows (in its clipped, scrolling text).
    static std::string prizeName(const engine::NodePtr& row) {
        auto label = std::dynamic_pointer_cast<engine::Label>(row ? row->findChildByName("MoveText")
                                                                  : nullptr);
        return label ? label->getString() : "<no name>";
    }
    // Both tabs show their text in this one label. A hidden or missing label gives "", so an empty
    // result means the player sees no such text.
    std::string noData(mjhall_pocket& bag) {
        auto label = PersonalUi::find(bag.Image_bg, "realGifts/Text_9");
        return label && label->isVisible() ? PersonalUi::textOf(label) : "";
    }
};

TEST_F(BagScreenTest, TwoTicketsAndNoWaitingGoodsShowOneTicketCell) {
    user().setTickets(2);
    // Flag "0" keeps this item out of the grid, so the single cell below can only be the ticket.
    replyText("getgoodstabs", goodsAnswer(goodsItem("0", "9", "已领")));
    int jumps = 0;
    auto bag = openBag([&jumps] { ++jumps; });
    ASSERT_TRUE(gotGifts(1));
    ASSERT_EQ(cells(bag->giftsScroll()), 1u);
    auto cell = bag->giftsScroll()->getChildren().front();
    // Two tickets share one cell, and the number held is shown in its count.
    EXPECT_EQ(PersonalUi::textOf(cell->findChildByName("count")), "/2");
    EXPECT_EQ(prizeName(cell), "门票");
    // A ticket is not claimed like a prize, so its receive button is hidden.
    EXPECT_FALSE(cell->findChildByName("btn_receive")->isVisible());
    EXPECT_EQ(noData(*bag), "");
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_bag").empty());
    const Seen request = seen("getgoodstabs").at(0);
    // The expected sign is worked out again from the request as the server received it.
    EXPECT_EQ(request.field("sign"), expectedSign(request));

    // The ticket's go button closes the bag and jumps to the match lobby.
    auto go = std::dynamic_pointer_cast<engine::ui::Widget>(cell->findChildByName("btn_qsy"));
    ASSERT_NE(go, nullptr);
    testkit::tapAt(testkit::worldCentre(*go));
    advance(0.3);
    // The callback given to openBag must run exactly once, and the bag must be gone as well.
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(scene()->getChildByName("pocket"), nullptr);
}

TEST_F(BagScreenTest, OnlyGoodsWaitingToBeClaimedAreListedInOrder) {
    replyText("getgoodstabs", goodsAnswer(goodsItem("0", "1", "A") + goodsItem("1", "2", "B") +
                                          goodsItem("1", "3", "C")));
    auto bag = openBag();
    ASSERT_TRUE(gotGifts(1));
    // Of the flags "0", "1" and "1" the last two stay, so B and C fill two cells in the order of
    // the answer.
    ASSERT_EQ(cells(bag->giftsScroll()), 2u);
    const auto& grid = bag->giftsScroll()->getChildren();
    EXPECT_EQ(prizeName(grid[0]), "B");
    EXPECT_EQ(prizeName(grid[1]), "C");
    // Side by side on the grid's first row, placed by their centres.
    EXPECT_FLOAT_EQ(grid[0]->getPositionY(), grid[1]->getPositionY());
    // The width divided by the cells per row is one cell's width, and half of that is the centre
    // of the first cell.
    EXPECT_FLOAT_EQ(grid[0]->getPositionX(),
                    mjhall_pocket::kGiftsWidth / mjhall_pocket::kGiftsPerRow / 2);

    // Replaced before the event, since the event starts the reload at once or soon after and would
    // otherwise fetch the old list. The only item now has flag "2", so the grid empties and the
    // no-gifts text appears.
    replyText("getgoodstabs", goodsAnswer(goodsItem("2", "1", "A")));
    core::dispatchEventByName("SHI_WU_IS_SEND_BACK");  // a claim elsewhere reloads the grid
    ASSERT_TRUE(gotGifts(2));
    EXPECT_EQ(cells(bag->giftsScroll()), 0u);
    EXPECT_EQ(noData(*bag), mjhall_pocket::kNoGifts);
}

TEST_F(BagScreenTest, TheRecordsTabListsTheClaims) {
    replyText("getgoodstabs", goodsAnswer(""));
    auto bag = openBag();
    ASSERT_TRUE(gotGifts(1));
    ASSERT_TRUE(tap("pocket/hall_new_bag/Image_bg/menu_area/btn_lingjiangjilu"));
    // Both parts are needed: the request must have reached the server and the overlay must have
    // gone before the text is read.
    ASSERT_TRUE(waitFor([this] { return !seen("getrecordlist").empty() && !loadingShown(); },
                        "the records"));
    EXPECT_EQ(noData(*bag), mjhall_pocket::kNoRecords);
    // The prize grid is hidden, not removed, while the records are shown.
    EXPECT_FALSE(bag->giftsScroll()->isVisible());

    replyText("getrecordlist",
              "<r><info Result=\"10000\"/><records><rec Rewardid=\"1\" GoodsType=\"3\" "
              "OrderNum=\"A1\" Date=\"2021-06-01 08:09:10\" Remark=\"兑换 电饭煲，已发出\" "
              "State=\"2\" StatusName=\"已发货\"/></records></r>");
    // The selected tab is disabled; the other tab and back loads it anew.
    ASSERT_TRUE(tap("pocket/hall_new_bag/Image_bg/menu_area/btn_wodejiangpin"));
    ASSERT_TRUE(gotGifts(2));  // the overlay takes the touches until then
    ASSERT_TRUE(tap("pocket/hall_new_bag/Image_bg/menu_area/btn_lingjiangjilu"));
    // Waits for the row and not for a request, because the first visit to this tab has already
    // left one on the server.
    ASSERT_TRUE(
        waitFor([this, &bag] { return cells(bag->recordsScroll()) == 1; }, "one record row"));
    auto row = bag->recordsScroll()->getChildren().front();
    EXPECT_EQ(PersonalUi::textOf(row->findChildByName("stateText")), "已发货");
    // The prize is cut out of the remark "兑换 电饭煲，已发出": the part after the space and before the
    // full-width comma.
    EXPECT_EQ(PersonalUi::textOf(row->findChildByName("typeText")), "电饭煲");
    EXPECT_EQ(PersonalUi::textOf(row->findChildByName("count")), "1");  // numbered from 1
    EXPECT_EQ(noData(*bag), "");
}

// A row's claim reaches what the bag offers the shop's prize rows.
class BagClaimTest : public BagScreenTest {
  protected:
    // The goods type picks the way a claim goes: "1" leads to the bag's own claim dialog, "3" to
    // the delivery form. The phone answer is in place before any claim asks for it. ADD_FAILURE
    // does not stop the test, and the bag is returned even then.
    std::shared_ptr<mjhall_pocket> openWith(const char* goodsType) {
        replyJson("issetprotectorpbind",
                  {{"Result", 10000}, {"IsPhoneBind", 1}, {"Phone", "13800138000"}});
        replyText("getgoodstabs",
                  goodsAnswer(std::string("<item Flag=\"1\" Rid=\"4\" Fundid=\"8\" FundType=\"3\" "
                                          "FundName=\"奖品\" Imgsrc=\"\" GoodsType=\"") +
                              goodsType + "\" FundCount=\"1\"/>"));
        auto bag = openBag();
        if (!gotGifts(1) || cells(bag->giftsScroll()) != 1) ADD_FAILURE() << "no prize row";
        return bag;
    }
    // Needs at least one cell in the grid, as front() is read unchecked. It returns once the phone
    // query is seen; the dialog or form comes later, so the tests wait for it separately.
    bool claim(mjhall_pocket& bag) {
        auto row = bag.giftsScroll()->getChildren().front();
        auto receive = row->findChildByName("btn_receive");
        if (!receive) return false;
        testkit::tapAt(testkit::worldCentre(*receive));
        return waitFor([this] { return !seen("issetprotectorpbind").empty(); }, "the phone query");
    }
};

TEST_F(BagClaimTest, APhonePrizeOpensTheBagsClaimDialogWhoseClaimReloadsThePrizes) {
    auto bag = openWith("1");
    // The dialog exists from the opening of the bag and is only shown by a claim.
    ASSERT_NE(bag->getgift, nullptr);
    EXPECT_FALSE(bag->getgift->isVisible());
    ASSERT_TRUE(claim(*bag));
    ASSERT_TRUE(waitFor([&bag] { return bag->getgift->isVisible(); }, "the claim dialog"));
    // "8" is the Fundid given in openWith, so the dialog has received the data of the row that was
    // tapped.
    EXPECT_EQ(bag->getgift->data.at("Fundid"), "8");
    ASSERT_TRUE(bag->getgift->myfunc);
    bag->getgift->myfunc();  // what a claim reply runs
    ASSERT_TRUE(gotGifts(2));
}

TEST_F(BagClaimTest, APhysicalPrizesFormChoosesTheAreaWithTheFourLevelPicker) {
    auto bag = openWith("3");
    ASSERT_TRUE(claim(*bag));
    std::shared_ptr<shop::ShopAddressForm> form;
    ASSERT_TRUE(waitFor(
        [&] {
            // Looked up anew on each poll until it appears; the last result stays in form for the
            // steps below.
            form = std::dynamic_pointer_cast<shop::ShopAddressForm>(
                bag->getChildByName(shop::mjhall_realGift::kFormName));
            return form != nullptr;
        },
        "the delivery form"));
    // Set before the picker opens, so its request for the provinces finds this one entry.
    replyJson("getjdlist", {{"Result", 10000}, {"Data", {{{"id", 44}, {"name", "广东"}}}}});
    form->openPicker();
    std::shared_ptr<personal::redBag_pickerview> picker;
    // The picker is a child of the bag, not of the form, and is found by its type.
    for (const auto& child : bag->getChildren())
        if (auto p = std::dynamic_pointer_cast<personal::redBag_pickerview>(child)) picker = p;
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(
        waitFor([&picker] { return picker->curViewDataBase.size() == 1; }, "the provinces"));
    // The same request also serves the next level, so the empty list must be in place before the
    // province is chosen. With the old answer the picker would be offered a further level and
    // would not close.
    replyJson("getjdlist", {{"Result", 10000}, {"Data", nlohmann::json::array()}});
    picker->onChoose(0);  // a province without cities completes the choice
    ASSERT_TRUE(
        waitFor([&picker] { return picker->getParent() == nullptr; }, "the picker closing"));
    EXPECT_EQ(form->area.text(), "广东");
    // Only the levels really chosen are stored: one here, although the picker can go four deep.
    ASSERT_EQ(form->areaInfo.size(), 1u);
    ASSERT_TRUE(form->areaInfo[0].has_value());
    // The server sends the id as the number 44, and it is kept as text.
    EXPECT_EQ(form->areaInfo[0]->id, "44");
    EXPECT_EQ(form->areaInfo[0]->name, "广东");
}

TEST_F(BagScreenTest, ClosingTheBagEndsTheWaitingCardActionsOnly) {
    replyText("getgoodstabs", goodsAnswer(""));
    int others = 0;
    // A listener of another owner under the same event name as the card action. Closing the bag
    // must not remove it, so clearing the event by name would fail this test.
    auto listener = engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
        "USE", [&others](engine::EventCustom&) { ++others; });
    auto bag = openBag();
    ASSERT_TRUE(gotGifts(1));
    auto card = common::CardCreator::create(common::stuff_data(countedCard(99, 3)).get());
    ASSERT_TRUE(card->doSth("USE", 1));
    EXPECT_EQ(common::BagActions::get().waiting("USE"), 1u);
    ASSERT_TRUE(tap("pocket/hall_new_bag/Image_bg/btn_close"));
    advance(0.3);
    EXPECT_EQ(scene()->getChildByName("pocket"), nullptr);
    EXPECT_EQ(common::BagActions::get().waiting("USE"), 0u);
    // Sent after the bag has closed: the other listener hears it, while the card, whose wait has
    // ended, keeps its count of 3.
    core::dispatchEventByName("USE");
    EXPECT_EQ(others, 1);
    EXPECT_EQ(card->getCount(), 3);
    // The dispatcher outlives the test, and the listener refers to the local counter, so it has to
    // be removed before the test returns.
    engine::Director::getInstance().getEventDispatcher().removeEventListener(listener);
}

}  // namespace
}  // namespace personaltest
