// The bag's item model: groups of card records, the card kinds, and the
// actions that send a kind's request and complete on the hall controller's
// confirmation of that very card.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/bag/BagActions.h"
#include "common/bag/CardCreator.h"
#include "common/bag/ReliveCardKinds.h"
#include "common/bag/stuff_data.h"
#include "core/App.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunEvents.h"
#include "core/ManualClock.h"
#include "core/UserInfo.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "hub/TipLog.h"
#include "tests/personal/BagFixture.h"

namespace personaltest {
namespace {

namespace CL = core::cmd::CMDID_Client;
using common::BagActions;
using common::CardCreator;
using common::Relive_Card;
using common::stuff_data;

// ---- groups and kinds, without a running client ----

TEST(BagGroups, ServerCardsCountOneEachAndCountedRecordsTheirCount) {
    // serverCard takes an id and a kind, so the three cards have ids 11, 12 and 13 and count 1 + 1
    // + 1 = 3.
    stuff_data relive(BagFixture::serverCard(11, 1));
    relive.add(12);
    relive.add(13);
    EXPECT_EQ(*relive.get().ID, (std::vector<int64_t>{11, 12, 13}));
    EXPECT_EQ(relive.get().COUNT, 3);

    // A counted record has no separate card ids: its kind, 99, is the one id listed, and the count
    // comes from the record.
    stuff_data super(BagFixture::countedCard(99, 5));
    EXPECT_EQ(*super.get().ID, (std::vector<int64_t>{99}));
    EXPECT_EQ(super.get().COUNT, 5);
    // The first id is not listed twice, but the count still rises.
    super.add(99);
    EXPECT_EQ(*super.get().ID, (std::vector<int64_t>{99}));
    EXPECT_EQ(super.get().COUNT, 6);
}

TEST(BagGroups, TheCreatorMakesTheClassOfTheKind) {
    core::App app;
    struct Row {
        int type;
        bool made;
    };
    // Kinds 1, 94, 99 and 100 have a class; 2 and 7 have none and must give null, so callers have
    // to check the result.
    for (const Row& row : {Row{1, true}, Row{2, false}, Row{94, true}, Row{99, true},
                           Row{100, true}, Row{7, false}}) {
        auto card = CardCreator::create(stuff_data(BagFixture::countedCard(row.type, 1)).get());
        EXPECT_EQ(card != nullptr, row.made) << row.type;
    }
    // A table without any record also gives null.
    EXPECT_EQ(CardCreator::create(stuff_data::Table{}), nullptr);
    auto ticket = CardCreator::create(stuff_data(BagFixture::countedCard(94, 2)).get());
    EXPECT_EQ(ticket->getInfo("name").toText(), "比赛场门票");
    EXPECT_EQ(ticket->getInfo("type").toText(), "94");
    // An unknown key gives a nil value, not a failure.
    EXPECT_TRUE(ticket->getInfo("colour").isNil());
}

// Days and activation at exact moments of a clock at UTC+8.
class CardActivation : public ::testing::Test {
  protected:
    // The raw pointer is taken before the clock is moved into the app, since the unique_ptr is
    // empty afterwards. Noon on 10 June 2021, local time, is the moment from which the day counts
    // in these tests are measured.
    void SetUp() override {
        auto manual = std::make_unique<core::ManualClock>(0, 8 * 3600);
        clock = manual.get();
        app.add<core::Clock>(std::move(manual));
        clock->setLocalNow({2021, 6, 10, 12, 0, 0});
    }
    Relive_Card::Activation relive(const std::string& start, const std::string& end) {
        return CardCreator::create(stuff_data(BagFixture::serverCard(1, 1, start, end)).get())
            ->isActivated();
    }
    // The expiry is kept in the shared UserInfo, not in the record. Each call overwrites the one
    // before, so check a card before making the next.
    std::shared_ptr<common::MonthCard> month(const std::string& expiry) {
        core::UserInfo::getInstance().redBag_monthCardTime = expiry;
        return std::static_pointer_cast<common::MonthCard>(
            CardCreator::create(stuff_data(BagFixture::countedCard(100, 1)).get()));
    }
    core::App app;
    // Not owned: the app holds the clock, so this pointer is good only as long as app is.
    core::ManualClock* clock = nullptr;
};

TEST_F(CardActivation, ReliveCardsCountDaysUpToTheirEnd) {
    struct Row {
        const char* start;
        const char* end;
        bool active;
        // Empty when there are no days to tell, which is different from 0 days left.
        std::optional<long long> days;
    };
    // Part days round up: 47 / 24 is 1.96 and becomes 2, 36 / 24 is 1.5 and becomes 2. A card not
    // yet begun is inactive and counts the days to its start. The end second itself still belongs
    // to the card, and one second later both the activity and the day count are gone.
    const Row rows[] = {
        {"2021-06-01", "2021-06-10 12:00:00", true, 0},    // the very second of the end
        {"2021-06-01", "2021-06-12 11:00:00", true, 2},    // 47 hours, rounded up
        {"2021-06-12", "2021-06-20", false, 2},            // 36 hours until the start
        {"2021-06-01", "2021-06-10 11:59:59", false, {}},  // one second past the end
    };
    for (const Row& row : rows) {
        const auto got = relive(row.start, row.end);
        EXPECT_EQ(got.active, row.active) << row.end;
        EXPECT_EQ(got.days, row.days) << row.end;
    }
}

// The boundary differs from the relive cards: at the very second of its expiry the month card is
// already inactive. An expiry that has passed gives 0 days, while an empty one gives no day count
// at all.
TEST_F(CardActivation, TheMonthCardIsActiveUntilItsExpiry) {
    auto past = month("2021-06-09 12:00:00");
    EXPECT_FALSE(past->isActivated().active);
    EXPECT_EQ(past->isActivated().days, 0);
    auto now = month("2021-06-10 12:00:00");
    EXPECT_FALSE(now->isActivated().active);
    EXPECT_EQ(now->isActivated().days, 0);
    // 25 hours remain; 25 / 24 is 1.04 and rounds up to 2 days.
    auto later = month("2021-06-11 13:00:00");
    EXPECT_TRUE(later->isActivated().active);
    EXPECT_EQ(later->isActivated().days, 2);

    auto none = month("");
    EXPECT_FALSE(none->isActivated().active);
    EXPECT_FALSE(none->isActivated().days);
    EXPECT_FALSE(none->isUsed());
    // Having 0 left for today does not mark the card as used while there is no expiry. With the
    // same 0 and an expiry set, the last check finds it used.
    core::UserInfo::getInstance().monthcard_today_left = 0;
    EXPECT_FALSE(none->isUsed());
    EXPECT_TRUE(month("2021-07-01")->isUsed());
}

// ---- actions in the assembled client ----

class BagItemsTest : public BagFixture {
  protected:
    // The records must not be empty, because front() is read first. The first record brings its
    // own count, while each further one adds only its id and 1 to the count; a count in a later
    // record would be ignored.
    std::shared_ptr<Relive_Card> group(const std::vector<core::UserCard>& records) {
        stuff_data data(records.front());
        for (size_t i = 1; i < records.size(); ++i) data.add(records[i].cardId());
        return CardCreator::create(data.get());
    }
};

// One record table, one action, one reply: what went out and what is left.
struct ActionCase {
    const char* name;
    std::vector<core::UserCard> records;
    const char* action;
    // The count passed to doSth, which can be more than what goes out: relive cards asked for 3
    // still send one.
    int64_t n;
    int sentSub;  // 0: nothing is sent
    // Left empty in rows that send nothing; the test calls it only when sentSub is not 0.
    std::function<void(const std::string& bytes)> checkSend;
    // Delivered in every row, also after an action that sent nothing, to show that a confirmation
    // nobody waits for changes no card.
    int replySub;
    std::function<std::string()> replyBytes;
    int64_t countAfter;
    std::vector<int64_t> idsAfter;
    // Whether the callback given to doSth must have run once by the end; a refusal must not run
    // it.
    bool doneRuns;
};

// The reply carries the request back, and its card id tells which card is meant: an id other than
// the card's own must leave that card alone.
std::string useReplyBytes(int result, int64_t id) {
    bs::client::UseReliveCardRsp r;
    r.set_result(result);
    r.set_result_info(result == 0 ? "使用成功" : "使用失败");
    r.mutable_req()->set_card_id(id);
    r.mutable_req()->set_card_type(1);
    return r.SerializeAsString();
}

// This reply names no card id, only the count to take off the stack.
std::string fund99UseBytes(int result, int count) {
    bs::client::UseFund99ReliveCardRsp r;
    r.set_result(result);
    r.set_result_info("超级复活卡");
    r.set_use_count(count);
    return r.SerializeAsString();
}

std::string fund99GiveBytes(int result, int count) {
    bs::client::GiveFund99ReliveCardRsp r;
    r.set_result(result);
    r.set_result_info("赠送");
    r.set_give_count(count);
    return r.SerializeAsString();
}

// Defined above the table and in the same file, so both lists are initialised before actionCases()
// copies them.
const std::vector<core::UserCard> kThreeRelive = {
    BagFixture::serverCard(11, 1), BagFixture::serverCard(12, 1), BagFixture::serverCard(13, 1)};
const std::vector<core::UserCard> kFiveSuper = {BagFixture::countedCard(99, 5)};

std::vector<ActionCase> actionCases() {
    // The id is captured by value because the returned checker is run long after this call has
    // ended. ASSERT_TRUE needs a function returning void and leaves only the lambda, so the
    // calling test goes on after a failure.
    auto useOf = [](int64_t id) {
        return [id](const std::string& bytes) {
            bs::client::UseReliveCardReq m;
            ASSERT_TRUE(m.ParseFromString(bytes));
            EXPECT_EQ(m.card_id(), id);
            EXPECT_EQ(m.card_type(), 1);
        };
    };
    auto fund99Use = [](int count) {
        return [count](const std::string& bytes) {
            bs::client::UseFund99ReliveCardReq m;
            ASSERT_TRUE(m.ParseFromString(bytes));
            EXPECT_EQ(m.use_count(), count);
        };
    };
    auto fund99Give = [](int count) {
        return [count](const std::string& bytes) {
            bs::client::GiveFund99ReliveCardReq m;
            ASSERT_TRUE(m.ParseFromString(bytes));
            // 777 is the receiver that the table test passes to doSth.
            EXPECT_EQ(m.to_user_id(), 777);
            EXPECT_EQ(m.give_count(), count);
        };
    };
    // Relive cards go one at a time from the end of the id list: {11, 12, 13} sends 13 and keeps
    // {11, 12}. Super cards go by count: 5 less 2 leaves 3, and the id 99 stays listed. Refused
    // rows, and the reply that names card 55, must leave count and ids as they were.
    return {
        {"UseOfThreeReliveCardsSendsTheLastId",
         kThreeRelive,
         "USE",
         1,
         CL::IDUseReliveCardReq,
         useOf(13),
         CL::IDUseReliveCardRsp,
         [] { return useReplyBytes(0, 13); },
         2,
         {11, 12},
         true},
        {"UseOfThreeAtOnceSendsAndRemovesOne",
         kThreeRelive,
         "USE",
         3,
         CL::IDUseReliveCardReq,
         useOf(13),
         CL::IDUseReliveCardRsp,
         [] { return useReplyBytes(0, 13); },
         2,
         {11, 12},
         true},
        {"RefusedReliveCardStays",
         kThreeRelive,
         "USE",
         1,
         CL::IDUseReliveCardReq,
         useOf(13),
         CL::IDUseReliveCardRsp,
         [] { return useReplyBytes(3, 13); },
         3,
         {11, 12, 13},
         false},
        {"ConfirmationOfAnotherCardLeavesThisOne",
         kThreeRelive,
         "USE",
         1,
         CL::IDUseReliveCardReq,
         useOf(13),
         CL::IDUseReliveCardRsp,
         [] { return useReplyBytes(0, 55); },
         3,
         {11, 12, 13},
         false},
        {"UseOfTwoSuperCardsKeepsTheFundId",
         kFiveSuper,
         "USE",
         2,
         CL::IDUseFund99ReliveCardReq,
         fund99Use(2),
         CL::IDUseFund99ReliveCardRsp,
         [] { return fund99UseBytes(0, 2); },
         3,
         {99},
         true},
        {"GiftOfTwoSuperCards",
         kFiveSuper,
         "GIVE",
         2,
         CL::IDGiveFund99ReliveCardReq,
         fund99Give(2),
         CL::IDGiveFund99ReliveCardRsp,
         [] { return fund99GiveBytes(0, 2); },
         3,
         {99},
         true},
        {"RefusedGiftStays",
         kFiveSuper,
         "GIVE",
         2,
         CL::IDGiveFund99ReliveCardReq,
         fund99Give(2),
         CL::IDGiveFund99ReliveCardRsp,
         [] { return fund99GiveBytes(1, 2); },
         5,
         {99},
         false},
        {"ReliveCardsAreNotGiven",
         kThreeRelive,
         "GIVE",
         1,
         0,
         {},
         CL::IDGiveFund99ReliveCardRsp,
         [] { return fund99GiveBytes(0, 1); },
         3,
         {11, 12, 13},
         false},
        {"TicketsHaveNoActions",
         {BagFixture::countedCard(94, 2)},
         "USE",
         1,
         0,
         {},
         CL::IDUseFund99ReliveCardRsp,
         [] { return fund99UseBytes(0, 1); },
         2,
         {94},
         false},
    };
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ActionCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BagActionTable : public BagItemsTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(BagActionTable, SendsAndCompletesItsOwnCard) {
    const ActionCase& c = GetParam();
    auto card = group(c.records);
    ASSERT_NE(card, nullptr);
    int done = 0;
    // The result says whether a request went out. The receiver 777 is passed for "USE" as well,
    // where the checks on the sent message do not look for it.
    const bool sent = card->doSth(
        c.action, c.n, [&done] { ++done; }, 777);
    const auto sends = sendsSinceMark();
    EXPECT_EQ(sent, c.sentSub != 0);
    if (c.sentSub != 0) {
        // Must stop the test on failure, since sends[0] is read next.
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(sends[0].sub_id, c.sentSub);
        EXPECT_EQ(sends[0].app_type, core::cmd::Server_AppType_ID::Fund);
        c.checkSend(sends[0].buff);
        // A second tap while the answer is out sends nothing.
        EXPECT_FALSE(card->doSth(c.action, c.n, {}, 777));
        // Still the one request from the first call.
        EXPECT_EQ(sendsSinceMark().size(), 1u);
    } else {
        EXPECT_TRUE(sends.empty());
    }
    // Hands the reply to the client's connection; the frame that follows lets it be handled before
    // the card is checked.
    deliverBytes(kClient, c.replySub, c.replyBytes());
    advance(1.0 / 60);
    EXPECT_EQ(card->getCount(), c.countAfter);
    EXPECT_EQ(card->ids(), c.idsAfter);
    EXPECT_EQ(done, c.doneRuns ? 1 : 0);
    // A confirmed or refused action waits no more: the card can act again.
    if (c.sentSub != 0 && c.replyBytes() != useReplyBytes(0, 55)) {
        // The row whose reply names card 55 does not get here, as its card has had no answer of
        // its own.
        EXPECT_FALSE(card->isWaiting(c.action));
        EXPECT_EQ(BagActions::get().waiting(c.action), 0u);
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(Cards, BagActionTable, ::testing::ValuesIn(actionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BagItemsTest, TwoCardsWaitingForUseAreEachCompletedByTheirOwnReply) {
    auto silver = group({serverCard(21, 1)});
    auto super = group(kFiveSuper);
    int silverDone = 0, superDone = 0;
    // The callbacks hold references to the local counters, which therefore have to outlive the
    // waiting actions.
    ASSERT_TRUE(silver->doSth("USE", 1, [&] { ++silverDone; }));
    ASSERT_TRUE(super->doSth("USE", 2, [&] { ++superDone; }));
    EXPECT_EQ(BagActions::get().waiting("USE"), 2u);

    // The answers come in the reverse order of the requests. Completing whichever card has waited
    // longest would wrongly finish the silver one here.
    deliverBytes(kClient, CL::IDUseFund99ReliveCardRsp, fund99UseBytes(0, 2));
    advance(1.0 / 60);
    EXPECT_EQ(superDone, 1);
    EXPECT_EQ(super->getCount(), 3);
    EXPECT_EQ(silverDone, 0);
    EXPECT_EQ(silver->getCount(), 1);
    EXPECT_TRUE(silver->isWaiting("USE"));

    deliverBytes(kClient, CL::IDUseReliveCardRsp, useReplyBytes(0, 21));
    advance(1.0 / 60);
    EXPECT_EQ(silverDone, 1);
    EXPECT_EQ(silver->getCount(), 0);
    // The last relive card takes its id with it, while a super card group keeps 99.
    EXPECT_TRUE(silver->ids().empty());
    EXPECT_EQ(superDone, 1);
}

TEST_F(BagItemsTest, ClosingTheBagDropsEveryWaitingAction) {
    auto super = group(kFiveSuper);
    int done = 0;
    ASSERT_TRUE(super->doSth(
        "GIVE", 1, [&] { ++done; }, 5));
    // The gift has already been sent, so its success reply still arrives below, but no action is
    // left to take it: the callback stays unrun and the count stays 5.
    BagActions::get().cancelAll();
    EXPECT_FALSE(super->isWaiting("GIVE"));
    deliverBytes(kClient, CL::IDGiveFund99ReliveCardRsp, fund99GiveBytes(0, 1));
    advance(1.0 / 60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(super->getCount(), 5);
}

TEST_F(BagItemsTest, ReliveCardsAreUsableOnlyWithUsesLeftAndTooFewBeans) {
    auto card = group({serverCard(31, 1)});
    // With no uses left the card is refused on that ground, whatever the balance.
    user().left_times = 0;
    EXPECT_FALSE(card->isUsable());
    user().left_times = 2;
    user().ll_gold = 1000;
    user().redBag_diamond = 1000;
    EXPECT_FALSE(card->isUsable());
    // ll_gold stays at 1000, so the step from 1000 to 999 is what makes the card usable: the limit
    // itself still counts as enough beans.
    user().redBag_diamond = 999;
    EXPECT_TRUE(card->isUsable());
    // One tip for each refusal, in order; the successful check adds none.
    EXPECT_EQ(tips(), (std::vector<std::string>{"已超过今日最大使用次数",
                                                "您当前的金豆数充足,不需要使用复活卡"}));
    EXPECT_TRUE(group(kFiveSuper)->isUsable());
}

TEST_F(BagItemsTest, TheMonthCardHearsTheNextPurchaseOnce) {
    auto card = std::static_pointer_cast<common::MonthCard>(group({countedCard(100, 1)}));
    int bought = 0;
    // Sends nothing itself; it only waits for the purchase event. The first event uses up the
    // listener, so the second one leaves the count at 1.
    card->buy([&] { ++bought; });
    core::dispatchEventByName("BuyVIP");
    core::dispatchEventByName("BuyVIP");
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(sendsSinceMark().empty());
}

TEST_F(BagItemsTest, IconsComeFromTheSheetByKind) {
    // Kind 100 has no icon of this sort, so null comes back.
    EXPECT_EQ(Relive_Card::getIcon(100), nullptr);
    auto first = std::dynamic_pointer_cast<engine::Sprite>(Relive_Card::getIcon());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(first->getContentSize(), engine::Size(124, 96));
    auto view = engine::ui::ImageView::create();
    // When a view is passed the picture goes into it and the result is null, so null is no sign of
    // failure here; the view's size shows that the picture arrived.
    EXPECT_EQ(Relive_Card::getIcon(99, view.get()), nullptr);
    EXPECT_EQ(view->getContentSize(), engine::Size(124, 96));
}

}  // namespace
}  // namespace personaltest
