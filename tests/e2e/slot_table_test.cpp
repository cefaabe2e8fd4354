// Every slot of the neighbour tables, in the client as app/ assembles it
// after the boot chain: a slot left empty is a screen or answer nobody can
// reach, unless app/EmptySlots names it with its reason. A table that gains
// a slot fails to compile here until the slot is listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/EmptySlots.h"
#include "core/NoticeTargets.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTransWeb.h"
#include "hub/LogonLayerParts.h"
#include "promoter/PromoterNeighbours.h"
#include "shop/ShopNeighbours.h"
#include "tests/support/app/AppFixture.h"

namespace {

using Slots = std::vector<std::pair<std::string, bool>>;

// Every member of these tables is a std::function of the same size.
constexpr size_t kSlot = sizeof(std::function<void()>);

// Pairs a slot's name with whether it is filled: SLOT(ShopNeighbours, n, redBag_pickerview) gives
// "ShopNeighbours::redBag_pickerview" and true or false. The first argument only becomes text and
// is not checked against the object's type, so its spelling must match the one used in
// app::emptySlots(). The cast is needed because the bool conversion of std::function is explicit.
#define SLOT(table, object, member) \
    { #table "::" #member, static_cast < bool>((object).member) }

// Takes a snapshot of the table as it stands at the call, so it says something about the assembly
// only after boot() has run. The entries hold names and flags, not the functions themselves.
Slots plazaSlots() {
    const hall::PlazaNeighbours& n = hall::PlazaNeighbours::get();
    Slots s = {SLOT(PlazaNeighbours, n, redBag_shop),
               SLOT(PlazaNeighbours, n, redBag_chargeGift),
               SLOT(PlazaNeighbours, n, redBag_activity),
               SLOT(PlazaNeighbours, n, myCard_getIcon),
               SLOT(PlazaNeighbours, n, isFirstCharge),
               SLOT(PlazaNeighbours, n, mjhall_shop),
               SLOT(PlazaNeighbours, n, mjhall_shop_refreshFundInfo),
               SLOT(PlazaNeighbours, n, mjhall_shop_onTurnToWeekCard),
               SLOT(PlazaNeighbours, n, mjhall_email),
               SLOT(PlazaNeighbours, n, mjhall_email_refreshData),
               SLOT(PlazaNeighbours, n, mjhall_safeBox),
               SLOT(PlazaNeighbours, n, mjhall_active),
               SLOT(PlazaNeighbours, n, mjhall_active_SpringDay),
               SLOT(PlazaNeighbours, n, mjhall_loginGift),
               SLOT(PlazaNeighbours, n, mjhall_newUserSevenGift),
               SLOT(PlazaNeighbours, n, mjhall_onlineGift),
               SLOT(PlazaNeighbours, n, mjhall_xinshouGift),
               SLOT(PlazaNeighbours, n, mjhall_activity_pc),
               SLOT(PlazaNeighbours, n, mjhall_firstGift),
               SLOT(PlazaNeighbours, n, mjhall_firstGift_updatePageView),
               SLOT(PlazaNeighbours, n, hall_new_grzx),
               SLOT(PlazaNeighbours, n, mjhall_nobleLayer),
               SLOT(PlazaNeighbours, n, mjhall_nobleLayer_setInfo),
               SLOT(PlazaNeighbours, n, mjhall_pocket),
               SLOT(PlazaNeighbours, n, redBag_verifyID),
               SLOT(PlazaNeighbours, n, redBag_bindPhone),
               SLOT(PlazaNeighbours, n, common_layer_share),
               SLOT(PlazaNeighbours, n, LayerTGMain),
               SLOT(PlazaNeighbours, n, DataSpreaderMgr_reset),
               SLOT(PlazaNeighbours, n, isCanEnterNormal),
               SLOT(PlazaNeighbours, n, isCanEnterMatch),
               SLOT(PlazaNeighbours, n, MatchRoomNewList),
               SLOT(PlazaNeighbours, n, redBag_matchSignDetailView),
               SLOT(PlazaNeighbours, n, RankLayer),
               SLOT(PlazaNeighbours, n, redBag_mailLayer),
               SLOT(PlazaNeighbours, n, hall_new_fudaiDlg),
               SLOT(PlazaNeighbours, n, requestGoodstabs)};
    // Compares by size, since C++17 cannot list a struct's members: the 37 entries above must make
    // up the whole struct. A further std::function member makes the struct one kSlot larger than
    // the list and the expectation fails. This holds only while the table has nothing but
    // std::function members, each listed once. EXPECT is used because ASSERT cannot return from a
    // function that returns a value.
    EXPECT_EQ(sizeof(hall::PlazaNeighbours), s.size() * kSlot) << "a slot is not listed here";
    return s;
}

// mjhall_firstGift is a member of PlazaNeighbours too. The table prefix keeps the two apart, so
// each is filled, or named as empty, on its own.
Slots shopSlots() {
    const shop::ShopNeighbours& n = shop::ShopNeighbours::get();
    Slots s = {SLOT(ShopNeighbours, n, mjhall_firstGift),
               SLOT(ShopNeighbours, n, redBag_pickerview)};
    EXPECT_EQ(sizeof(shop::ShopNeighbours), s.size() * kSlot) << "a slot is not listed here";
    return s;
}

Slots promoterSlots() {
    const promoter::PromoterNeighbours& n = promoter::PromoterNeighbours::get();
    Slots s = {SLOT(PromoterNeighbours, n, mjhall_activity_pc)};
    EXPECT_EQ(sizeof(promoter::PromoterNeighbours), s.size() * kSlot)
        << "a slot is not listed here";
    return s;
}

Slots logonSlots() {
    const hub::LogonLayerParts& n = hub::LogonLayerParts::get();
    Slots s = {SLOT(LogonLayerParts, n, MarqueeText),
               SLOT(LogonLayerParts, n, mjhall_web),
               SLOT(LogonLayerParts, n, common_update_tips),
               SLOT(LogonLayerParts, n, openURL),
               SLOT(LogonLayerParts, n, endApp),
               SLOT(LogonLayerParts, n, hasInternetConnection)};
    EXPECT_EQ(sizeof(hub::LogonLayerParts), s.size() * kSlot) << "a slot is not listed here";
    return s;
}

// This table is a member of the DataTransWeb singleton, so the names carry both levels, as in
// "DataTransWeb::Screens::market".
Slots webScreenSlots() {
    const hub::DataTransWeb::Screens& n = hub::DataTransWeb::getInstance().screens;
    Slots s = {SLOT(DataTransWeb::Screens, n, returningReward),
               SLOT(DataTransWeb::Screens, n, market),
               SLOT(DataTransWeb::Screens, n, serviceBulletins)};
    EXPECT_EQ(sizeof(hub::DataTransWeb::Screens), s.size() * kSlot) << "a slot is not listed here";
    return s;
}

// The prefix here is the field, screens, and not its type ScreenCalls: an entry for this table has
// to read "NoticeTargets::screens::resumeBackgroundMusic" to be matched.
Slots noticeScreenSlots() {
    const core::NoticeTargets::ScreenCalls& n = core::NoticeTargets::get().screens;
    Slots s = {SLOT(NoticeTargets::screens, n, hall_new_login_forgetpassword),
               SLOT(NoticeTargets::screens, n, resumeBackgroundMusic)};
    EXPECT_EQ(sizeof(core::NoticeTargets::ScreenCalls), s.size() * kSlot)
        << "a slot is not listed here";
    return s;
}

#undef SLOT

class SlotTableTest : public testkit::AppFixture {};

// Checks both directions: each listed slot is either filled or named in app::emptySlots(), not
// both and not neither, and each name there belongs to a listed slot and has a reason.
TEST_F(SlotTableTest, EverySlotIsFilledOrNamedWithItsReason) {
    script().userId = 8001;
    // Fatal on failure, because the tables mean nothing for this test unless the boot chain has
    // finished.
    ASSERT_TRUE(boot());
    const auto& named = app::emptySlots();
    // Compares the whole string, so a name that differs in prefix or letter case counts as not
    // named.
    auto isNamed = [&](const std::string& slot) {
        return std::any_of(named.begin(), named.end(),
                           [&](const app::EmptySlot& e) { return e.slot == slot; });
    };
    std::vector<std::string> seen;
    // All the lists are built before the first slot is checked, so they describe the same moment.
    // A new table needs its own function and a place in this list.
    for (const Slots& table : {plazaSlots(), shopSlots(), promoterSlots(), logonSlots(),
                               webScreenSlots(), noticeScreenSlots()}) {
        for (const auto& [slot, filled] : table) {
            seen.push_back(slot);
            // A slot named empty that the assembly fills is a stale reason.
            EXPECT_EQ(isNamed(slot), !filled)
                << slot << (filled ? " is filled but named empty" : " is empty and named nowhere");
        }
    }
    // Catches entries left behind when a slot is renamed or removed: the loop above looks names up
    // by slot and would not notice a name that matches none.
    for (const auto& e : named) {
        EXPECT_FALSE(e.reason.empty()) << e.slot;
        EXPECT_NE(std::find(seen.begin(), seen.end(), e.slot), seen.end())
            << e.slot << " is no slot of the tables";
    }
}

}  // namespace
