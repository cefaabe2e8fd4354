// The guidance dialog opened by the entry checks: what it shows and what
// its buttons do, over the running client.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/Pay.h"
#include "common/mjhall_safeBox.h"
#include "core/GlobalFunEvents.h"
#include "core/PayState.h"
#include "core/common_tip_pay.h"
#include "engine/ui/Text.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTrans.h"
#include "match/GuideOptManager.h"
#include "match/MatchGuideDialog.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/Snapshot.h"

namespace match {
namespace {

// The hall page the player is on; the fitting room test lists its rooms on this same page, so that
// the dialog can find them.
constexpr int64_t kPage = 3;

// Boots the client to the hall and offers short ways to reach the open dialog and its nodes by
// path. The shop lists are left to each test, because a missing list is one of the cases.
class GuideDialogTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        user().setPageId(kPage);
    }
    // Fills the shop by list: 0 sells for gold and ticket shortages, 200002 is the match package
    // and 7 sells beans. The second value of a record is the amount it covers, so in list 0 a
    // shortage of 502 fits the 6 yuan record with 600, while 601 already needs the 30 yuan one.
    // The records are kept in rising order, as the first one that covers the shortage is taken.
    void loadLists() {
        auto& pay = common::Pay::getInstance();
        pay.chargeData[0] = {record("6", "600"), record("30", "3000"), record("98", "9800")};
        pay.chargeData[200002] = {record("12", "1200", "200002")};
        pay.chargeData[7] = {record("6", "300", "7"), record("30", "1500", "7")};
    }
    // The newest dialog on the scene, or null when none is open. Tests compare with null to see
    // that a button closed it.
    std::shared_ptr<GuideDialog> dialog() {
        auto all = onScene<GuideDialog>();
        return all.empty() ? nullptr : all.back();
    }
    // A child of the dialog's main panel ("guide_bg/...") or gift panel.
    engine::NodePtr at(const std::string& path) {
        // The first part of the path picks the panel: guide_bg is the main one and any other name
        // means the gift panel. The rest is looked up below that panel, and a path without a slash
        // gives the panel itself.
        auto d = dialog();
        if (!d) return nullptr;
        const size_t slash = path.find('/');
        const std::string panel = path.substr(0, slash);
        const auto root = panel == "guide_bg" ? d->guide_bg : d->guide_bg_gift;
        return slash == std::string::npos ? root : childAt(root, path.substr(slash + 1));
    }
    // A node that does not exist counts as not visible, so a true result also proves that the path
    // is right.
    bool visible(const std::string& path) {
        auto node = at(path);
        return node && node->isVisible();
    }
    // The path names the button, and its caption is the child Text_btn.
    std::string label(const std::string& path) { return textOf(at(path + "/Text_btn")); }
};

// What the main button does once tapped.
enum class Remedy { Chooser, NothingToSell, Closes };

// One row drives a whole entry check. When room is true, the minimum, maximum and beanRoom apply
// and the fee is ignored; otherwise only the fee counts, through a cached match plan.
struct EntryCase {
    const char* name;
    int64_t gold, bankGold, tickets, beans;
    int matchPackages;
    bool listsLoaded;
    bool room;  // a room of limits (else a match plan with the fee)
    int64_t minimum;
    // Nothing here means that the room has no upper limit.
    std::optional<int64_t> maximum;
    bool beanRoom;
    // Fee id and amount: 10 is paid in gold and 94 in tickets.
    std::pair<int, int64_t> fee;
    int type;
    const char* text;
    const char* mainLabel;
    // Not looked at in the rows of type RICHMONEY, because the test returns before it taps the
    // button.
    Remedy remedy;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because the fixture already brings in the
// GoogleTest base class, which TestWithParam would add a second time.
class GuideEntry : public GuideDialogTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(GuideEntry, ShowsTheRemedy) {
    const EntryCase& c = GetParam();
    // redBag_coin holds the gold and redBag_diamond the beans, as the expected texts show.
    user().redBag_coin = c.gold;
    user().redBag_diamond = c.beans;
    user().setBankGold(c.bankGold);
    user().setTickets(c.tickets);
    user().isBuyMatchPackage = c.matchPackages;
    // Must come before the entry check, since the dialog chooses its package and button caption
    // from these lists when it opens.
    if (c.listsLoaded) loadLists();
    auto& guide = GuideOptManager::getInstance();
    // Despite their names, the isCanEnter calls return true when the player is stopped and a
    // dialog was opened, and false when the way is free.
    bool stopped = false;
    if (c.room) {
        stopped = guide.isCanEnterNormal(c.minimum, c.maximum, c.beanRoom);
    } else {
        // The match check reads the fee from the cached plan detail; without one it would return
        // false and open nothing.
        cachePlan(900, 100005, 1, {}, {c.fee});
        stopped = guide.isCanEnterMatch(900);
    }
    ASSERT_TRUE(stopped);
    // The lines below dereference the dialog, so the test must end here if none was opened.
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->nType, c.type);
    EXPECT_EQ(dialog()->shownText(), c.text);
    EXPECT_EQ(label("guide_bg/Panel_btn/Image_btn_bg"), c.mainLabel);
    if (c.type == core::GuideType::RICHMONEY) return;  // no main button

    advance(1);  // popped in
    // With a package on offer the tap opens the payment chooser; without one it shows a toast and
    // closes the dialog.
    tapNode(at("guide_bg/Panel_btn/Image_btn_bg"));
    advance(0.1);
    switch (c.remedy) {
        case Remedy::Chooser:
            EXPECT_NE(scene()->getChildByName("tipPay"), nullptr);
            // The payment result is handled by the dialog, so it has to outlive the chooser.
            EXPECT_NE(dialog(), nullptr) << "the dialog stays open for the purchase";
            break;
        case Remedy::NothingToSell:
            EXPECT_EQ(scene()->getChildByName("tipPay"), nullptr);
            EXPECT_EQ(dialog(), nullptr);
            // Compares the whole list, so exactly one toast may have appeared.
            EXPECT_EQ(tips().toasts(), std::vector<std::string>{GuideDialog::kNothingToSell});
            break;
        case Remedy::Closes:
            EXPECT_EQ(dialog(), nullptr);
            break;
    }
}

constexpr auto R = Remedy::Chooser;
constexpr auto N = Remedy::NothingToSell;
namespace T = core::GuideType;

// A gold or bean shortage is counted one above the limit: 1000 - 400 + 1 gives the 601 in the
// first row, and 100 - 40 + 1 gives 61 beans. Tickets are a plain difference, 3 - 1 = 2. A caption
// of 知道了 in a NOMONEY or NTICKTOMATCH row means that no package was found, because the list is
// missing or its largest record is too small. With a match package available, its 12 yuan price is
// shown whatever the shortage is.
INSTANTIATE_TEST_SUITE_P(
    Table, GuideEntry,
    testing::Values(
        // The first package of list 0 whose gold covers 601 is the 6 yuan one.
        EntryCase{"RoomShortOfGold",
                  400,
                  0,
                  0,
                  0,
                  0,
                  true,
                  true,
                  1000,
                  50000,
                  false,
                  {},
                  T::NOMONEY,
                  "您还差601金币进入该房间",
                  "30元购买",
                  R},
        EntryCase{"RoomShortBy502",
                  0,
                  0,
                  0,
                  0,
                  0,
                  true,
                  true,
                  501,
                  std::nullopt,
                  false,
                  {},
                  T::NOMONEY,
                  "您还差502金币进入该房间",
                  "6元购买",
                  R},
        // No package covers the shortfall: the buy says so and closes.
        EntryCase{"RoomShortBeyondPackages",
                  0,
                  0,
                  0,
                  0,
                  0,
                  true,
                  true,
                  100000,
                  std::nullopt,
                  false,
                  {},
                  T::NOMONEY,
                  "您还差100001金币进入该房间",
                  "知道了",
                  N},
        EntryCase{"RoomListsNotLoaded",
                  400,
                  0,
                  0,
                  0,
                  0,
                  false,
                  true,
                  1000,
                  50000,
                  false,
                  {},
                  T::NOMONEY,
                  "您还差601金币进入该房间",
                  "知道了",
                  N},
        EntryCase{"BeanRoomShortOfBeans",
                  900000,
                  0,
                  0,
                  40,
                  0,
                  true,
                  true,
                  100,
                  5000,
                  true,
                  {},
                  T::NOMONEY,
                  "您还差61金豆进入该房间",
                  "6元购买",
                  R},
        EntryCase{"BeanRoomTooRich",
                  0,
                  0,
                  0,
                  100000,
                  0,
                  true,
                  true,
                  100,
                  50000,
                  true,
                  {},
                  T::RICHMONEY,
                  "您当前拥有的金豆已达该房间上限\n推荐您可以进入更高级房进行游戏",
                  "知道了",
                  R},
        EntryCase{"RoomTooRich",
                  100000,
                  0,
                  0,
                  0,
                  0,
                  true,
                  true,
                  1000,
                  50000,
                  false,
                  {},
                  T::RICHMONEY,
                  "您当前拥有的金币已达该房间上限\n推荐您可以进入更高级房进行游戏",
                  "知道了",
                  R},
        EntryCase{"MatchGoldFeeWithGift",
                  400,
                  0,
                  0,
                  0,
                  1,
                  true,
                  false,
                  0,
                  {},
                  false,
                  {10, 500},
                  T::NTICKTOMATCH,
                  "您的参赛金币不足",
                  "12元购买",
                  R},
        EntryCase{"MatchGiftListMissing",
                  400,
                  0,
                  0,
                  0,
                  1,
                  false,
                  false,
                  0,
                  {},
                  false,
                  {10, 500},
                  T::NTICKTOMATCH,
                  "您的参赛金币不足",
                  "知道了",
                  N},
        EntryCase{"MatchTicketFeeWithGift",
                  400,
                  0,
                  1,
                  0,
                  1,
                  true,
                  false,
                  0,
                  {},
                  false,
                  {94, 3},
                  T::NTICKTOMATCH,
                  "您的参赛门票不足",
                  "12元购买",
                  R},
        // Shortfall 2 of tickets: threshold position 3, the 98 yuan package.
        EntryCase{"MatchTicketFee",
                  400,
                  0,
                  1,
                  0,
                  0,
                  true,
                  false,
                  0,
                  {},
                  false,
                  {94, 3},
                  T::NOTICK,
                  "您还差2参赛门票就可以报名了",
                  "98元购买",
                  R},
        EntryCase{"MatchGoldFee",
                  400,
                  0,
                  0,
                  0,
                  0,
                  true,
                  false,
                  0,
                  {},
                  false,
                  {10, 500},
                  T::NOMONEY,
                  "您还差101金币进入该房间",
                  "6元购买",
                  R}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideDialogTest, ABeanRoomSellsBeansAndSuggestsBeanAmounts) {
    loadLists();
    // Plenty of gold next to few beans shows that a bean room judges and sells beans only.
    user().redBag_coin = 900000;
    user().redBag_diamond = 40;
    user().setBankGold(999999);
    ASSERT_TRUE(GuideOptManager::getInstance().isCanEnterNormal(1000, 100000, true));
    ASSERT_NE(dialog(), nullptr);
    // 961 beans short: the first bean package that covers them.
    ASSERT_NE(dialog()->record(), nullptr);
    // The bean records cover 300 and 1500, so 961 skips the 6 yuan one and takes the next.
    EXPECT_EQ(dialog()->record()->nPrice, "30");
    EXPECT_EQ(dialog()->record()->nItemType, "7");
    // The suggestion fills the player up to half the room's maximum of 100000, less the 40 beans
    // held. The safe box balance is large enough not to cap it.
    EXPECT_EQ(dialog()->takeAmount(), 50000 - 40);
    // Removes the first dialog so that dialog() below can only find the one opened by the second
    // check.
    dialog()->removeFromParent();

    user().redBag_diamond = 150000;
    ASSERT_TRUE(GuideOptManager::getInstance().isCanEnterNormal(1000, 100000, true));
    ASSERT_NE(dialog(), nullptr);
    // The surplus over half the maximum goes into the safe box: 150000 - 50000 = 100000.
    EXPECT_EQ(dialog()->storeAmount(), 100000);
}

TEST_F(GuideDialogTest, EnoughToEnterOpensNothing) {
    user().redBag_coin = 1000;
    // Minimum and maximum are both 1000, so this one balance meets both limits exactly and shows
    // that they are inclusive.
    EXPECT_FALSE(GuideOptManager::getInstance().isCanEnterNormal(1000, 1000, false));
    // A fee equal to the gold held can be paid, so no guidance is due.
    cachePlan(901, 100005, 1, {}, {{10, 1000}});
    EXPECT_FALSE(GuideOptManager::getInstance().isCanEnterMatch(901));
    EXPECT_FALSE(GuideOptManager::getInstance().isCanEnterMatch(902));  // no detail cached
    EXPECT_TRUE(onScene<GuideDialog>().empty());
}

TEST_F(GuideDialogTest, HallSlotsReachTheGuidance) {
    auto& slots = hall::PlazaNeighbours::get();
    // The hall reaches the guidance only through these two slots, so they are checked to be set
    // before one of them is called.
    ASSERT_TRUE(slots.isCanEnterNormal);
    ASSERT_TRUE(slots.isCanEnterMatch);
    user().redBag_coin = 10;
    EXPECT_TRUE(slots.isCanEnterNormal(1000, std::nullopt, false));
    EXPECT_EQ(onScene<GuideDialog>().size(), 1u);
}

// One row of suggested amounts. The content begins with the balance, the minimum and the maximum;
// take is what to draw from the safe box and store what to put into it, and the one that does not
// apply is 0.
struct AmountCase {
    const char* name;
    int64_t gold, bankGold;
    std::vector<std::optional<int64_t>> content;
    int type, entrance;
    int64_t take, store;
};
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }

class SafeBoxAmounts : public GuideDialogTest, public testing::WithParamInterface<AmountCase> {};

// Opens the dialog directly with the given content, without an entry check, so a row can combine
// type, limits and entrance freely.
TEST_P(SafeBoxAmounts, SuggestsTheAmount) {
    const AmountCase& c = GetParam();
    user().redBag_coin = c.gold;
    user().setBankGold(c.bankGold);
    hub::DataTrans::getInstance().showGuideDialog({c.type, c.content, c.entrance});
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->takeAmount(), c.take);
    EXPECT_EQ(dialog()->storeAmount(), c.store);
}

// Taking aims at half the maximum, 100000 / 2 = 50000, but never exceeds the 3000 that lie in the
// safe box in the second row. Without a maximum, a minimum of 1000 gives 2700. For entrance 1, a
// match, just the missing fee of 1000 is taken. A player who is too rich stores down to half the
// maximum: 100000 - 25000 = 75000.
INSTANTIATE_TEST_SUITE_P(
    Table, SafeBoxAmounts,
    testing::Values(
        AmountCase{"HalfTheMaximum", 0, 999999, {0, 1000, 100000, 1, 1}, 1, 0, 50000, 0},
        AmountCase{"AtMostTheSafeBox", 0, 3000, {0, 1000, 100000, 1, 1}, 1, 0, 3000, 0},
        AmountCase{"NoMaximum", 0, 999999, {0, 1000, std::nullopt, 1, 1}, 1, 0, 2700, 0},
        AmountCase{
            "MatchFeeExactly", 0, 999999, {0, 1000, std::nullopt, std::nullopt, 1}, 1, 1, 1000, 0},
        AmountCase{"TooRichStores", 100000, 999999, {100000, 1000, 50000, 1}, 3, 0, 0, 75000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideDialogTest, SafeBoxButtonFillsTheTakeField) {
    user().redBag_coin = 0;
    user().setBankGold(999999);
    hub::DataTrans::getInstance().showGuideDialog({1, {0, 1000, 100000, 1, 1}, 0});
    ASSERT_NE(dialog(), nullptr);
    // The left button leads to the safe box and is shown here because there is gold in it.
    ASSERT_TRUE(visible("guide_bg/Panel_btn/Image_btn_bg_left"));
    // Lets the dialog finish popping in before the tap.
    advance(1);
    tapNode(at("guide_bg/Panel_btn/Image_btn_bg_left"));
    advance(0.5);
    EXPECT_EQ(dialog(), nullptr);
    auto boxes = onScene<common::mjhall_safeBox>();
    ASSERT_EQ(boxes.size(), 1u);
    // Half the maximum of 100000, handed from the dialog to the safe box window as the amount to
    // take out.
    EXPECT_EQ(textOf(boxes[0]->quchu_number), "50000");
}

TEST_F(GuideDialogTest, FittingRoomSignsUpFromTheHall) {
    user().redBag_coin = 20000;
    // Configuration item 10001 carries a room's minimum. The gold of 20000 reaches both rooms, so
    // plan 12 with the higher minimum has to win over plan 11.
    for (auto [plan, minimum] : {std::pair<int64_t, const char*>{11, "1000"}, {12, "10000"}}) {
        cachePlan(plan, 100005, 10, {{10001, minimum}});
        // Caching the detail is not enough: the plan is also listed on the player's current page.
        listOnPage(kPage, plan, 100005, 10);
    }
    hub::DataTrans::getInstance().showGuideDialog({1, {20000, 50000, std::nullopt, 1, 1}, 0});
    ASSERT_NE(dialog(), nullptr);
    // The plan id is read from the optional next, so the test stops here if no room was found.
    ASSERT_TRUE(dialog()->room.has_value());
    EXPECT_EQ(dialog()->room->planId, 12);
    ASSERT_TRUE(visible("guide_bg/Panel_btn/Image_btn_bg_right"));
    advance(1);
    // Empties the record of sent messages just before the tap, so that anything found afterwards
    // comes from the button.
    clearSends();
    tapNode(at("guide_bg/Panel_btn/Image_btn_bg_right"));
    advance(0.1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(sentRecords().empty()) << "the sign-up for the fitting room was sent";
}

// Both purchases end in the same host message, so the kind of purchase remembered in PayState has
// to decide whether the first-charge tier moves on.
TEST_F(GuideDialogTest, MatchPackageIsNotAFirstChargeTier) {
    loadLists();
    auto& pay = common::Pay::getInstance();
    // The first-charge tiers. levelOfFirstPay indexes this list, so level 1 stands for the second
    // record, the 30 yuan one.
    pay.chargeData[200000] = {record("6", "600", "200000"), record("30", "3000", "200000"),
                              record("98", "9800", "200000")};
    user().levelOfFirstPay = 1;
    user().isBuyMatchPackage = 1;
    user().redBag_coin = 400;
    cachePlan(903, 100005, 1, {}, {{10, 500}});
    ASSERT_TRUE(GuideOptManager::getInstance().isCanEnterMatch(903));
    ASSERT_NE(dialog(), nullptr);
    // Calls the purchase directly with a channel, which skips the tap and the chooser.
    dialog()->purchase(core::PayChannelChooser::kWxPay);
    EXPECT_EQ(core::PayState::get().nGiftType, 15);
    // This flag marks a first-charge purchase. If the match package set it, the payment below
    // would raise the tier.
    EXPECT_FALSE(core::PayState::get().bGiftPay);
    EXPECT_EQ(pay.currency_type.toText(), "200002");

    // The host reports the match package paid: the first-charge tier stays.
    host().scriptEntry()->onresult(R"({"type":"changeScore","subtype":"pay"})");
    EXPECT_EQ(user().levelOfFirstPay, 1);
    EXPECT_EQ(dialog(), nullptr) << "without a current room the payment closes the dialog";

    // The first-charge offer still sells the next tier, and its payment counts.
    hub::DataTrans::getInstance().showGuideDialog({6, {400, 1000}});
    // A new dialog is needed, as the first one closed when its payment came in.
    ASSERT_NE(dialog(), nullptr);
    dialog()->purchase(core::PayChannelChooser::kWxPay);
    EXPECT_EQ(pay.curShopItem.nPrice, "30");
    EXPECT_TRUE(core::PayState::get().bGiftPay);
    host().scriptEntry()->onresult(R"({"type":"changeScore","subtype":"pay"})");
    // The same host message now counts, because bGiftPay was set by this purchase, and the tier
    // goes from 1 to 2.
    EXPECT_EQ(user().levelOfFirstPay, 2);
}

// Two dialogs are open at once, a shortage of gold and a relief report, to show that a change of
// funds closes the first kind only.
TEST_F(GuideDialogTest, FundUpdateClosesOnlyWhenTheRoomIsPlayable) {
    cachePlan(904, 100005, 10, {{10001, "1000"}});
    // Makes the plan the current match, which gives the fund update a minimum of 1000 to compare
    // with. It has to be cached first, because the result of the lookup is dereferenced.
    user().setCurMatchDetail(*user().getMatchDetail(core::UserInfoKey(904)));
    user().redBag_coin = 500;
    hub::DataTrans::getInstance().showGuideDialog({1, {500, 1000, std::nullopt, 1, 1}, 0});
    hub::DataTrans::getInstance().showGuideDialog({4, {1000, 5000}});
    ASSERT_EQ(onScene<GuideDialog>().size(), 2u);
    // At 500 gold the event reaches both dialogs but closes neither.
    core::dispatchEventByName("Fund_Change");
    EXPECT_EQ(onScene<GuideDialog>().size(), 2u) << "still below the minimum";
    // Exactly the minimum is enough. Changing the balance alone closes nothing; the dialog reacts
    // to the event that follows.
    user().redBag_coin = 1000;
    core::dispatchEventByName("Fund_Change");
    auto left = onScene<GuideDialog>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->nType, core::GuideType::HELPMONEY) << "a relief report stays";
}

TEST_F(GuideDialogTest, Snapshots) {
    loadLists();
    user().redBag_coin = 400;
    // Gold in the safe box makes the left button appear, so that the picture includes it.
    user().setBankGold(5000);
    GuideOptManager::getInstance().isCanEnterNormal(1000, 50000, false);
    ASSERT_NE(dialog(), nullptr);
    // The picture is taken after the pop-in, when the dialog has its final size.
    advance(1);
    EXPECT_TRUE(visible("guide_bg/Panel_btn/Image_btn_bg_left"));
    ASSERT_NO_FATAL_FAILURE(snap("match_guide_short_of_gold"));
    {
        // The title and the tip read on the dialog.
        const auto image =
            testkit::SnapshotImage::load(testkit::snapshotDir() + "/match_guide_short_of_gold.png");
        // The file is the one snap() has just written, so its name has to match the name passed
        // there.
        ASSERT_TRUE(image.valid());
        for (const char* name : {"guide_bg/Text_title", "guide_bg/Text_tip"}) {
            auto text = std::dynamic_pointer_cast<engine::ui::Text>(at(name));
            ASSERT_NE(text, nullptr) << name;
            // Measures the text against the pixels around it in the picture and requires a
            // contrast of at least 3 to 1.
            EXPECT_GE(testkit::textContrast(image, *text), 3.0) << name;
        }
    }
    dialog()->removeFromParent();
    // With a match package available, the unpaid ticket fee switches the dialog to the gift
    // content in Panel_Content_2.
    user().isBuyMatchPackage = 1;
    cachePlan(905, 100005, 1, {}, {{94, 3}});
    GuideOptManager::getInstance().isCanEnterMatch(905);
    advance(1);
    EXPECT_TRUE(visible("guide_bg/Panel_Content_2"));
    // The 12 in the goods name is the price of the only record in list 200002.
    EXPECT_EQ(textOf(at("guide_bg/Panel_Content_2/Node_Goods_1/BitmapFontLabel_match")),
              "12元比赛礼包");
    ASSERT_NO_FATAL_FAILURE(snap("match_guide_match_gift"));
}

}  // namespace
}  // namespace match
