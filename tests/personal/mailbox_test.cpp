// The mailbox: rebuilds from each list, the reading pane and its
// attachment row, and the order of the user-centre calls behind collect and
// delete (played by a recording stand-in of the mail calls).
#include <gtest/gtest.h>

#include <functional>

#include "bridge/UserCenterRequests.h"
#include "client.pb.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "personal/mjhall_email.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/support/Checked.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

using personal::mjhall_email;

// Builds one entry of a mail list. The defaults give a mail without an attachment; status 0 counts
// as new and 1 as read, and collected 1 marks the attachment as already taken. Both times are
// fixed because a test compares the text drawn from them: the add time 2019-05-01 08:05:00 shows
// as "05-01 08:05", without year and seconds.
nlohmann::json mail(int id, int status, const std::string& attachment = "", int collected = 0) {
    return {{"msgId", id},
            {"msgStatus", status},
            {"msgAttachment", attachment},
            {"msgAttachmentStatus", collected},
            {"msgAttachmentExptime", "2019-05-09 10:30:00"},
            {"msgAddTime", "2019-05-01 08:05:00"},
            {"msgTitle", "系统邮件" + std::to_string(id)},
            {"msgAuthor", "客服"},
            {"msgContent", "欢迎"}};
}

// The attachment travels as a string that holds JSON, not as a nested array, hence the dump. {{9,
// 5}} becomes [{"fundId":9,"prizeNum":5}]. A fund given twice stays two separate entries.
std::string entries(std::initializer_list<std::pair<int, int>> funds) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [fund, count] : funds) list.push_back({{"fundId", fund}, {"prizeNum", count}});
    return list.dump();
}

class MailboxTest : public PersonalFixture {
  protected:
    // One recorded call with its callbacks kept but not run, so that a test decides when the
    // server answers. A list call has empty callbacks and a null mail.
    struct Call {
        std::string what;
        std::function<void()> done;
        std::function<void(const nlohmann::json&)> collect;
        nlohmann::json mail;
    };

    void SetUp() override {
        PersonalFixture::SetUp();
        // The four frames share one blank texture and differ only by name, which is what iconOfRow
        // reads back.
        for (const char* frame : {"hall_email_icon1.png", "hall_email_icon2.png",
                                  "hall_email_icon3.png", "hall_email_iconbg.png"})
            engine::SpriteFrameCache::instance().addSpriteFrame(
                {frame, "commonModule/blank.png", {0, 0, 60, 60}, false, {}, {60, 60}});
        auto& calls = mjhall_email::calls();
        calls.operate = [this](int op, const nlohmann::json& m, std::function<void()> done,
                               std::function<void(const nlohmann::json&)> collect) {
            // The operation number is the index: 1 deletes, 2 reads, 3 collects, and slot 0 only
            // fills the gap. Operation 3 on mail 5 is recorded as "collect:5".
            static const char* names[] = {"", "delete", "read", "collect"};
            record.push_back({std::string(names[op]) + ":" + m["msgId"].dump(), std::move(done),
                              std::move(collect), m});
        };
        calls.list = [this](int mode) {
            record.push_back({"list:" + std::to_string(mode), {}, {}, nullptr});
        };
    }

    // The name must be "mailLayer", since the path lookups in the tests and helpers start from it.
    // The clock then runs 0.3 seconds before a test looks at the box.
    std::shared_ptr<mjhall_email> openBox(const nlohmann::json& mails) {
        auto box = core::CXUiViewBase::create<mjhall_email>("", mails);
        box->setName("mailLayer");
        scene()->addChild(box);
        advance(0.3);
        return box;
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const Call& c : record) out.push_back(c.what);
        return out;
    }
    // The server accepts call i: the collect step (when the stored
    // operation is still a collect) and then the done step.
    void accept(size_t i) {
        // Takes a copy, not a reference: the callbacks make further calls, which push into record
        // and may move its elements while this one is still in use.
        Call c = record.at(i);
        if (c.collect) c.collect(c.mail);
        if (c.done) c.done();
    }
    // The row index counts from 0, while selectedIndex and onTouchMsgItem count from 1: row 0 here
    // is selection 1 there.
    std::string iconOfRow(size_t i) const {
        auto list = testkit::findInRunningScene("mailLayer/mailList");
        auto row = list->getChildren().at(i);
        return std::dynamic_pointer_cast<engine::Sprite>(row->findChildByName("icon"))
            ->getSpriteFrameName();
    }
    // Counts the children whose name begins with "award_bg"; rfind from position 0 can match only
    // at the start, so other children of the row are left out.
    size_t awardEntries() const {
        auto award = testkit::findInRunningScene("mailLayer/Award");
        size_t n = 0;
        for (const auto& child : award->getChildren())
            if (child->getName().rfind("award_bg", 0) == 0) ++n;
        return n;
    }

    // Calls in the order they were made; accept takes an index into this list.
    std::vector<Call> record;
};

TEST_F(MailboxTest, AnEmptyBoxShowsTheNoticeAndNoButtons) {
    openBox(nlohmann::json::array());
    EXPECT_TRUE(visible("mailLayer/noMsg"));
    EXPECT_FALSE(visible("mailLayer/haveMsg"));
    EXPECT_FALSE(visible("mailLayer/Button_Receive"));
    EXPECT_FALSE(visible("mailLayer/Button_Delete"));
    EXPECT_TRUE(record.empty());
}

TEST_F(MailboxTest, OpeningReadsTheFirstUnreadMailAndTheNextListRedrawsItsIcon) {
    // Mail 7 is unread and has no attachment, mail 8 is read with an attachment still to collect,
    // so the two rows need different icons and only mail 7 causes a read call.
    auto box = openBox(nlohmann::json::array({mail(7, 0), mail(8, 1, entries({{9, 5}}))}));
    EXPECT_EQ(box->selectedIndex(), 1);
    EXPECT_EQ(iconOfRow(0), "hall_email_icon3.png");
    EXPECT_EQ(iconOfRow(1), "hall_email_icon1.png");
    EXPECT_EQ(textAt("mailLayer/Select/date"), "05-01 08:05");
    EXPECT_EQ(textAt("mailLayer/EndDate"), "2019-05-09 10:30过期");
    EXPECT_FALSE(visible("mailLayer/Button_Receive"));  // no attachment
    ASSERT_EQ(calls(), (std::vector<std::string>{"read:7"}));
    // The done step of the read asks for a new list. The icon of row 0 changes from icon3 to icon2
    // once that list reports mail 7 with status 1.
    accept(0);
    EXPECT_EQ(testkit::last(calls()), "list:1");

    // The list comes back through the hall's listener, mode 1 as stored.
    engine::UserDefault::getInstance().setIntegerForKey(
        bridge::kReqMailTypeKey + std::to_string(kUser), 1);
    mjhall_email::onFreshMailData(
        nlohmann::json::array({mail(7, 1), mail(8, 1, entries({{9, 5}}))}));
    EXPECT_EQ(scene()->getChildByName<mjhall_email>("mailLayer"), box);
    EXPECT_EQ(iconOfRow(0), "hall_email_icon2.png");
    EXPECT_EQ(user().newMailCount, 1);  // the uncollected attachment only
    EXPECT_EQ(calls().size(), 2u);      // same count: no new selection, no read
}

TEST_F(MailboxTest, TheAttachmentRowShowsOnlyTheSelectedMailsEntries) {
    auto box =
        openBox(nlohmann::json::array({mail(1, 1, entries({{9, 1}, {10, 2}, {11, 3}, {8, 400}})),
                                       mail(2, 1, entries({{9, 1}, {10, 2}}), 1)}));
    EXPECT_EQ(awardEntries(), 4u);
    EXPECT_TRUE(visible("mailLayer/Button_Receive"));
    box->onTouchMsgItem(2);
    EXPECT_EQ(awardEntries(), 2u);
    EXPECT_TRUE(visible("mailLayer/haveReceive"));
    EXPECT_FALSE(visible("mailLayer/Button_Receive"));
    auto rows = testkit::findInRunningScene("mailLayer/mailList")->getChildren();
    EXPECT_FALSE(rows.at(0)->findChildByName("Select")->isVisible());
    EXPECT_TRUE(rows.at(1)->findChildByName("Select")->isVisible());
}

TEST_F(MailboxTest, DeletingAnUncollectedMailCollectsFirstThenDeletes) {
    openBox(nlohmann::json::array({mail(5, 1, entries({{9, 20}, {9, 30}}))}));
    // Taken before the tap, so that the difference covers just what the collect step sends.
    const size_t sendsBefore = sentRecords().size();
    ASSERT_TRUE(tap("mailLayer/Button_Delete"));
    ASSERT_EQ(calls(), (std::vector<std::string>{"collect:5"}));
    accept(0);
    // The pop-up and the three refreshes, then the delete, then the list.
    EXPECT_NE(testkit::findInRunningScene("mailLayer/btn_sure"), nullptr);
    EXPECT_EQ(sentRecords().size(), sendsBefore + 4);  // fund + base info, relive list, base info
    EXPECT_EQ(calls(), (std::vector<std::string>{"collect:5", "delete:5", "list:1"}));
    // Call 1 is the delete that the accepted collect led to. Its done step clears the reading pane
    // and drops the selection without waiting for the next list.
    accept(1);
    EXPECT_EQ(testkit::last(calls()), "list:1");
    EXPECT_FALSE(visible("mailLayer/Content"));

    auto box = scene()->getChildByName<mjhall_email>("mailLayer");
    EXPECT_FALSE(box->selectedIndex().has_value());
    box->refreshData(nlohmann::json::array());
    EXPECT_TRUE(visible("mailLayer/noMsg"));
    EXPECT_FALSE(visible("mailLayer/Button_Delete"));
    EXPECT_FALSE(visible("mailLayer/Button_Receive"));
}

TEST_F(MailboxTest, DeletingACollectedMailDeletesAtOnce) {
    // The last argument marks the attachment as taken, so there is nothing to collect before the
    // delete.
    openBox(nlohmann::json::array({mail(5, 1, entries({{9, 20}}), 1)}));
    ASSERT_TRUE(tap("mailLayer/Button_Delete"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"delete:5"}));
}

TEST_F(MailboxTest, OnlyModeOneOpensTheBoxButEveryListIsCounted) {
    // The mode is stored for each user, with the user id at the end of the key.
    const std::string key = bridge::kReqMailTypeKey + std::to_string(kUser);
    engine::UserDefault::getInstance().setIntegerForKey(key, 2);
    mjhall_email::onFreshMailData(nlohmann::json::array({mail(1, 0), mail(2, 0)}));
    EXPECT_EQ(scene()->getChildByName("mailLayer"), nullptr);
    EXPECT_EQ(user().newMailCount, 2);
    engine::UserDefault::getInstance().setIntegerForKey(key, 1);
    // The count is replaced by each list, not added to: 2 unread mails, then 1, leave 1 and not 3.
    mjhall_email::onFreshMailData(nlohmann::json::array({mail(1, 0)}));
    EXPECT_NE(scene()->getChildByName("mailLayer"), nullptr);
    EXPECT_EQ(user().newMailCount, 1);
}

}  // namespace
}  // namespace personaltest
