// The flash-sale rows and windows of the "getpanicbuyinglist" reply.
#include <gtest/gtest.h>

#include <memory>

#include "core/App.h"
#include "core/ManualClock.h"
#include "hub/DataTransWebPanicBuying.h"

namespace hub {
namespace {

// Feeds hand-built XML replies straight to the static parsers of DataTransWebPanicBuying and
// checks the times, rows and lists they return. SetUp puts a manual UTC+8 clock at 10:00:00 on 1
// May 2019, so each readable window in the tables lies before, around or after that instant. The
// helpers make expected times through that same clock and build the reply text. The tests go from
// a single time to a single row and then to the whole list, where state, window and earlier
// purchases decide what is shown.
class PanicBuyingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto manual = std::make_unique<core::ManualClock>(0, 8 * 3600);
        // The pointer has to be taken before the move, which empties the unique_ptr. The app owns
        // the clock from then on, so this pointer is good for as long as the app lives.
        clock = manual.get();
        app.add<core::Clock>(std::move(manual));
        clock->setLocalNow({2019, 5, 1, 10, 0, 0});
    }
    long long at(int hour, int minute, int second = 0) {
        return clock->fromLocal({2019, 5, 1, hour, minute, second});
    }
    long long now() { return clock->nowSeconds(); }
    // A reply holding the items, each the attributes of one <i/>.
    pugi::xml_node parse(const std::string& items, const std::string& result = "10000") {
        const std::string text = "<r><h Result=\"" + result + "\"/><l>" + items + "</l></r>";
        // The returned node is a handle into the fixture's document, and loading again discards
        // the old tree. A node from an earlier parse() must not be used after the next one.
        document.load_string(text.c_str());
        return document.document_element();
    }
    static std::string item(const std::string& sysId, const std::string& state,
                            const std::string& start, const std::string& end) {
        // The values go in unescaped, so they must not hold quotes or angle brackets.
        return "<i SysID=\"" + sysId + "\" State=\"" + state + "\" StartTime=\"" + start +
               "\" EndTime=\"" + end + "\" Stock=\"10\" Sold=\"3\" Price=\"6\"/>";
    }

    core::App app;
    core::ManualClock* clock = nullptr;
    pugi::xml_document document;
};

TEST_F(PanicBuyingTest, SaleTimesReadOneOrTwoDigitParts) {
    const long long moment = at(9, 5, 7);
    EXPECT_EQ(DataTransWebPanicBuying::readTime("2019-5-1 9:5:7"), moment);
    EXPECT_EQ(DataTransWebPanicBuying::readTime("2019-05-01 09:05:07"), moment);
    // Slashes are accepted as well, and missing seconds count as zero.
    EXPECT_EQ(DataTransWebPanicBuying::readTime("2019/05/01 09:05"), at(9, 5));
    // A part that is not a number, or a date with no day and time, gives no value instead of a
    // partly read moment.
    EXPECT_EQ(DataTransWebPanicBuying::readTime("2019-x-01 09:05:00"), std::nullopt);
    EXPECT_EQ(DataTransWebPanicBuying::readTime("2019-05"), std::nullopt);
}

TEST_F(PanicBuyingTest, ARowDescribesItsWindowAndStock) {
    struct Case {
        const char* name;
        std::string attributes;
        std::string window, seconds, remaining;
        int phase, percent;
    };
    // Seconds run to the start before the window and to the end inside it: 10:05:07 less 10:00:00
    // is 307, and 11:00:00 less 10:00:00 is 3600. The percentage is cut, not rounded: 2 left of 3
    // gives 66. A stock of zero gives 0 percent.
    const Case cases[] = {
        {"before",
         "StartTime=\"2019-5-1 10:5:7\" EndTime=\"2019-05-01 10:30:00\" Stock=\"10\" Sold=\"3\"",
         "10:05-10:30", "307", "7/10", 0, 70},
        {"inside",
         "StartTime=\"2019-05-01 09:00:00\" EndTime=\"2019-05-01 11:00:00\" Stock=\"3\" Sold=\"1\"",
         "09:00-11:00", "3600", "2/3", 1, 66},
        {"after",
         "StartTime=\"2019-05-01 08:00:00\" EndTime=\"2019-05-01 09:00:00\" Stock=\"0\" Sold=\"0\"",
         "08:00-09:00", "0", "0/0", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document doc;
        doc.load_string(("<i Price=\"6\" State=\"1\" SysID=\"5\" " + c.attributes + "/>").c_str());
        auto row = DataTransWebPanicBuying::row(doc.document_element(), now());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->window, c.window);
        EXPECT_EQ(row->seconds, c.seconds);
        EXPECT_EQ(row->phase, c.phase);
        EXPECT_EQ(row->remaining, c.remaining);
        EXPECT_EQ(row->percentLeft, c.percent);
        EXPECT_EQ(row->buttonText, "6元抢购");
        EXPECT_EQ(row->state, 1.0);
    }
}

TEST_F(PanicBuyingTest, TheListKeepsOpenOffersAndEveryStateTwo) {
    const std::string open = "2019-05-01 09:00:00", close = "2019-05-01 11:00:00";
    const std::string ended = "2019-05-01 09:30:00";
    struct Case {
        const char* name;
        std::string items;
        std::optional<bool> refreshOnly;
        std::vector<int64_t> bought;
        size_t listed;
        bool onSale;
    };
    // At 10:00 the open window is running and the ended one closed at 09:30. The sale flag needs a
    // state 1 item not yet bought and an explicit false for refreshOnly; an absent value acts like
    // true. The flag does not depend on the row: "ended on offer" lists nothing and still sets it.
    const Case cases[] = {
        {"on offer", item("1", "1", open, close), false, {}, 1, true},
        {"ended on offer", item("1", "1", "2019-05-01 08:00:00", ended), false, {}, 0, true},
        {"refresh only", item("1", "1", open, close), true, {}, 1, false},
        {"refresh absent", item("1", "1", open, close), std::nullopt, {}, 1, false},
        {"bought here", item("1", "1", open, close), false, {1}, 1, false},
        {"bought and ended", item("1", "1", "2019-05-01 08:00:00", ended), false, {1}, 0, false},
        {"state 2 ended", item("1", "2", "2019-05-01 08:00:00", ended), false, {}, 1, false},
        {"state 3", item("1", "3", open, close), false, {}, 0, false},
        {"unreadable window", item("1", "1", "soon", close), false, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto listing =
            DataTransWebPanicBuying::list(parse(c.items), c.refreshOnly, now(), c.bought);
        ASSERT_TRUE(listing);
        EXPECT_EQ(listing->rows.size(), c.listed);
        EXPECT_EQ(listing->onSale, c.onSale);
    }
    // A bought item keeps the server's state in its row.
    auto bought =
        DataTransWebPanicBuying::list(parse(item("1", "1", open, close)), false, now(), {1});
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->rows.at(0).state, 1.0);
}

TEST_F(PanicBuyingTest, AFailedOrForeignReplyListsNothing) {
    // A refused reply gives no listing, which differs from an accepted one whose rows were all
    // dropped, as in the "state 3" case.
    EXPECT_EQ(DataTransWebPanicBuying::list(parse("", "20000"), false, now(), {}), std::nullopt);
    EXPECT_EQ(DataTransWebPanicBuying::list(pugi::xml_node(), false, now(), {}), std::nullopt);
    auto rows = DataTransWebPanicBuying::list(
        parse(item("1", "1", "2019-05-01 09:00:00", "2019-05-01 11:00:00") +
              item("2", "0", "2019-05-01 10:30:00", "2019-05-01 11:00:00")),
        false, now(), {});
    ASSERT_TRUE(rows);
    // The second item starts at 10:30 and has state 0, yet it is listed: a window still to come
    // counts as open. Rows keep the order of the reply.
    ASSERT_EQ(rows->rows.size(), 2u);
    EXPECT_EQ(rows->rows[0].sysId, "1");
    EXPECT_EQ(rows->rows[1].sysId, "2");
}

}  // namespace
}  // namespace hub
