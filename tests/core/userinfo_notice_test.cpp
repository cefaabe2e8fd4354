// Change notices of the user state: changeData and addNotice, the card
// list, the mails and the extension tasks.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "client.pb.h"
#include "core/UserInfo.h"
#include "tests/core/userinfo_fixture.h"

namespace {

using userinfotest::kFourEvents;
using userinfotest::UserInfoFixture;

// Changes the user state through string-keyed changeData calls and checks the stored lists, the
// flags and the red-dot events collected in heard_. Card and extension changes need their setter
// first (setMyCards, setExtendInfo), because without it the call returns nothing and raises
// nothing. A successful change runs the helper, then the field's notice, which updates a flag,
// then the four events. Listeners are registered at the point from which a test counts events, so
// their place among the setup lines matters.
class UserInfoNoticeTest : public UserInfoFixture {
  protected:
    // The days may be left out; the test of dated relieve cards is the one that passes them.
    static bs::client::ReliveCardItem card(int64_t id, int type, std::string start = "",
                                           std::string end = "") {
        bs::client::ReliveCardItem c;
        c.set_card_id(id);
        c.set_card_type(type);
        c.set_start_day(std::move(start));
        c.set_end_day(std::move(end));
        return c;
    }
    // Ids in list order with duplicates kept. cardId() answers for counted records and server
    // messages alike, so one comparison covers a mixed list.
    std::vector<int64_t> cardIds() {
        std::vector<int64_t> ids;
        for (const auto& c : ui().cards) ids.push_back(c.cardId());
        return ids;
    }
    // back() on an empty vector is undefined, so call this only once the list is known to hold a
    // card.
    const core::UserCard& lastCard() { return ui().cards.back(); }
};

// ---- changeData and addNotice ----

TEST_F(UserInfoNoticeTest, CardsWithoutTheirListHaveNoHelpers) {
    // Listening starts before the add, so an empty heard_ means that nothing was raised, not that
    // nobody was listening.
    listenToRedPoints();
    EXPECT_TRUE(ui().changeData("cards", "add", 99, 2).empty());
    EXPECT_TRUE(ui().cards.empty());
    EXPECT_TRUE(heard_.empty());
}

TEST_F(UserInfoNoticeTest, HelperThenNoticeThenTheFourEventsInOrder) {
    // An empty list is enough to install the card helpers and their notice.
    ui().setMyCards({});
    std::vector<bool> flagWhenHeard;
    // Samples the flag inside each listener. A look after the call would find it set even if the
    // notice had run after the events.
    listenToRedPoints([&] { flagWhenHeard.push_back(ui().pocketFlag); });

    ui().changeData("cards", "add", 99, 2);

    // Fatal on purpose, since lastCard() below needs a card in the list.
    ASSERT_EQ(ui().cards.size(), 1u);
    EXPECT_EQ(lastCard().name, "超级复活卡");
    EXPECT_EQ(lastCard().count, 2);
    EXPECT_EQ(lastCard().card_type, 99);
    EXPECT_EQ(heard_, kFourEvents);
    EXPECT_EQ(flagWhenHeard, std::vector<bool>(4, true)) << "the notice ran before the events";
}

TEST_F(UserInfoNoticeTest, UnknownHelperOrFieldDoesNothing) {
    // With the list set, "cards" has helpers, so in the loop it fails on the helper name "grow"
    // rather than for want of a table.
    ui().setMyCards({card(1, 1)});
    listenToRedPoints();
    for (const char* field : {"cards", "userID", "matchDetaillist", "extendInfo", "nothing"}) {
        EXPECT_TRUE(ui().changeData(field, "grow", 1).empty()) << field;
    }
    EXPECT_TRUE(ui().changeData("extendInfo", "complete").empty()) << "no extension info yet";
    EXPECT_TRUE(heard_.empty());
    EXPECT_FALSE(ui().pocketFlag);
}

TEST_F(UserInfoNoticeTest, AddNoticeRunsTheNoticeOnceAndRaisesTheEventsOnce) {
    int runs = 0;
    listenToRedPoints();
    // addNotice calls the function at once and raises the events itself, which is why the
    // listeners are already in place here.
    ui().addNotice("taskInfo", [&] {
        ++runs;
        ui().taskFlag = true;
        return ui().taskFlag;
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(heard_, kFourEvents);

    // Drops the events of addNotice, so that the last check sees those of changeData alone.
    heard_.clear();
    // "notice" names the notice itself. It runs once, taking runs from 1 to 2, and its bool
    // becomes the single result.
    auto results = ui().changeData("taskInfo", "notice");
    EXPECT_EQ(runs, 2) << "helper \"notice\" is not run a second time";
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(std::any_cast<bool>(results[0]));
    EXPECT_EQ(heard_, kFourEvents);
}

TEST_F(UserInfoNoticeTest, AddNoticeOnAFieldWithoutATableDoesNothing) {
    int runs = 0;
    listenToRedPoints();
    // "ChangeMails" does answer changeData in the mail tests, yet addNotice refuses it: having
    // helpers is not enough.
    for (const char* field : {"userID", "ChangeMails", "extendInfo", "phone"}) {
        ui().addNotice(field, [&] { return ++runs > 0; });
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(heard_.empty());
}

TEST_F(UserInfoNoticeTest, ResetDropsTheNoticesButKeepsTheMailHelpers) {
    // Sets up each kind of table before the reset, so the empty results below are due to the reset
    // and not to a missing setup.
    ui().setMyCards({});
    ui().setExtendInfo({}, {});
    ui().addNotice("taskInfo", [] { return true; });
    ui().setMailList({});
    ui().reset();
    // Registered after the setup, because addNotice would already have raised events.
    listenToRedPoints();

    EXPECT_TRUE(ui().changeData("cards", "add", 99, 1).empty());
    EXPECT_TRUE(ui().changeData("taskInfo", "notice").empty());
    EXPECT_TRUE(ui().changeData("extendInfo", "notice").empty());
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(ui().cards.empty());

    // Exactly four events in total also confirms that the three refused calls above added none.
    ui().changeData("ChangeMails", "notice");
    EXPECT_EQ(heard_, kFourEvents);
}

// ---- cards ----

TEST_F(UserInfoNoticeTest, AddRaisesTheLastCountedRecordOfTheId) {
    // The server's card 99 stays first. Adding 2 creates a separate record behind it, 94 goes to
    // the end, and adding 3 raises that record to 2 + 3 = 5 in place.
    ui().setMyCards({card(99, 2)});
    ui().changeData("cards", "add", 99, 2);
    ui().changeData("cards", "add", 94, 1);
    ui().changeData("cards", "add", 99, 3);
    ASSERT_EQ(cardIds(), (std::vector<int64_t>{99, 99, 94}));
    EXPECT_TRUE(ui().cards[0].isMessage()) << "the server's card takes no count";
    EXPECT_EQ(ui().cards[1].count, 5);
    EXPECT_EQ(ui().cards[2].name, "比赛场门票");
}

// Neither call appends a card, yet both raise the four events, 2 x 4 = 8. Hearing an event is
// therefore no proof that the list changed.
TEST_F(UserInfoNoticeTest, AddOfAnUnnamedIdOrWithoutCountStillNotifies) {
    ui().setMyCards({});
    listenToRedPoints();
    ui().changeData("cards", "add", 95, 1);
    ui().changeData("cards", "add", 99);
    EXPECT_TRUE(ui().cards.empty());
    EXPECT_EQ(heard_.size(), 8u);
    EXPECT_FALSE(ui().pocketFlag);
}

TEST_F(UserInfoNoticeTest, AddKeepsATimeAndAppendsCardMessages) {
    ui().setMyCards({});
    // The fourth value is the time, kept as the given text.
    ui().changeData("cards", "add", 100, 1, std::string("2019-06-01"));
    EXPECT_EQ(lastCard().name, "复活会员");
    EXPECT_EQ(lastCard().time, "2019-06-01");

    // Given a card message instead of an id, "add" appends the message whole, with its own id and
    // no count to pass.
    ui().changeData("cards", "add", card(7, 1));
    EXPECT_TRUE(lastCard().isMessage());
    EXPECT_EQ(lastCard().cardId(), 7);
    EXPECT_TRUE(ui().pocketFlag);
}

TEST_F(UserInfoNoticeTest, FormatMakesRecordsOfNamedIdsOnly) {
    ui().setMyCards({});
    auto made = ui().changeData("cards", "format", "94");
    ASSERT_EQ(made.size(), 1u);
    // The cast to a const reference reads the record inside made[0] without copying it, and throws
    // if the result holds another type.
    const auto& record = std::any_cast<const core::UserCard&>(made[0]);
    EXPECT_EQ(record.card_id, 94);
    EXPECT_EQ(record.count, 1) << "count 1 by default";
    EXPECT_TRUE(ui().changeData("cards", "format", 93, 2).empty());
    EXPECT_TRUE(ui().cards.empty()) << "format adds nothing";
}

TEST_F(UserInfoNoticeTest, RemoveByIdHandlesTheFirstEntryOnly) {
    // countLeft is compared only when both entries remain; the 0 in the removal cases is never
    // read.
    struct Case {
        const char* name;
        int64_t held;
        std::optional<int> taken;
        std::vector<int64_t> left;
        int64_t countLeft;
    } cases[] = {
        {"more than held removes the record", 3, 5, {7}, 0},
        {"exactly held removes the record", 3, 3, {7}, 0},
        {"fewer than held lowers the count", 3, 1, {99, 7}, 2},
        {"one by default", 3, std::nullopt, {99, 7}, 2},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so each starts from an empty list. Card 7 is added behind
        // the record to show that its neighbour survives.
        ui().setMyCards({});
        ui().changeData("cards", "add", 99, c.held);
        ui().changeData("cards", "add", card(7, 1));
        // The missing amount has to be left out of the call, not passed as 1, or the default would
        // go untested: 3 - 1 leaves 2.
        if (c.taken) {
            ui().changeData("cards", "remove", 99, *c.taken);
        } else {
            ui().changeData("cards", "remove", 99);
        }
        EXPECT_EQ(cardIds(), c.left) << c.name;
        // Once the record is gone, index 0 is card 7, whose count is not in question.
        if (cardIds().size() == 2) {
            EXPECT_EQ(ui().cards[0].count, c.countLeft) << c.name;
        }
    }
}

// An amount means nothing for a server message: the first entry with id 7 goes entirely. The
// remaining 7 has type 2, which shows that it was the later one.
TEST_F(UserInfoNoticeTest, RemoveByIdDropsACardMessageWhole) {
    ui().setMyCards({card(7, 1), card(8, 1), card(7, 2)});
    ui().changeData("cards", "remove", 7, 1);
    EXPECT_EQ(cardIds(), (std::vector<int64_t>{8, 7}));
    EXPECT_EQ(ui().cards[1].cardType(), 2);
}

TEST_F(UserInfoNoticeTest, RemoveWithoutIdDropsTheFirstRelieveCardValidNow) {
    // Fixes the clock at noon, so the dates below do not depend on the day the test runs.
    setLocalNow(2019, 5, 1, 12, 0, 0);
    // Cards 1 to 4 each miss one condition. Card 5 starts and ends at the very second of the
    // clock, so both limits must count as inside.
    ui().setMyCards({
        card(1, 2, "2019-04-01", "2019-06-01"),           // another type
        card(2, 1, "", "2019-06-01"),                     // no start date
        card(3, 1, "2019-05-02", "2019-06-01"),           // not begun
        card(4, 1, "2019-04-01", "2019-05-01 11:59:59"),  // ended this morning
        card(5, 1, "2019-05-01 12:00:00", "2019-05-01 12:00:00"),
        card(6, 1, "2019-04-01", "2019-06-01"),
    });
    ui().changeData("cards", "remove");
    EXPECT_EQ(cardIds(), (std::vector<int64_t>{1, 2, 3, 4, 6}));
    ui().changeData("cards", "remove");
    EXPECT_EQ(cardIds(), (std::vector<int64_t>{1, 2, 3, 4}));
    // The third removal finds no valid card left and must leave the list alone.
    ui().changeData("cards", "remove");
    EXPECT_EQ(cardIds(), (std::vector<int64_t>{1, 2, 3, 4}));
}

// ---- mails ----

class UserInfoMailTest : public UserInfoNoticeTest {
  protected:
    // Deal flag 0 is unread, 1 is read ("read" sets it) and 2 means the goods were taken ("get"
    // sets it).
    static bs::client::MailItem mail(int64_t id, int type, int dealFlag = 0,
                                     std::string attachment = "") {
        bs::client::MailItem m;
        m.set_mail_id(id);
        m.set_mail_type(type);
        m.set_deal_flag(dealFlag);
        m.set_msgattachment(std::move(attachment));
        return m;
    }
    // Flags in list order, so one comparison shows the mails that changed and those that did not.
    std::vector<int> flags(const std::vector<bs::client::MailItem>& list) {
        std::vector<int> out;
        for (const auto& m : list) out.push_back(m.deal_flag());
        return out;
    }
};

TEST_F(UserInfoMailTest, MailListKeepsSystemMailsAndEmptiesMessages) {
    // Seeds a leftover message, so the empty list at the end shows that setMailList cleared it.
    ui().messageMails = {mail(9, 3)};
    ui().setMailList({mail(1, 1), mail(2, 3), mail(3, 2)});
    // Mail 2 has type 3: it counts among all mails but goes to neither the system list nor the
    // message list.
    EXPECT_EQ(ui().mails.size(), 3u);
    ASSERT_EQ(ui().getSystemMailList().size(), 2u);
    EXPECT_EQ(ui().getSystemMailList()[1].mail_id(), 3);
    EXPECT_TRUE(ui().getMessageMailList().empty());
}

TEST_F(UserInfoMailTest, HelpersChangeTheChosenListOnly) {
    ui().setMailList({mail(1, 1), mail(2, 1), mail(3, 2)});
    // Assigned after setMailList, which empties this list. Id 1 is in both lists on purpose, so a
    // helper working on the wrong list would show.
    ui().messageMails = {mail(1, 3), mail(5, 3)};

    // The number after the ids chooses the list: 1 for system mails, 3 for messages.
    ui().changeData("ChangeMails", "read", std::vector<int64_t>{1, 3}, 1);
    EXPECT_EQ(flags(ui().systemMails), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(flags(ui().messageMails), (std::vector<int>{0, 0}));

    // With no list number the system list is meant, and ids may come as text.
    ui().changeData("ChangeMails", "get", std::vector<std::string>{"2"});
    EXPECT_EQ(flags(ui().systemMails), (std::vector<int>{1, 2, 1}));

    ui().changeData("ChangeMails", "read", std::vector<int>{5}, 2);  // no such list
    EXPECT_EQ(flags(ui().messageMails), (std::vector<int>{0, 0}));

    ui().changeData("ChangeMails", "changeState", 5, 3, "1");
    EXPECT_EQ(ui().messageMails[1].ismarkdelete(), 1);
    // Takes the list number and the mark but no id, so the whole message list is marked.
    ui().changeData("ChangeMails", "selectEnable", 3, 1);
    EXPECT_TRUE(ui().messageMails[0].ismarkselect() == 1 &&
                ui().messageMails[1].ismarkselect() == 1);
    EXPECT_EQ(ui().systemMails[0].ismarkselect(), 0);

    ui().changeData("ChangeMails", "remove", std::vector<int64_t>{1}, 1);
    EXPECT_EQ(ui().systemMails.size(), 2u);
    EXPECT_EQ(ui().messageMails.size(), 2u);
}

// A mail with goods stays pending until they are taken (flag 2), one without until it is read
// (flag 1). Despite their names, mailMessageFuJian answers for the system mails and mailSystemFlag
// for the messages.
TEST_F(UserInfoMailTest, NoticeFlagsPendingSystemMailsAndUnreadMessages) {
    struct Case {
        const char* name;
        bs::client::MailItem systemMail;
        bool pending;
    } cases[] = {
        {"unread without goods", mail(1, 1, 0), true},
        {"read without goods", mail(1, 1, 1), false},
        {"goods not taken, read", mail(1, 2, 1, "[{\"fundId\":10}]"), true},
        {"goods taken", mail(1, 2, 2, "[{\"fundId\":10}]"), false},
    };
    for (const Case& c : cases) {
        ui().setMailList({c.systemMail});
        auto results = ui().changeData("ChangeMails", "notice");
        EXPECT_EQ(ui().mailMessageFuJian, c.pending) << c.name;
        EXPECT_FALSE(ui().mailSystemFlag) << c.name;
        EXPECT_EQ(std::any_cast<bool>(results.at(0)), c.pending) << c.name;
    }

    ui().setMailList({mail(1, 1, 1)});
    ui().messageMails = {mail(4, 3, 1), mail(5, 3, 0)};
    // Mail 4 was read already. The call serves to run the notice, which still finds mail 5 unread.
    ui().changeData("ChangeMails", "read", std::vector<int64_t>{4}, 3);
    EXPECT_TRUE(ui().mailSystemFlag);
    ui().changeData("ChangeMails", "read", std::vector<int64_t>{5}, 3);
    EXPECT_FALSE(ui().mailSystemFlag);
}

// ---- extension tasks ----

TEST_F(UserInfoNoticeTest, CompletingAMissionAddsItsBeansAndMarksItDrawn) {
    // Three friends against levels 1, 3 and 5, so the third mission stays out of reach throughout.
    bs::client::GetExtensionTaskRsp reply;
    reply.set_diamond(100);
    reply.set_tgeffusercount(3);
    std::vector<bs::client::Extensions> missions(3);
    for (int i = 0; i < 3; ++i) {
        missions[i].set_task_level(i * 2 + 1);  // 1, 3, 5 friends
        missions[i].set_diamond(10 * (i + 1));
    }
    ui().setExtendInfo(reply, missions);
    listenToRedPoints();

    ui().changeData("extendInfo", "notice");
    EXPECT_TRUE(ui().activityFlag) << "levels 1 and 3 are reached and not drawn";

    // "complete" takes a pointer to a mission held by the state, and its drawn mark is read back
    // from the same element.
    auto& list = ui().getExtendInfo()->missons;
    auto total = ui().changeData("extendInfo", "complete", &list[0]);
    EXPECT_EQ(std::any_cast<int64_t>(total.at(0)), 110);
    EXPECT_EQ(list[0].be_draw(), 1);
    EXPECT_TRUE(ui().activityFlag);

    // The beans add up over the calls: 100 + 10 = 110, then 110 + 20 = 130.
    total = ui().changeData("extendInfo", "complete", &list[1]);
    EXPECT_EQ(std::any_cast<int64_t>(total.at(0)), 130);
    EXPECT_EQ(ui().getExtendInfo()->taskRSP.diamond(), 130);
    EXPECT_FALSE(ui().activityFlag) << "level 5 is not reached";
    // One "notice" and two "complete" calls, four events each.
    EXPECT_EQ(heard_.size(), 12u);
}

TEST_F(UserInfoNoticeTest, CompleteWithoutAMissionIsAnError) {
    // The info must be set, even if empty: before that "complete" returns nothing instead of
    // throwing.
    ui().setExtendInfo({}, {});
    EXPECT_THROW(ui().changeData("extendInfo", "complete", 3), std::invalid_argument);
}

}  // namespace
