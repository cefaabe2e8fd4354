// Mail records: attachments, their totals for the award pop-up, the count
// behind the hall's mail dot, and the texts of brace-marked bodies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GlobalFunEvents.h"
#include "core/MailRecord.h"
#include "core/UserInfo.h"
#include "tests/support/CaseNames.h"
#include "tests/support/app/AppFixture.h"

namespace mailtest {
namespace {

using nlohmann::json;

json mail(int status, json attachment = "", int attachmentStatus = 0) {
    return {{"msgId", 1},
            {"msgTitle", "t"},
            {"msgStatus", status},
            {"msgAttachment", std::move(attachment)},
            {"msgAttachmentStatus", attachmentStatus}};
}

std::string stuff(const json& list) { return list.dump(); }

TEST(MailAttachments, AMailHasStuffOnlyWithANonEmptyAttachmentText) {
    EXPECT_TRUE(core::IsHaveStuff(mail(0, stuff(json::array({{{"fundId", 10}}})))));
    EXPECT_FALSE(core::IsHaveStuff(mail(0, "")));
    EXPECT_FALSE(core::IsHaveStuff(mail(0, nullptr)));
    EXPECT_FALSE(core::IsHaveStuff(json{{"msgStatus", 0}}));
}

TEST(MailAttachments, TotalsAddUpEveryFundOverAllMails) {
    const json mails = json::array({
        mail(0, stuff({{{"fundId", 10}, {"prizeNum", 100}}, {{"fundId", 11}, {"prizeNum", 3}}})),
        mail(1,
             stuff({{{"fundId", 10}, {"prizeNum", 100}}, {{"fundId", "11"}, {"prizeNum", "2"}}})),
        // A prop, a count of 0 and a broken list add nothing.
        mail(0, stuff({{{"fundId", 0}, {"prizeId", 5}, {"prizeNum", 1}},
                       {{"fundId", 9}, {"prizeNum", 0}}})),
        mail(0, "[{\"fundId\":9,"),
        mail(0, ""),
    });
    EXPECT_EQ(core::getFundInfo(mails), (core::AwardMap{{"10", 200}, {"11", 5}}));
    EXPECT_TRUE(core::getFundInfo(json::array()).empty());
}

class MailCount : public testkit::AppFixture {};

TEST_F(MailCount, CountsUncollectedAttachmentsAndUnreadPlainMails) {
    std::vector<int> seen;
    core::registerCustomListener("redBagHall_NewPoint", [&](engine::EventCustom&) {
        seen.push_back(core::UserInfo::getInstance().newMailCount);
    });
    const std::string award = stuff({{{"fundId", 10}, {"prizeNum", 1}}});
    const json mails = json::array({
        mail(0, award, 1),  // collected but unread: done
        mail(1, award, 0),  // read, attachment waiting: counts
        mail(0),            // plain and unread: counts
        mail(1),            // plain and read: done
    });
    EXPECT_EQ(core::getMailShowCount(mails), 2);
    EXPECT_EQ(core::UserInfo::getInstance().newMailCount, 2);
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));

    EXPECT_EQ(core::getMailShowCount(json::array()), 0);
    EXPECT_EQ(core::UserInfo::getInstance().newMailCount, 0);
}

struct SplitCase {
    const char* text;
    const char* key;
    const char* expected;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.text << " by " << c.key; }

class SplitMail : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitMail, TakesThePartAfterTheKey) {
    EXPECT_EQ(core::splitMailString(GetParam().text, GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, SplitMail,
    ::testing::Values(SplitCase{"hello {name:Li}{code:7788} bye", "code:", "7788"},
                      SplitCase{"{k1}{k2}", "k", "1"}, SplitCase{"{}{kv}", "k", "v"},
                      SplitCase{"{a{key=v}", "key=", "v"},
                      SplitCase{"&lt;{k&amp;v}&gt;", "k&", "v"},
                      SplitCase{"no key &quot;here&quot; {x}", "key", "no key \"here\" {x}"},
                      SplitCase{"&#039;{open", "open", "'{open"}),
    testkit::IndexedName());

struct TailCase {
    const char* text;
    const char* expected;
};

void PrintTo(const TailCase& c, std::ostream* os) { *os << c.text; }

class NewMailText : public ::testing::TestWithParam<TailCase> {};

TEST_P(NewMailText, TakesThePartAfterTheLastBraces) {
    EXPECT_EQ(core::getNewMailString(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bodies, NewMailText,
                         ::testing::Values(TailCase{"{t}{u}body", "body"},
                                           TailCase{"{t}mid{}end}tail", "end}tail"},
                                           TailCase{"plain &amp; text", "plain & text"},
                                           TailCase{"&amp;lt;b&amp;gt;", "<b>"},
                                           TailCase{"{unclosed body", "{unclosed body"}),
                         testkit::IndexedName());

}  // namespace
}  // namespace mailtest
