// The promoter centre frame, its my-reward tab and the rank tab, as the
// hall opens them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/UserInfo.h"
#include "engine/Sprite.h"
#include "engine/render/QrCode.h"
#include "hall/PlazaNeighbours.h"
#include "promoter/LayerTGMain.h"
#include "promoter/LayerTGMyReward.h"
#include "promoter/LayerTGRank.h"
#include "promoter/PromoterNeighbours.h"
#include "tests/promoter/PromoterScreenFixture.h"

namespace promotertest {
namespace {

using nlohmann::json;
using promoter::LayerTGMain;
using promoter::LayerTGRank;

// Node path of the my-reward tab, seen from the running scene. It begins with the name that
// openCentre() gives the frame, so the two must change together.
constexpr const char* kReward = "centre/frameBg/layerTGMyReward/LayerTGMyReward";

// begin() starts the environment and scripts a reply for each action, and openCentre() then opens
// the frame as the hall does. The counts given to settle() run from the start of the test, not
// from the previous call: settle(4) followed by settle(6) waits for two more requests.
class PromoterCentreTest : public PromoterScreenFixture {
  protected:
    void begin(const std::string& os = "android") {
        // The code is made from the same address that getplatformlist returns below as shareUrl.
        script().qrCode = engine::render::QrCode::encode("https://invite.example/p/1");
        start(os);
        answer("olvanelogin", {{"userId", "p-1"}, {"userPwd", "pw-hash"}});
        answer(
            "getspreaderinfo",
            {{"spreaderTypeId", 2}, {"spreaderTypeName", "高级推广员"}, {"getBalance", "35.20"}});
        answer("getconfig", {{"customServiceQQ", "800012345"}, {"minWithdraw", 1}});
        answer("getplatformlist",
               {{"platformList",
                 {{{"platformId", "3"}, {"shareUrl", "https://invite.example/p/1"}}}}});
        // The user list is empty by default. Tests that need records or a failure replace this
        // answer before the list is requested.
        answer("getuserplatformtguser", {{"platformTGUserList", json::array()}});
    }
    // The hall's promoter button, through its slot.
    std::shared_ptr<LayerTGMain> openCentre() {
        auto& open = hall::PlazaNeighbours::get().LayerTGMain;
        // An empty slot is recorded as a failure and gives null, so the caller's ASSERT_TRUE ends
        // the test instead of calling through the slot.
        if (!open) {
            ADD_FAILURE() << "the promoter centre slot is empty";
            return nullptr;
        }
        auto centre = std::dynamic_pointer_cast<LayerTGMain>(open(scene()));
        if (centre) centre->setName("centre");  // the hall adds it without a name; tests find it so
        return centre;
    }
    std::vector<std::string> actions() {
        std::vector<std::string> out;
        for (const auto& s : seen()) out.push_back(s.action);
        return out;
    }
};

TEST_F(PromoterCentreTest, OpeningLogsInShowsTheRecordAndDrawsTheCode) {
    ASSERT_NO_FATAL_FAILURE(begin());
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    // These reads come before settle(). The balance still has its starting text, while the
    // nickname and game id are already there and so do not depend on a reply.
    EXPECT_EQ(text(std::string(kReward) + "/frameBg/balanceBg/lblBalance"), "0.00");
    EXPECT_EQ(text(std::string(kReward) + "/frameBg/lblGameName"), kNick);
    EXPECT_EQ(text(std::string(kReward) + "/frameBg/lblGameId"), std::to_string(kGameId));
    ASSERT_TRUE(settle(4));
    // The configuration and the login go out together and may arrive in
    // either order; the record is asked for with the login's account.
    const std::vector<std::string> sent = actions();
    // The sorted copy checks which four actions went out without fixing their order. The unsorted
    // list is kept for position().
    std::vector<std::string> sorted = sent;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"getconfig", "getplatformlist", "getspreaderinfo",
                                                "olvanelogin"}));
    // Gives the index of an action's first request. An absent action yields sent.size(), which
    // could satisfy the comparison below, so it is the sorted check above that catches a missing
    // request.
    const auto position = [&sent](const char* action) {
        return std::find(sent.begin(), sent.end(), action) - sent.begin();
    };
    EXPECT_LT(position("olvanelogin"), position("getspreaderinfo"));
    for (const auto& s : seen()) EXPECT_TRUE(s.signOk) << s.action;
    EXPECT_EQ(text(std::string(kReward) + "/frameBg/balanceBg/lblBalance"), "35.20");
    EXPECT_EQ(text(std::string(kReward) + "/frameBg/spreaderBg/lblSpreaderName"), "高级推广员");
    auto icon = std::dynamic_pointer_cast<engine::Sprite>(
        at(std::string(kReward) + "/frameBg/spreaderBg/sprIcon"));
    ASSERT_TRUE(icon);
    // The digit in the frame name matches the spreaderTypeId of 2 that begin() answers.
    EXPECT_EQ(icon->getSpriteFrameName(), "tg_jibie2.png");
    auto code = at(std::string(kReward) + "/frameBg/qrCodeBg/QRCode");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->getPosition().x, 115);
    // The negative y scale turns the code upside down relative to its own drawing, at 0.7 of its
    // size.
    EXPECT_FLOAT_EQ(code->getScaleY(), -0.7f);
    EXPECT_TRUE(at(std::string(kReward) + "/frameBg/qrCodeBg/BrimoIcon"));
    // This test does not set spreader_rank, so the rank button stays hidden; the rank test sets it
    // to "1" and sees the button.
    EXPECT_FALSE(shown("centre/frameBg/btnRank"));
    advance(0.5);
    snap("promoter_centre_my_reward");

    // A second opening in the same visit sends only the promoter record.
    centre->removeFromParent();
    // Later counts build on this one. It is 4 here, so the second opening must end at exactly 5.
    const size_t before = requestCount();
    ASSERT_TRUE(openCentre());
    ASSERT_TRUE(settle(before + 1));
    EXPECT_EQ(actions().back(), "getspreaderinfo");
    EXPECT_EQ(requestCount(), before + 1);
    // The code is drawn again although getplatformlist was not sent a second time.
    EXPECT_TRUE(at(std::string(kReward) + "/frameBg/qrCodeBg/QRCode"));

    // After the hall is left, the next opening logs in again.
    at("centre")->removeFromParent();
    // The reset makes the manager forget the login. Without it this opening would send only the
    // promoter record, as the second one did.
    mgr().reset();
    ASSERT_TRUE(openCentre());
    // The second opening left the count at 5 and this waits for 8, so the third opening has to
    // send three requests.
    ASSERT_TRUE(settle(before + 4));
    EXPECT_EQ(seen("olvanelogin").size(), 2u);
}

TEST_F(PromoterCentreTest, AnotherScreensRecordRedrawsTheTabAndCloseRunsTheCallback) {
    ASSERT_NO_FATAL_FAILURE(begin());
    auto centre = openCentre();
    ASSERT_TRUE(settle(4));
    // This record carries no spreaderTypeName, yet the name label must still read as it did after
    // the first record. The balance must change from 35.20 to 1.05.
    answer("getspreaderinfo", {{"spreaderTypeId", 3}, {"getBalance", "1.05"}});
    // The request goes through the manager and not through the tab, so the tab has to pick up a
    // result it did not ask for.
    mgr().sendGetSpreaderInfoReq();
    ASSERT_TRUE(settle(5));
    EXPECT_EQ(text(std::string(kReward) + "/frameBg/balanceBg/lblBalance"), "1.05");
    EXPECT_EQ(text(std::string(kReward) + "/frameBg/spreaderBg/lblSpreaderName"), "高级推广员");
    int closed = 0;
    centre->setCallBack([&closed] { ++closed; });
    advance(0.5);
    std::weak_ptr<LayerTGMain> weak = centre;
    // The test must drop its own pointer before the tap, or weak could not expire. Once it does
    // expire, closing has taken the frame off the scene and nothing else still holds it.
    centre.reset();
    ASSERT_TRUE(tap("centre/frameBg/btnClose"));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(PromoterCentreTest, TabsAreBuiltOnceAndTheirRequestsGoOutOnce) {
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_TRUE(openCentre());
    ASSERT_TRUE(settle(4));
    advance(0.5);
    ASSERT_TRUE(tap("centre/frameBg/btnInviteReward"));
    // The opening accounts for four requests, and the invite tab adds two, one for each user list.
    ASSERT_TRUE(settle(6));
    ASSERT_TRUE(tap("centre/frameBg/btnWelfare"));
    // The contact is read straight after the tap, because the configuration already arrived when
    // the centre opened.
    EXPECT_EQ(text("centre/frameBg/layerWelfare/LayerTGWelfare/frameBg/lblKefu"), "800012345");
    EXPECT_FALSE(shown("centre/frameBg/layerTGGift"));
    snap("promoter_centre_welfare");
    ASSERT_TRUE(tap("centre/frameBg/btnInviteReward"));
    EXPECT_TRUE(shown("centre/frameBg/layerTGGift"));
    snap("promoter_centre_invite");
    // Coming back to the invite tab shows the node built earlier, so its two list requests are not
    // repeated and the total stays at 6.
    EXPECT_EQ(seen("getuserplatformtguser").size(), 2u);
    EXPECT_EQ(requestCount(), 6u);
    // A hidden rank tab cannot be selected.
    auto centre = std::dynamic_pointer_cast<LayerTGMain>(at("centre"));
    centre->selectTab("btnRank");
    // createNode holds the node built for a tab. Null at index 2 shows that selectTab() refused
    // the hidden tab instead of building it behind the frame.
    EXPECT_FALSE(centre->tabs()[2].createNode);
}

TEST_F(PromoterCentreTest, RankTabShowsWhenTheConfigurationSaysSo) {
    ASSERT_NO_FATAL_FAILURE(begin());
    // The setting is in place before the centre opens, and the button check below depends on it.
    core::UserInfo::getInstance().appConfig["spreader_rank"] = "1";
    // Counts and rowid values come partly as strings and partly as numbers, so the tab has to read
    // both forms.
    json records = json::array({{{"nickName", "甲"}, {"effUserCount", "450"}, {"rowid", 2}},
                                {{"nickName", "乙"}, {"effUserCount", 320}, {"rowid", "3"}},
                                {{"nickName", "丙"}, {"effUserCount", 70}, {"rowid", 4}}});
    answer("getuserplatformtguser", {{"platformTGUserList", records}});
    ASSERT_TRUE(openCentre());
    ASSERT_TRUE(settle(4));
    advance(0.5);
    EXPECT_TRUE(shown("centre/frameBg/btnRank"));
    ASSERT_TRUE(tap("centre/frameBg/btnRank"));
    ASSERT_TRUE(settle(5));
    auto s = seen("getuserplatformtguser");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].fields["listType"], "2");
    EXPECT_EQ(s[0].fields["begin"], "2019-01-30 00:00");
    // The page size is one more than the 100 rows of the board.
    EXPECT_EQ(s[0].fields["pageSize"], "101");
    const std::string mine = "centre/frameBg/layerTGRank/LayerTGRank/frameBg/nodeMyInfo";
    EXPECT_TRUE(shown(mine));
    // The player's line shows the first record: 甲 with rowid 2. Second place brings the prize 888元
    // and the medal frame tg_phb2.png, and the medal replaces the ranking number, which is hidden.
    EXPECT_EQ(text(mine + "/itemBg/lblNickName"), "甲");
    EXPECT_EQ(text(mine + "/itemBg/lblMoney"), "888元");
    EXPECT_FALSE(shown(mine + "/itemBg/lblRanking"));
    auto medal = std::dynamic_pointer_cast<engine::Sprite>(at(mine + "/itemBg/sprMedel"));
    EXPECT_EQ(medal->getSpriteFrameName(), "tg_phb2.png");
    snap("promoter_centre_rank");

    auto centre = std::dynamic_pointer_cast<LayerTGMain>(at("centre"));
    auto rank = std::dynamic_pointer_cast<LayerTGRank>(centre->tabs()[2].createNode);
    ASSERT_TRUE(rank);
    // The table has a row for each of the 100 places, however few records arrive; places without a
    // record are shown as vacant.
    EXPECT_EQ(rank->table()->numberOfRows(), 100u);
    // Kept for comparison after the scroll: jumping to the end must reuse these cells, so the
    // number made may not grow.
    const size_t made = rank->table()->cellsMade();
    EXPECT_LT(made, 20u) << "cells for rows out of sight";
    // Scrolled to the end, the reused rows show their new places.
    rank->table()->jumpToBottom();
    // One frame passes after the jump, before the bottom row is looked up.
    advance(1.0 / 60);
    // Row indexes start at zero, so index 99 is place 100. It has no record, but it still shows
    // the prize for that place.
    auto row = rank->table()->cellAtIndex(99);
    ASSERT_TRUE(row);
    EXPECT_EQ(promoter::PromoterUi::textOf(promoter::PromoterUi::find(row, "lblRanking")), "100");
    EXPECT_EQ(promoter::PromoterUi::textOf(promoter::PromoterUi::find(row, "lblNickName")),
              "虚位以待");
    EXPECT_EQ(promoter::PromoterUi::textOf(promoter::PromoterUi::find(row, "lblMoney")), "6元");
    EXPECT_EQ(rank->table()->cellsMade(), made);
}

TEST_F(PromoterCentreTest, FailedRankRequestShowsTheVacantBoardAndTheDefaultLine) {
    ASSERT_NO_FATAL_FAILURE(begin());
    answer("getuserplatformtguser", json::object(), "40001", "活动未开始");
    // The rank tab is opened by itself, without the centre, so its list request is the only one to
    // wait for.
    auto rank = open<LayerTGRank>("rank");
    ASSERT_TRUE(settle(1));
    // With no record to show, the player's line falls back to the player's own nickname, a place
    // given as beyond 100, a count of 0 and no prize.
    EXPECT_EQ(text("rank/frameBg/nodeMyInfo/itemBg/lblNickName"), kNick);
    EXPECT_EQ(text("rank/frameBg/nodeMyInfo/itemBg/lblRanking"), "第100+");
    EXPECT_EQ(text("rank/frameBg/nodeMyInfo/itemBg/lblCount"), "0");
    EXPECT_EQ(text("rank/frameBg/nodeMyInfo/itemBg/lblMoney"), "0元");
    ASSERT_EQ(rank->board().size(), 100u);
    EXPECT_EQ(rank->board()[0].nickName, "虚位以待");
    // Vacant places keep their prizes. Index 0 is place 1 and index 49 is place 50.
    EXPECT_EQ(rank->board()[0].prize, "1888元");
    EXPECT_EQ(rank->board()[49].prize, "18元");
}

TEST(LayerTGRankBoardTest, RecordsTakeTheFirstPlaceTheyReach) {
    using nlohmann::json;
    // Records are placed in the order given, and places they cannot reach stay vacant. 450 misses
    // the 500 of place 1 and takes place 2, 320 takes place 3, and "70", a numeric string, meets
    // the 68 of place 4. The next three fit nowhere, and 2 falls through to place 11, the first
    // that needs only 1.
    auto board = LayerTGRank::buildBoard(json::array({{{"nickName", "a"}, {"effUserCount", 450}},
                                                      {{"nickName", "b"}, {"effUserCount", 320}},
                                                      {{"nickName", "c"}, {"effUserCount", "70"}},
                                                      {{"nickName", "d"}, {"effUserCount", "many"}},
                                                      {{"nickName", "e"}},
                                                      {{"nickName", "f"}, {"effUserCount", 0}},
                                                      {{"nickName", "g"}, {"effUserCount", 2}}}));
    EXPECT_EQ(board[0].nickName, "虚位以待");
    EXPECT_EQ(board[1].nickName, "a");
    EXPECT_EQ(board[2].nickName, "b");
    EXPECT_EQ(board[3].nickName, "c");
    // Counts that are not numbers, and a count below every minimum, fit nowhere.
    EXPECT_EQ(board[4].nickName, "虚位以待");
    EXPECT_EQ(board[10].nickName, "g");
    EXPECT_EQ(board[10].effUserCount, 2);
    // These two counts test the limit of place 1 from both sides: 510 reaches the 500 it needs,
    // while 499 falls to place 2.
    EXPECT_EQ(LayerTGRank::buildBoard(json::array({{{"nickName", "x"}, {"effUserCount", 510}}}))[0]
                  .nickName,
              "x");
    EXPECT_EQ(LayerTGRank::buildBoard(json::array({{{"nickName", "y"}, {"effUserCount", 499}}}))[1]
                  .nickName,
              "y");
    json many = json::array();
    // All 120 records qualify for any place, so they fill the board in order. n99 takes place 100
    // and the last twenty are dropped.
    for (int i = 0; i < 120; ++i)
        many.push_back({{"nickName", "n" + std::to_string(i)}, {"effUserCount", 1000}});
    auto full = LayerTGRank::buildBoard(many);
    EXPECT_EQ(full.size(), 100u);
    EXPECT_EQ(full[99].nickName, "n99");
}

TEST(LayerTGRankBoardTest, PlacesFourToTenNeedSixtyEightValidUsers) {
    using nlohmann::json;
    struct Row {
        int place;
        long long minimum;
    };
    // The rows cover both ends of each shared band: places 4 and 10 need 68, places 11 and 100
    // need 1.
    for (const Row& row :
         {Row{1, 500}, Row{2, 400}, Row{3, 300}, Row{4, 68}, Row{10, 68}, Row{11, 1}, Row{100, 1}})
        EXPECT_EQ(LayerTGRank::minimumOf(row.place), row.minimum) << row.place;
    // 67 is one short of place 4: the first place it reaches is 11.
    auto board = LayerTGRank::buildBoard(json::array({{{"nickName", "a"}, {"effUserCount", 67}}}));
    EXPECT_EQ(board[3].nickName, "虚位以待");
    EXPECT_EQ(board[10].nickName, "a");
    // Eight records of 68: seven fill places 4 to 10, the eighth goes to 11.
    json eight = json::array();
    for (int i = 0; i < 8; ++i)
        eight.push_back({{"nickName", "r" + std::to_string(i)}, {"effUserCount", 68}});
    board = LayerTGRank::buildBoard(eight);
    // Places count from 1 but the board from 0, so place 4 is board[3] and holds r0, and place 10
    // is board[9] and holds r6.
    for (int place = 4; place <= 10; ++place)
        EXPECT_EQ(board[place - 1].nickName, "r" + std::to_string(place - 4)) << place;
    EXPECT_EQ(board[10].nickName, "r7");
    EXPECT_EQ(board[3].prize, "188元");
    EXPECT_EQ(board[9].prize, "188元");
}

TEST_F(PromoterCentreTest, OnWindowsWithdrawToastsAndShareOpensThePlaceholder) {
    ASSERT_NO_FATAL_FAILURE(begin("windows"));
    // On Windows the share button opens the node this slot returns. The node has no name here, so
    // the name btnShareLayer looked up below must be given by the code that opens it.
    promoter::PromoterNeighbours::get().mjhall_activity_pc = [] {
        auto placeholder = engine::Node::create();
        placeholder->setContentSize({1136, 640});
        return placeholder;
    };
    ASSERT_TRUE(openCentre());
    ASSERT_TRUE(settle(4));
    advance(0.5);
    ASSERT_TRUE(tap(std::string(kReward) + "/frameBg/btnWithdraw"));
    EXPECT_EQ(tips().toasts, std::vector<std::string>{"该平台暂不支持领取功能"});
    // The toast takes the place of the withdrawal screen, so no such layer may be on the scene.
    EXPECT_FALSE(at("btnWithdrawLayer"));
    ASSERT_TRUE(tap(std::string(kReward) + "/frameBg/btnShare"));
    EXPECT_EQ(namedOnScene("btnShareLayer"), 1u);
}

TEST_F(PromoterCentreTest, ButtonsOpenTheirScreensOnceUnderTheirNames) {
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_TRUE(openCentre());
    ASSERT_TRUE(settle(4));
    advance(0.5);
    ASSERT_TRUE(tap(std::string(kReward) + "/frameBg/btnShare"));
    // No answer says that WeChat is installed, so on Android the share button stops at this toast.
    EXPECT_EQ(tips().toasts, std::vector<std::string>{"您未安装微信,请安装微信后再分享"});
    const char* buttons[] = {"btnDetail", "btnWithdraw", "btnTeamReport"};
    for (const char* b : buttons) {
        auto button = at(std::string(kReward) + "/frameBg/" + b);
        ASSERT_TRUE(button) << b;
        // The screens cover the tab: press it the way the hall's code would, twice.
        auto centre = std::dynamic_pointer_cast<LayerTGMain>(at("centre"));
        auto reward =
            std::dynamic_pointer_cast<promoter::LayerTGMyReward>(centre->tabs()[0].createNode);
        ASSERT_TRUE(reward);
        reward->onPressButton(b);
        reward->onPressButton(b);
        // A screen is named after its button with "Layer" added, so btnDetail opens
        // btnDetailLayer. The second press must not add another node of that name.
        EXPECT_EQ(namedOnScene(std::string(b) + "Layer"), 1u) << b;
    }
}

}  // namespace
}  // namespace promotertest
