// The entry guidance decisions over tables of balances, items and limits.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/olvOtherConfig.h"
#include "match/GuideOptDecision.h"

namespace match {
namespace {

using Content = std::vector<std::optional<std::int64_t>>;
// Stands for an absent value in the tables, both for a missing limit and for an empty slot of the
// content.
constexpr auto nil = std::nullopt;
// The entrance expected when a ticket fee stops the player; a gold fee expects 1 and a room 0.
constexpr int kNone = hub::GuideDialogInfo::kNoEntrance;

// One row of the room table. The content lists what the dialog is handed: the balance judged, the
// minimum, the maximum and then flags.
struct RoomCase {
    const char* name;
    GuideBalances balances;
    RoomLimits room;
    std::optional<int> type;  // nothing: the player enters
    Content content;
};
// GoogleTest finds this by argument lookup and prints the row's name in a failure; without it the
// struct would appear as raw bytes.
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class RoomEntry : public testing::TestWithParam<RoomCase> {};

// No guidance means the player may enter, so an empty decision is the passing result for the rows
// without a type.
TEST_P(RoomEntry, ChoosesTheGuidance) {
    const RoomCase& c = GetParam();
    const auto decision = decideRoomEntry(c.balances, GuideItems{}, c.room);
    // Both sides must agree before the optionals are dereferenced below. When both are empty the
    // test ends at the return, so the content of such a row is not compared.
    ASSERT_EQ(decision.has_value(), c.type.has_value());
    if (!decision) return;
    EXPECT_EQ(decision->nType, *c.type);
    EXPECT_EQ(decision->sContent, c.content);
    EXPECT_EQ(decision->entrance, 0);
}

// Both limits are inclusive: with 1000 to 50000, the balances 1000 and 50000 enter, while 999 and
// 50001 are stopped. A missing maximum never turns a rich player away. The generator at the end
// names the tests, so each name must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RoomEntry,
    testing::Values(
        RoomCase{"BelowMinimum",
                 {999},
                 {1000, 50000},
                 core::GuideType::NOMONEY,
                 {999, 1000, 50000, 1, 1}},
        RoomCase{"AtMinimum", {1000}, {1000, 50000}, nil, {}},
        RoomCase{"AtMaximum", {50000}, {1000, 50000}, nil, {}},
        RoomCase{"AboveMaximum",
                 {50001},
                 {1000, 50000},
                 core::GuideType::RICHMONEY,
                 {50001, 1000, 50000, 1}},
        RoomCase{"NoMaximum", {99999999}, {1000, nil}, nil, {}},
        RoomCase{
            "NoMaximumBelow", {10}, {1000, nil}, core::GuideType::NOMONEY, {10, 1000, nil, 1, 1}},
        // A bean room reads the beans: rich in gold, short of beans.
        RoomCase{"BeanRoomShortOfBeans",
                 {1000000, 50},
                 {100, 5000, true},
                 core::GuideType::NOMONEY,
                 {50, 100, 5000, 1, 1}},
        RoomCase{"BeanRoomEnoughBeans", {0, 100}, {100, 5000, true}, nil, {}},
        RoomCase{"BeanRoomTooManyBeans",
                 {0, 5001},
                 {100, 5000, true},
                 core::GuideType::RICHMONEY,
                 {5001, 100, 5000, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the match table. A fee is an id and an amount: id 10 is paid from the gold, the first
// balance, and id 94 from the tickets, the fourth balance.
struct MatchCase {
    const char* name;
    GuideBalances balances;
    int matchPackages;
    std::vector<MatchFee> fees;
    std::optional<int> type;
    Content content;
    int entrance;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class MatchEntry : public testing::TestWithParam<MatchCase> {};

// Passes the package count as the only item held, since it decides between the gift offer and the
// plain shortage dialogs.
TEST_P(MatchEntry, ChoosesTheGuidance) {
    const MatchCase& c = GetParam();
    const auto decision = decideMatchEntry(c.balances, GuideItems{c.matchPackages}, c.fees);
    // As in the room test, this guards the dereference of the type; content and entrance of a row
    // without guidance are not compared.
    ASSERT_EQ(decision.has_value(), c.type.has_value());
    if (!decision) return;
    EXPECT_EQ(decision->nType, *c.type);
    EXPECT_EQ(decision->sContent, c.content);
    EXPECT_EQ(decision->entrance, c.entrance);
}

// A short fee gives NTICKTOMATCH when a match package is available, and otherwise NOMONEY for gold
// or NOTICK for tickets. The gift content starts with the gold balance even for a ticket fee,
// hence 400 and not 1 in TicketFeeWithGift. A balance equal to the fee enters.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchEntry,
    testing::Values(
        MatchCase{"GoldFeeWithGift",
                  {400},
                  1,
                  {{10, 500}},
                  core::GuideType::NTICKTOMATCH,
                  {400, 500, 10},
                  1},
        MatchCase{"GoldFeeWithoutGift",
                  {400},
                  0,
                  {{10, 500}},
                  core::GuideType::NOMONEY,
                  {400, 500, nil, nil, 1},
                  1},
        MatchCase{"GoldFeeEqual", {500}, 0, {{10, 500}}, nil, {}, 0},
        MatchCase{
            "TicketFee", {400, 0, 0, 1}, 0, {{94, 3}}, core::GuideType::NOTICK, {1, 3}, kNone},
        MatchCase{"TicketFeeWithGift",
                  {400, 0, 0, 1},
                  2,
                  {{94, 3}},
                  core::GuideType::NTICKTOMATCH,
                  {400, 3, 94},
                  kNone},
        MatchCase{"TicketFeeEqual", {0, 0, 0, 3}, 0, {{94, 3}}, nil, {}, 0},
        // The last fee entry is the one judged.
        MatchCase{"LastFeeCounts", {0, 0, 0, 5}, 0, {{10, 500}, {94, 3}}, nil, {}, 0},
        MatchCase{"LastFeeShort",
                  {1000, 0, 0, 0},
                  0,
                  {{94, 3}, {10, 5000}},
                  core::GuideType::NOMONEY,
                  {1000, 5000, nil, nil, 1},
                  1},
        MatchCase{"NoFees", {}, 0, {}, nil, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first and third balances are added: 1000 and 999 make 1999, which is bankrupt, while 2000
// exactly is not.
TEST(GuideDecision, BankruptBelowTwoThousandInAll) {
    EXPECT_TRUE(isBankrupt({1000, 0, 999}));
    EXPECT_FALSE(isBankrupt({1000, 0, 1000}));
}

// Room 3 has the highest minimum but a maximum of 50000, so a balance of 100000 falls back to room
// 2. A balance of 10000 just reaches room 3. With 500 nothing is offered, although room 1 has a
// minimum of 0.
TEST(GuideDecision, FittingRoomTakesTheHighestMinimumReached) {
    const std::vector<RoomOffer> rooms{
        {1, 100005, 0, nil}, {2, 100005, 1000, nil}, {3, 100005, 10000, 50000}};
    EXPECT_EQ(fittingRoom(100000, rooms), (FittingRoom{100005, 2}));
    EXPECT_EQ(fittingRoom(10000, rooms), (FittingRoom{100005, 3}));
    EXPECT_EQ(fittingRoom(500, rooms), std::nullopt);
    // A room without an app id is never offered.
    EXPECT_EQ(fittingRoom(1000, {{2, 0, 1000, nil}}), std::nullopt);
}

// Positions count from 1 and are kept within the list length given as the second argument: a
// shortage of zero or less gives the first, and 46 in a list of 6 gives the last.
TEST(GuideDecision, TicketPositionsByThreshold) {
    EXPECT_EQ(ticketItemPosition(3, 8), 4u);
    EXPECT_EQ(ticketItemPosition(0, 8), 1u);
    EXPECT_EQ(ticketItemPosition(-5, 8), 1u);
    EXPECT_EQ(ticketItemPosition(45, 8), 8u);
    EXPECT_EQ(ticketItemPosition(46, 6), 6u);
}

}  // namespace
}  // namespace match
