// The invite tab, its list of invited users and the paged promoter lists
// (invited users, profit records, withdrawal records) against the loopback
// promoter API.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Crypto.h"
#include "engine/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "promoter/LayerTGGift.h"
#include "promoter/LayerTGInviteUserDetail.h"
#include "promoter/LayerTGProfitDetail.h"
#include "promoter/LayerTGUserList.h"
#include "promoter/LayerTGWithdrawRecord.h"
#include "promoter/NodeTGUserItem.h"
#include "promoter/PromoterOpeners.h"
#include "tests/promoter/PromoterScreenFixture.h"

namespace promotertest {
namespace {

using nlohmann::json;

// n users "<prefix>1".., registered later the higher their number.
json users(int n, const std::string& prefix, int dayFrom = 1) {
    json list = json::array();
    for (int i = 1; i <= n; ++i) {
        char date[32];
        // The running number dayFrom + i is split into months of 28 days, so the day is valid in
        // any month. With dayFrom 1, user 1 gives 2 and thus 2021-01-03, and user 27 gives 28 and
        // thus 2021-02-01. The sum must stay below 336, or the month would pass 12.
        std::snprintf(date, sizeof date, "2021-%02d-%02d 10:00", 1 + (dayFrom + i) / 28,
                      1 + (dayFrom + i) % 28);
        // Heads are empty by default, so no picture is downloaded unless a test puts an address in
        // wechatHead.
        list.push_back(
            {{"nickName", prefix + std::to_string(i)}, {"registerDate", date}, {"wechatHead", ""}});
    }
    return list;
}

// The valid and the ordinary list use the same action and differ only in listType, so one scripted
// answer cannot serve both. This fixture installs its own handler, which picks the list by type
// and records the types and signatures it receives.
class PromoterListsTest : public PromoterScreenFixture {
  protected:
    void begin(const json& valid, const json& ordinary, const std::string& os = "android") {
        start(os);
        answerUsers(valid, ordinary);
    }
    // The API answers both user lists (list type 1 valid, 0 ordinary).
    void answerUsers(const json& valid, const json& ordinary) {
        valid_ = valid;
        ordinary_ = ordinary;
        server.setHandler(
            "/client/promoters/getuserplatformtguser", [this](const testkit::RecordedRequest& r) {
                // The body is JSON wrapped in base64, so the list type and the signature can be
                // read only after decoding.
                auto plain = engine::crypto::base64Decode(r.body);
                json f = plain ? json::parse(*plain, nullptr, false) : json();
                // The handler adds to listTypes_ under the same lock that listTypes() takes while
                // copying it.
                std::lock_guard<std::mutex> lock(listMutex_);
                listTypes_.push_back(f.value("listType", std::string()));
                // One wrong signature keeps the flag false for the rest of the test, whatever
                // later requests carry.
                listSigned_ = listSigned_ && f.value("sign", std::string()) == expectedSign(f);
                // Only type "1" gets the valid users; any other value is answered with the
                // ordinary list.
                const json& list = f.value("listType", "") == "1" ? valid_ : ordinary_;
                return testkit::HttpReply(200, replyBody({{"platformTGUserList", list}}),
                                          "application/json");
            });
    }
    std::vector<std::string> listTypes() {
        std::lock_guard<std::mutex> lock(listMutex_);
        return listTypes_;
    }
    // A cell's texts: "index name" or "-" when hidden.
    static std::string cellText(const engine::NodePtr& line, int c) {
        auto item = promoter::PromoterUi::find(line, "nodeUserItem" + std::to_string(c));
        // A missing cell and a hidden one both read as "-", so this text alone does not tell them
        // apart.
        if (!item || !item->isVisible()) return "-";
        return promoter::PromoterUi::textOf(promoter::PromoterUi::find(item, "itemBg/lblId")) +
               " " +
               promoter::PromoterUi::textOf(promoter::PromoterUi::find(item, "itemBg/lblName"));
    }
    json valid_, ordinary_;
    std::mutex listMutex_;
    std::vector<std::string> listTypes_;
    // It starts as true and so proves nothing until a request has arrived. Check it together with
    // listTypes().
    bool listSigned_ = true;
};

// ---- invite tab ----

TEST_F(PromoterListsTest, InviteTabShowsSixHeadsAndOpensOneDetailList) {
    // There are eight valid users but only six places for heads, so two of them appear only in the
    // detail list.
    ASSERT_NO_FATAL_FAILURE(begin(users(8, "有效"), users(2, "普通")));
    open<promoter::LayerTGGift>("gift");
    EXPECT_FALSE(shown("gift/frameBg/headsBg/imgFace1"));
    ASSERT_TRUE(settle(2));
    // The ordinary list is requested before the valid one.
    EXPECT_EQ(listTypes(), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(listSigned_);
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(shown("gift/frameBg/headsBg/imgFace" + std::to_string(i))) << i;
    EXPECT_FALSE(shown("gift/frameBg/headsBg/textNoUser"));
    snap("promoter_gift");

    // A placeholder opens the list; a second tap brings no second copy.
    ASSERT_TRUE(tap("gift/frameBg/headsBg/imgFace3"));
    advance(0.5);
    ASSERT_TRUE(tap("gift/frameBg/btnDetail"));
    EXPECT_EQ(namedOnScene("detailLayer"), 1u);
    snap("promoter_invite_detail");
    auto detail = std::dynamic_pointer_cast<promoter::LayerTGInviteUserDetail>(at("detailLayer"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->table()->numberOfRows(), 5u);  // 10 users, two to a line
    EXPECT_FALSE(shown("detailLayer/frameBg/ImgNoDataTip"));
    // The detail list uses the users the invite tab has already fetched, so opening it sends
    // nothing.
    EXPECT_EQ(requestCount(), 2u);
}

TEST_F(PromoterListsTest, InviteTabDrawsDownloadedHeadsOverTransparentPlaceholders) {
    // The loopback server hands out a picture from the game's own resources, so the head takes the
    // normal download path.
    server.serveFile("/head.png", std::string(HALL_RES_DIR) + "/commonModule/comm_tips.png",
                     "image/png");
    json valid = users(2, "有效");
    // Only the first user gets a head address. The second keeps the empty one, to compare the two
    // cases side by side.
    valid[0]["wechatHead"] = server.url("/head.png");
    ASSERT_NO_FATAL_FAILURE(begin(valid, json::array()));
    open<promoter::LayerTGGift>("gift");
    ASSERT_TRUE(settle(2));
    // The first placeholder is made transparent, not invisible, so it can still take the tap
    // checked at the end. The second has no picture over it and stays opaque.
    EXPECT_EQ(at("gift/frameBg/headsBg/imgFace1")->getOpacity(), 0);
    EXPECT_EQ(at("gift/frameBg/headsBg/imgFace2")->getOpacity(), 255);
    // The holder is there before the picture is; its child FaceImg appears only when the download
    // has been drawn, hence the wait below.
    auto holder = at("gift/frameBg/headsBg/head1");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->getPosition().x, 13);
    ASSERT_TRUE(runUntil([&] { return holder->getChildByName("FaceImg") != nullptr; }))
        << "the downloaded head was not drawn";
    // A user without a head address gets no holder.
    EXPECT_FALSE(at("gift/frameBg/headsBg/head2"));
    // The transparent placeholder still opens the list.
    ASSERT_TRUE(tap("gift/frameBg/headsBg/imgFace1"));
    EXPECT_EQ(namedOnScene("detailLayer"), 1u);
}

TEST_F(PromoterListsTest, AHeadThatArrivesAfterTheTabIsGoneIsDropped) {
    server.serveFile("/head.png", std::string(HALL_RES_DIR) + "/commonModule/comm_tips.png",
                     "image/png");
    json valid = users(1, "有效");
    valid[0]["wechatHead"] = server.url("/head.png");
    ASSERT_NO_FATAL_FAILURE(begin(valid, json::array()));
    // Only a weak pointer is kept, so removing the tab from the scene must destroy it. A download
    // that held on to the tab would make the expired() check fail.
    std::weak_ptr<promoter::LayerTGGift> gift = open<promoter::LayerTGGift>("gift");
    ASSERT_TRUE(settle(2));
    // Makes sure a head was really being handled; otherwise the test could pass without anything
    // arriving late.
    ASSERT_TRUE(at("gift/frameBg/headsBg/head1"));
    gift.lock()->removeFromParent();
    EXPECT_TRUE(gift.expired());
    // Gives the download time to finish after the tab is gone. Its result must be dropped without
    // an error message.
    advance(0.5);
    EXPECT_TRUE(errorMessages().empty());
}

TEST_F(PromoterListsTest, InviteTabWithoutValidUsersKeepsItsLayout) {
    ASSERT_NO_FATAL_FAILURE(begin(json::array(), users(3, "普通")));
    open<promoter::LayerTGGift>("gift");
    ASSERT_TRUE(settle(2));
    // The three ordinary users do not count here: the heads come from the valid list alone.
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(shown("gift/frameBg/headsBg/imgFace" + std::to_string(i)));
    EXPECT_TRUE(shown("gift/frameBg/headsBg/textNoUser"));
}

TEST_F(PromoterListsTest, InviteButtonNeedsWeChatAndOpensOneShareScreen) {
    ASSERT_NO_FATAL_FAILURE(begin(json::array(), json::array()));
    open<promoter::LayerTGGift>("gift");
    ASSERT_TRUE(settle(2));
    ASSERT_TRUE(tap("gift/frameBg/btnInvite"));
    EXPECT_EQ(tips().toasts, std::vector<std::string>{promoter::LayerTGGift::kNoWeChat});
    EXPECT_FALSE(at("shareLayer"));
    // WeChat is there now: the host's answer to the same call.
    auto calls = host().bridgeCalls();
    for (const auto& call : calls)
        if (call.method == "isWXAppInstalled")
            script().androidAnswers[{call.target, call.method}] = true;
    ASSERT_TRUE(tap("gift/frameBg/btnInvite"));
    EXPECT_EQ(namedOnScene("shareLayer"), 1u);
    // The share screen covers the tab; another opening finds the open one.
    promoter::PromoterOpeners::openShare("shareLayer", promoter::LayerTGGift::kNoWeChat, true);
    EXPECT_EQ(namedOnScene("shareLayer"), 1u);
    // The share screen has to go first, because it covers the apply button tapped next.
    at("shareLayer")->removeFromParent();
    ASSERT_TRUE(tap("gift/frameBg/btnApply"));
    EXPECT_EQ(namedOnScene("updateDetailLayer"), 1u);
}

TEST_F(PromoterListsTest, DetailListMergesFortyOfEachWithTheirMarks) {
    // Starting the ordinary users at 100 makes them all register later than the valid ones: V45
    // falls on 2021-02-18, O1 on 2021-04-18 and O10 on 2021-04-27.
    ASSERT_NO_FATAL_FAILURE(begin(users(45, "V", 0), users(10, "O", 100)));
    bool done = false;
    // The manager fetches both lists before the screen opens, so the screen can be read at once.
    // The callback writes to a local variable, and the wait below keeps that alive until it has
    // run.
    mgr().sendGetAllSpreaderUserList([&](bool, const json&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    auto detail = open<promoter::LayerTGInviteUserDetail>("detailLayer");
    // Of the 45 valid users only 40 are taken. With the 10 ordinary ones that makes 50, at two to
    // a line.
    EXPECT_EQ(detail->table()->numberOfRows(), 25u);  // 50 users
    // The ordinary users registered last come first.
    auto first = detail->table()->cellAtIndex(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(cellText(first->getChildByTag(promoter::NodeTGUserItem::kLineTag), 1), "1 O10");
    auto flag = std::dynamic_pointer_cast<engine::Sprite>(
        promoter::PromoterUi::find(first, "nodeUserItem1/itemBg/sprFlag"));
    ASSERT_TRUE(flag);
    // This is the mark of an ordinary user, which sets it apart from the valid ones in the merged
    // list.
    EXPECT_EQ(flag->getSpriteFrameName(), "tg_wjh.png");
}

TEST(NodeTGUserItemTest, PlaceFontSizeFollowsItsDigits) {
    // The argument is the number of digits, not the place itself, so place 23 asks for
    // idFontSize(2). Four digits have no size, and the result is then empty.
    EXPECT_EQ(promoter::NodeTGUserItem::idFontSize(1), 40.f);
    EXPECT_EQ(promoter::NodeTGUserItem::idFontSize(2), 30.f);
    EXPECT_EQ(promoter::NodeTGUserItem::idFontSize(3), 22.f);
    EXPECT_FALSE(promoter::NodeTGUserItem::idFontSize(4));
}

// ---- paged user list ----

TEST_F(PromoterListsTest, UserListPagesTwentyUsersAndSwitchesTabs) {
    // At twenty users a page, 41 users make two full pages of ten lines and a third page with a
    // single user.
    ASSERT_NO_FATAL_FAILURE(begin(users(41, "V"), json::array()));
    auto list = open<promoter::LayerTGUserList>("btnTGUsersLayer");
    // Before the reply the empty list already counts as one page.
    EXPECT_EQ(text("btnTGUsersLayer/frameBg/bottomBg/lblPage"), "1/1");
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(text("btnTGUsersLayer/frameBg/bottomBg/lblPage"), "1/3");
    EXPECT_EQ(list->table()->numberOfRows(), 10u);
    snap("promoter_user_list");

    ASSERT_TRUE(tap("btnTGUsersLayer/frameBg/bottomBg/btnNextPage"));
    EXPECT_EQ(text("btnTGUsersLayer/frameBg/bottomBg/lblPage"), "2/3");
    // User 23 is on page 2, line 1, left cell, with its place; user 24 beside it.
    auto line = list->table()->cellAtIndex(1);
    ASSERT_TRUE(line);
    auto node = line->getChildByTag(promoter::NodeTGUserItem::kLineTag);
    EXPECT_EQ(cellText(node, 1), "23 V23");
    EXPECT_EQ(cellText(node, 2), "24 V24");
    EXPECT_FALSE(shown("btnTGUsersLayer/frameBg/listView/nodeUserItem1/itemBg/sprFlag"));

    ASSERT_TRUE(tap("btnTGUsersLayer/frameBg/bottomBg/btnLastPage"));
    EXPECT_EQ(text("btnTGUsersLayer/frameBg/bottomBg/lblPage"), "3/3");
    EXPECT_EQ(list->table()->numberOfRows(), 1u);
    auto last = list->table()->cellAtIndex(0)->getChildByTag(promoter::NodeTGUserItem::kLineTag);
    EXPECT_EQ(cellText(last, 1), "41 V41");
    // The last user is alone on the line, so the right cell must be hidden and not keep a user
    // from an earlier page.
    EXPECT_EQ(cellText(last, 2), "-");
    EXPECT_TRUE(tips().toasts.empty());

    ASSERT_TRUE(tap("btnTGUsersLayer/frameBg/btnTab2"));
    // An empty list still reads as page 1 of 1. The four page buttons stop taking touches, as
    // there is nowhere to go.
    EXPECT_EQ(text("btnTGUsersLayer/frameBg/bottomBg/lblPage"), "1/1");
    EXPECT_TRUE(shown("btnTGUsersLayer/frameBg/ImgNoDataTip"));
    EXPECT_EQ(text("btnTGUsersLayer/frameBg/ImgNoDataTip/textTip"),
              promoter::LayerTGUserList::kNoOrdinaryUsers);
    for (const char* b : {"btnFirstPage", "btnProPage", "btnNextPage", "btnLastPage"})
        EXPECT_FALSE(std::dynamic_pointer_cast<engine::ui::Widget>(
                         at(std::string("btnTGUsersLayer/frameBg/bottomBg/") + b))
                         ->isTouchEnabled())
            << b;
    // The first tab was left on page 3 and comes back on page 1. Neither switch sends a request,
    // since both lists arrived at the start.
    ASSERT_TRUE(tap("btnTGUsersLayer/frameBg/btnTab1"));
    EXPECT_EQ(text("btnTGUsersLayer/frameBg/bottomBg/lblPage"), "1/3");
    EXPECT_EQ(requestCount(), 2u);
}

TEST_F(PromoterListsTest, UserListClosesWhenItsRequestFails) {
    start("android");
    answer("getuserplatformtguser", json::object(), "40001", "登录失效");
    auto list = open<promoter::LayerTGUserList>("btnTGUsersLayer");
    std::weak_ptr<promoter::LayerTGUserList> weak = list;
    // The test gives up its own pointer, so weak expires as soon as the failed request closes the
    // screen.
    list.reset();
    ASSERT_TRUE(settle(1));
    EXPECT_TRUE(weak.expired());
    // The text of the failed reply is shown as a tip, which outlives the screen that made the
    // request.
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"登录失效"});
}

// ---- profit and withdrawal records ----

json records(int n, const char* dateField) {
    json list = json::array();
    for (int i = 1; i <= n; ++i) {
        char date[32];
        // The remainder keeps the day between 1 and 28 for any count: record 27 falls on day 28
        // and record 28 on day 1.
        std::snprintf(date, sizeof date, "2021-03-%02d 08:30:00", 1 + i % 28);
        // The profit and withdrawal lists name their date field differently, so the caller passes
        // it in. The other fields are filled for both.
        list.push_back({{dateField, date},
                        {"amount", std::to_string(i) + ".00"},
                        {"nickName", "八个汉字的昵称呀"},
                        {"gameId", 1000 + i},
                        {"returnMes", "成功"}});
    }
    return list;
}

TEST_F(PromoterListsTest, ProfitListShowsSevenRowsAPageUpToTwentyPages) {
    start("android");
    ASSERT_TRUE(loggedIn({{"spreaderTypeId", 1}, {"effUserCount", 12}, {"allGet", "88.80"}}));
    // The two profit types get lists of different length, 100 records for type 1 and 60 for the
    // other.
    server.setHandler(
        "/client/promoters/gettguserpayrecord", [](const testkit::RecordedRequest& r) {
            auto plain = engine::crypto::base64Decode(r.body);
            json f = plain ? json::parse(*plain, nullptr, false) : json();
            return testkit::HttpReply(
                200,
                replyBody({{"items", records(f.value("profitType", 0) == 1 ? 100 : 60, "date")}}),
                "application/json");
        });
    // Logging in has already used requests, so the two list requests are counted from here.
    const size_t before = requestCount();
    open<promoter::LayerTGProfitDetail>("btnProfitDetailLayer");
    // The totals come from the promoter record of the login and are therefore there before the
    // lists arrive.
    EXPECT_EQ(text("btnProfitDetailLayer/frameBg/lblTotalCount"), "12");
    EXPECT_EQ(text("btnProfitDetailLayer/frameBg/lblTotalProfit"), "88.80");
    ASSERT_TRUE(settle(before + 2));
    // The 100 and 60 records together make 160, which at seven a page is 23 pages. The label is
    // held at the limit of 20.
    EXPECT_EQ(text("btnProfitDetailLayer/frameBg/bottomBg/lblPage"), "1/20");
    EXPECT_FALSE(shown("btnProfitDetailLayer/frameBg/panel/ImgNoDataTip"));
    // The nickname has eight characters; the label keeps the first seven and ends in three dots.
    EXPECT_EQ(text("btnProfitDetailLayer/frameBg/panel/listView/lblNickName"), "八个汉字的昵称...");
    // Ten characters are the date alone, such as 2021-03-02, without the time of day.
    EXPECT_EQ(text("btnProfitDetailLayer/frameBg/panel/listView/lblTime").size(), 10u);
    snap("promoter_profit_detail");

    // Eighteen taps lead from page 1 to page 19 without a toast. Only arriving on page 20 brings
    // the notice about the limit.
    for (int page = 2; page <= 19; ++page)
        ASSERT_TRUE(tap("btnProfitDetailLayer/frameBg/bottomBg/btnNextPage"));
    EXPECT_EQ(text("btnProfitDetailLayer/frameBg/bottomBg/lblPage"), "19/20");
    EXPECT_TRUE(tips().toasts.empty());
    ASSERT_TRUE(tap("btnProfitDetailLayer/frameBg/bottomBg/btnNextPage"));
    EXPECT_EQ(tips().toasts, std::vector<std::string>{"本数据最多显示20页"});
    ASSERT_TRUE(tap("btnProfitDetailLayer/frameBg/bottomBg/btnFirstPage"));
    // The second tap is made when page 1 is already showing and must change nothing.
    ASSERT_TRUE(tap("btnProfitDetailLayer/frameBg/bottomBg/btnFirstPage"));
    EXPECT_EQ(text("btnProfitDetailLayer/frameBg/bottomBg/lblPage"), "1/20");
    ASSERT_TRUE(tap("btnProfitDetailLayer/frameBg/bottomBg/btnLastPage"));
    // Jumping straight to the last page brings the notice again, so there are now two.
    EXPECT_EQ(tips().toasts.size(), 2u);
}

// One case of the paging test: the number of records sent, the page label expected on opening, and
// the rows visible after going to the last page.
struct PageCase {
    const char* name;
    int records;
    const char* label;
    int rowsOnLastPage;
};

// Cases print by their names.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// Adds a PageCase parameter to the list fixture, so TEST_P below runs once for each entry of
// kPages.
class WithdrawRecordPagesTest : public PromoterListsTest,
                                public ::testing::WithParamInterface<PageCase> {};

TEST_P(WithdrawRecordPagesTest, PagesTenRecords) {
    const PageCase& c = GetParam();
    start("android");
    answer("getwithdrawrecord", {{"items", records(c.records, "addTimes")}});
    auto screen = open<promoter::LayerTGWithdrawRecord>("btnWithdrawRecordLayer");
    ASSERT_TRUE(settle(1));
    // One request asks for 200 records, which is exactly twenty pages of ten. Paging then works on
    // what has been fetched.
    EXPECT_EQ(seen("getwithdrawrecord")[0].fields["pageSize"], 200);
    EXPECT_TRUE(seen("getwithdrawrecord")[0].signOk);
    EXPECT_EQ(text("btnWithdrawRecordLayer/frameBg/bottomBg/lblPage"), c.label);
    EXPECT_EQ(shown("btnWithdrawRecordLayer/frameBg/panel/ImgNoDataTip"), c.records == 0);
    // The tap is made in every case, but it may fail when there are ten records or fewer, since a
    // single page leaves nothing to turn to.
    ASSERT_TRUE(tap("btnWithdrawRecordLayer/frameBg/bottomBg/btnLastPage") || c.records <= 10);
    size_t visible = 0;
    auto list = promoter::PromoterUi::find(screen, "panel/listView");
    // Unused rows stay in the list and are only hidden, so the test counts the visible ones and
    // not the items.
    for (const auto& row : std::dynamic_pointer_cast<engine::ui::ListView>(list)->getItems())
        visible += row->isVisible();
    EXPECT_EQ(visible, static_cast<size_t>(c.rowsOnLastPage));
    if (c.records > 0) {
        EXPECT_EQ(text("btnWithdrawRecordLayer/frameBg/panel/listView/lblState"), "成功");
    }
}

// The counts sit around the limits. Ten records fill one page and eleven start a second with one
// row. 215 records would need 22 pages but stop at 20, whose last page is full.
const PageCase kPages[] = {
    {"Empty", 0, "1/1", 0},
    {"ExactlyOnePage", 10, "1/1", 10},
    {"OneMore", 11, "1/2", 1},
    {"BeyondTwentyPages", 215, "1/20", 10},
};

// The case name becomes part of the test name, so it must be unique and made of characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Records, WithdrawRecordPagesTest, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromoterListsTest, WithdrawRecordsAreCachedAndPlacesCountFromOne) {
    start("android");
    answer("getwithdrawrecord", {{"items", records(12, "addTimes")}});
    open<promoter::LayerTGWithdrawRecord>("btnWithdrawRecordLayer");
    ASSERT_TRUE(settle(1));
    ASSERT_TRUE(tap("btnWithdrawRecordLayer/frameBg/bottomBg/btnNextPage"));
    // The first row of page 2 shows 11: places run on across pages and do not start again on each
    // one.
    EXPECT_EQ(text("btnWithdrawRecordLayer/frameBg/panel/listView/lblId"), "11");
    snap("promoter_withdraw_records");
    at("btnWithdrawRecordLayer")->removeFromParent();
    open<promoter::LayerTGWithdrawRecord>("btnWithdrawRecordLayer");
    // The reopened screen shows both pages without a settle(), and the count below confirms that
    // the records were not requested again.
    EXPECT_EQ(text("btnWithdrawRecordLayer/frameBg/bottomBg/lblPage"), "1/2");
    EXPECT_EQ(requestCount(), 1u);
}

}  // namespace
}  // namespace promotertest
