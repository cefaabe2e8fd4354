// The noble dialog: the shown level and the progress towards the next one
// over a table of replies (a next-level sum of 0 included), the gift boxes
// by tickets, the claim through the hall controller, and the benefit pages
// drawn from the server's markup.
#include <gtest/gtest.h>

#include <limits>

#include "client.pb.h"
#include "common/RewardsUi.h"
#include "core/GameCmdDefine.h"
#include "core/RichTextEx.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "rewards/mjhall_nobleLayer.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace C = core::cmd::CMDID_Client;

// The gold is 1000 plus the level's sum, so each level shows its own amount, for example 1300 for
// level 3. That lets a test tell from the text which level's gift is on display.
bs::client::NobleRewardCfg level(int64_t next, int received, int ticket = 2, int prop = 52) {
    bs::client::NobleRewardCfg cfg;
    cfg.set_nextlevelpaysum(next);
    cfg.set_propid(prop);
    cfg.set_propcount(7);
    cfg.set_gold(1000 + next);
    cfg.set_ticket(ticket);
    cfg.set_is_received(received);
    return cfg;
}

// Levels 0..7: level k needs k * 100 yuan; the ones the player reached are claimable.
bs::client::GetNobleRewardRsp reply(int nobleLevel, int64_t paid, int maxLevel = 7) {
    bs::client::GetNobleRewardRsp rsp;
    rsp.set_noble_level(nobleLevel);
    rsp.set_max_cfglevel(maxLevel);
    rsp.set_pay_sum(paid);
    // The difference is held at 0 once the next sum is passed: level 7 with 900 paid gives 800 -
    // 900 = -100, sent as 0. Level 2 with 150 paid gives 150.
    rsp.set_recharge_diff(std::max<int64_t>(0, (nobleLevel + 1) * 100 - paid));
    // Entries are added from level 0 upwards, so the index of an entry is its level; tests rely on
    // this when they change a single entry. Level 3 alone has no tickets, which makes it the level
    // with two gift boxes.
    for (int k = 0; k <= maxLevel; ++k)
        *rsp.add_rewardcfg() = level(k * 100, k <= nobleLevel ? 0 : 2, k == 3 ? 0 : 2);
    return rsp;
}

class NobleLayerTest : public RewardsFixture {
  protected:
    // Calls the hall's button handler directly with a bare node that carries the button's name,
    // then allows half a second for the dialog to come up. Returns null if the hall is not the
    // landscape screen or no dialog was added.
    std::shared_ptr<mjhall_nobleLayer> pressVip() {
        auto* screen = dynamic_cast<hall::mjhall_landScape*>(hall().get());
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        auto button = engine::Node::create();
        button->setName("btn_vip");
        screen->ontouch_event(button);
        advance(0.5);
        return noble();
    }
    // Looks the dialog up by its name under the hall on each call, so it shows whether the dialog
    // is still attached.
    std::shared_ptr<mjhall_nobleLayer> noble() {
        return std::dynamic_pointer_cast<mjhall_nobleLayer>(
            hall()->getChildByName("mjhall_nobleLayer"));
    }
    // Delivers the reply and lets a short time pass, so the checks that follow see the redrawn
    // page.
    void deliverReply(const bs::client::GetNobleRewardRsp& rsp) {
        deliver(Kind::Client, C::IDGetNobleRewardRsp, rsp);
        advance(0.1);
    }
    std::string text(const std::shared_ptr<mjhall_nobleLayer>& layer, const std::string& path) {
        return common::RewardsUi::textOf(common::RewardsUi::find(layer->Image_bg, path));
    }
    // A node that does not exist counts as not shown. An expectation of false therefore passes for
    // a missing path too.
    bool shown(const std::shared_ptr<mjhall_nobleLayer>& layer, const std::string& path) {
        auto node = common::RewardsUi::find(layer->Image_bg, path);
        return node && node->isVisible();
    }
    float bar(const std::shared_ptr<mjhall_nobleLayer>& layer) {
        return common::RewardsUi::find<engine::ui::LoadingBar>(layer->Image_bg,
                                                               "Image_czjindubg/LoadingBar_1")
            ->getPercent();
    }
};

TEST_F(NobleLayerTest, TheVipButtonAsksForTheLevelsAndShowsTheSameDialogEachTime) {
    bootToHall();
    auto layer = pressVip();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(sentOf(Kind::Client, C::IDGetNobleRewardReq).size(), 1u);
    deliverReply(reply(0, 0));
    tapNode(common::RewardsUi::find(layer->Image_bg, "Button_close"));
    advance(0.5);
    EXPECT_FALSE(layer->isVisible());
    // Closing hides the dialog and leaves it under the hall, so the next press returns the same
    // object. The levels are still asked for anew, which brings the number of requests to 2.
    EXPECT_EQ(pressVip(), layer);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(sentOf(Kind::Client, C::IDGetNobleRewardReq).size(), 2u);
    deliverReply(reply(0, 0));
    snap("rewards_noble_level_zero");
}

// One reply and what the dialog must show for it. The page is counted from 0 while levels count
// from 1, so level 2 stands on page 1. top says whether the mark for the highest level replaces
// the two texts about the amount still needed.
struct ProgressCase {
    const char* name;
    bs::client::GetNobleRewardRsp rsp;
    long page;
    std::string levelLabel, perLabel, nextLabel;
    float percent;
    bool top;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name << " page " << c.page; }

// The player is at level 1 and the next level's sum is 0, so a plain paid / next would divide by
// zero. The bar has to come out full while the label still prints 50/0.
bs::client::GetNobleRewardRsp zeroNextSum() {
    auto rsp = reply(1, 50);
    rsp.mutable_rewardcfg(2)->set_nextlevelpaysum(0);
    return rsp;
}

class NobleProgressTable : public NobleLayerTest,
                           public ::testing::WithParamInterface<ProgressCase> {};

// Each case goes through the real path, from the button press to the delivered reply, before page,
// labels, bar and top mark are compared together.
TEST_P(NobleProgressTable, TheShownLevelAndTheProgressFollowTheReply) {
    const ProgressCase& c = GetParam();
    bootToHall();
    auto layer = pressVip();
    ASSERT_NE(layer, nullptr);
    deliverReply(c.rsp);
    EXPECT_EQ(layer->pageView()->getCurrentPageIndex(), c.page);
    EXPECT_EQ(text(layer, "Image_vipicon/AtlasLabel_1_0"), c.levelLabel);
    EXPECT_EQ(text(layer, "Image_czjindubg/label_per"), c.perLabel);
    EXPECT_EQ(text(layer, "Image_5/AtlasLabel_1"), c.nextLabel);
    EXPECT_FLOAT_EQ(bar(layer), c.percent);
    EXPECT_EQ(shown(layer, "Image_1"), c.top);
    EXPECT_EQ(shown(layer, "Text_yuan"), !c.top);
    EXPECT_EQ(shown(layer, "Text_sjd"), !c.top);
}

// Level 2 with 150 paid looks at level 3's sum: 150/300, so 50 percent. Level 0 has no page of its
// own and shows page 0. At level 7 there is nothing higher, so 900 is set against level 7's own
// 700, the bar stops at 100 and the next level stays 7.
INSTANTIATE_TEST_SUITE_P(
    Replies, NobleProgressTable,
    ::testing::Values(
        ProgressCase{"NoLevelSeesLevelOne", reply(0, 30), 0, "0", "30/100", "1", 30, false},
        ProgressCase{"LevelTwoTowardsThree", reply(2, 150), 1, "2", "150/300", "3", 50, false},
        ProgressCase{"TopLevelShowsTheMark", reply(7, 900), 6, "7", "900/700", "7", 100, true},
        ProgressCase{"ZeroNextLevelSumIsFull", zeroNextSum(), 0, "1", "50/0", "2", 100, false}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) {
        return std::string(info.param.name);
    });

// A level at the end of its range has no level above it: the next level
// shown is the top one, not one past the range.
TEST_F(NobleLayerTest, ALevelAtTheEndOfItsRangeShowsTheTopLevelNext) {
    bootToHall();
    auto layer = pressVip();
    ASSERT_NE(layer, nullptr);
    auto rsp = reply(7, 900);
    // The level is set after the reply is built because reply() itself adds 1 to the level it is
    // given, which would overflow an int at this value.
    rsp.set_noble_level(std::numeric_limits<std::int32_t>::max());
    deliverReply(rsp);
    EXPECT_EQ(text(layer, "Image_5/AtlasLabel_1"), "7");
    EXPECT_EQ(text(layer, "Image_czjindubg/label_per"), "900/700");
}

TEST_F(NobleLayerTest, ALevelWithoutTicketsShowsTwoBoxesAndTurningBackRestoresThree) {
    bootToHall();
    auto layer = pressVip();
    ASSERT_NE(layer, nullptr);
    deliverReply(reply(3, 350));
    EXPECT_FALSE(shown(layer, "Image_jpbg3"));
    // Without tickets the third box is hidden and the other two move to 260 and 383. With three
    // boxes the first one stands at 199, as the check after turning back shows.
    EXPECT_FLOAT_EQ(common::RewardsUi::find(layer->Image_bg, "Image_jpbg1")->getPositionX(), 260);
    EXPECT_FLOAT_EQ(common::RewardsUi::find(layer->Image_bg, "Image_jpbg2")->getPositionX(), 383);
    EXPECT_EQ(text(layer, "Image_jpbg1/Text_3"), "1300");
    // The prop's count of 7 is shown as a number of days.
    EXPECT_EQ(text(layer, "Image_jpbg2/Text_5"), "7天");
    snap("rewards_noble_two_boxes");
    tapNode(common::RewardsUi::find(layer->Image_bg, "btn_left"));
    advance(1);
    // One turn to the left goes from level 3 on page 2 to level 2 on page 1. That level has 2
    // tickets, so the third box has to return and the first one has to go back to its place.
    EXPECT_EQ(layer->pageView()->getCurrentPageIndex(), 1);
    EXPECT_TRUE(shown(layer, "Image_jpbg3"));
    EXPECT_FLOAT_EQ(common::RewardsUi::find(layer->Image_bg, "Image_jpbg1")->getPositionX(), 199);
    EXPECT_EQ(text(layer, "Image_jpbg3/Text_5_0"), "2");
    snap("rewards_noble_three_boxes");
}

TEST_F(NobleLayerTest, AConfirmedClaimMarksThePageAndTheRefreshReturnsToThePlayersLevel) {
    bootToHall();
    auto layer = pressVip();
    ASSERT_NE(layer, nullptr);
    deliverReply(reply(4, 450));
    tapNode(common::RewardsUi::find(layer->Image_bg, "btn_left"));
    advance(1);
    // The player's level 4 is page 3, so one turn to the left gives page 2, which is level 3. The
    // claim is made for a level other than the player's own, to show that the page decides what is
    // asked for.
    ASSERT_EQ(layer->pageView()->getCurrentPageIndex(), 2);
    // Drops the request sent by opening the dialog, so the counts below start from the claim.
    clearSends();
    auto claim = common::RewardsUi::widget(layer->Image_bg, "Image_btlingqu");
    ASSERT_TRUE(claim->isTouchEnabled());
    // Two taps with no time between them must send one request, since the first is still waiting
    // for its answer.
    tapNode(claim);
    tapNode(claim);
    const auto sent = sentMessages<bs::client::GiftReceiveReq>(Kind::Client, C::IDGiftReceiveReq);
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the level, not the page index: page 2 asks for level 3.
    EXPECT_EQ(sent[0].want_noblelevel(), 3);

    bs::client::GiftReceiveRsp ok;
    ok.set_result(0);
    ok.set_result_info("领取成功");
    ok.set_want_noblelevel(3);
    deliver(Kind::Client, C::IDGiftReceiveRsp, ok);
    advance(0.1);
    EXPECT_FALSE(claim->isTouchEnabled());
    EXPECT_EQ(common::RewardsUi::textOf(common::RewardsUi::find(claim, "Text_lingqu")), "已领取");
    // The confirmed claim makes the dialog ask for the levels again. The page is already marked as
    // claimed before that reply comes.
    EXPECT_EQ(sentOf(Kind::Client, C::IDGetNobleRewardReq).size(), 1u);
    snap("rewards_noble_claimed");
    deliverReply(reply(4, 450));
    // The refreshed reply names level 4, so the dialog leaves the claimed page 2 and goes back to
    // page 3.
    EXPECT_EQ(layer->pageView()->getCurrentPageIndex(), 3);
}

TEST_F(NobleLayerTest, AClaimWithoutAnAnswerCanBeTriedAgainAfterTheTimeOut) {
    bootToHall();
    auto layer = pressVip();
    ASSERT_NE(layer, nullptr);
    deliverReply(reply(1, 150));
    clearSends();
    auto claim = common::RewardsUi::widget(layer->Image_bg, "Image_btlingqu");
    tapNode(claim);
    // After 5 seconds the claim still counts as waiting and the tap is ignored. After 6 more, 11
    // in all, it has run out and the next tap sends again.
    advance(5);
    tapNode(claim);
    EXPECT_EQ(sentOf(Kind::Client, C::IDGiftReceiveReq).size(), 1u);
    advance(6);
    tapNode(claim);
    EXPECT_EQ(sentOf(Kind::Client, C::IDGiftReceiveReq).size(), 2u);
}

TEST_F(NobleLayerTest, BenefitPagesFollowTheConsecutiveNobleKeysAndTheMarkupIsInert) {
    bootToHall();
    auto layer = pressVip();
    ASSERT_NE(layer, nullptr);
    deliverReply(reply(1, 150));
    EXPECT_EQ(layer->pageView()->getItems().size(), 7u);
    snap("rewards_noble_pages");

    auto& config = user().appConfig;
    config.clear();
    for (int i = 1; i <= 9; ++i)
        config["noble_" + std::to_string(i)] = "<22><#A85710>特权" + std::to_string(i);
    // The keys run from 1 to 9 and then jump to 11. Reading stops at the first gap, so there are
    // nine pages and the text under 11 is never shown.
    config["noble_11"] = "<22>跳过";
    // Replaces the text for level 2 with tags the markup does not know. They must reach the label
    // unchanged as text.
    config["noble_2"] = "<script alert>1.<unknowntag>加送<NEWLINE>2.翻倍";
    deliverReply(reply(1, 150));
    advance(0.1);
    const auto& pages = layer->pageView()->getItems();
    ASSERT_EQ(pages.size(), 9u);
    auto page2 = std::dynamic_pointer_cast<engine::ui::ScrollView>(pages[1]);
    ASSERT_NE(page2, nullptr);
    // The tag is the level, one more than the page's index.
    EXPECT_EQ(page2->getTag(), 2);
    auto label = std::dynamic_pointer_cast<core::RichTextEx>(page2->getChildByName("RichTextEx"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLastText(), "<script alert>1.<unknowntag>加送<NEWLINE>2.翻倍");
    auto page1 = std::dynamic_pointer_cast<engine::ui::ScrollView>(pages[0]);
    auto first = std::dynamic_pointer_cast<core::RichTextEx>(page1->getChildByName("RichTextEx"));
    // The colour in the configured text is exchanged for another before the label gets it; the
    // size tag and the words stay as they were.
    EXPECT_EQ(first->getLastText(), "<22><#1D70B7>特权1");
    // The scrolled area may be no smaller than its window, even when the text is short.
    EXPECT_GE(page1->getInnerContainerSize().height, page1->getContentSize().height);
}

}  // namespace
}  // namespace rewards

namespace rewards {
namespace {

// Each level's page shows that level's title plate and the gift's pictures:
// gold coins, the prop's diamond by its id and the tickets; the plate stands
// between the dialog's title and the gift boxes, covering neither.
struct PictureCase {
    const char* name;
    int level;
    int propid;
    const char* diamond;
};

class NoblePictures : public NobleLayerTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(NoblePictures, ThePageShowsItsTitlePlateAndTheGiftsPictures) {
    const PictureCase& c = GetParam();
    bootToHall();
    auto layer = pressVip();
    ASSERT_NE(layer, nullptr);
    auto rsp = reply(c.level, c.level * 100 + 50);
    rsp.mutable_rewardcfg(c.level)->set_propid(c.propid);
    deliverReply(rsp);
    // A missing image gives a readable text, so the comparison fails with a clear message and does
    // not follow a null pointer.
    auto picture = [&](const char* path) {
        auto image = common::RewardsUi::find<engine::ui::ImageView>(layer->Image_bg, path);
        return image ? image->getTextureName() : std::string("<no image>");
    };
    EXPECT_EQ(picture("Image_guiz"), "noble_title" + std::to_string(c.level) + ".png");
    EXPECT_EQ(picture("Image_jpbg1/sb_icon_coins_1"), "comm_coins.png");
    EXPECT_EQ(picture("Image_jpbg2/Image_12"), c.diamond);
    // This is checked for level 3 as well, where the third box is hidden: its picture is set
    // whether or not the box is shown.
    EXPECT_EQ(picture("Image_jpbg3/Image_13"), "comm_ticket1.png");
    snap(std::string("rewards_noble_pictures_") + c.name);

    // Gives a node's rectangle in world coordinates, so nodes with different parents can be
    // compared. A missing node is reported and gives an empty rectangle, because a lambda with a
    // return value cannot use ASSERT.
    auto boxOf = [&](const char* path) {
        auto node = common::RewardsUi::find(layer->Image_bg, path);
        EXPECT_NE(node, nullptr) << path;
        if (!node) return engine::Rect{};
        const engine::Vec2 a = node->convertToWorldSpace({0, 0});
        const engine::Size s = node->getContentSize();
        return engine::Rect{a.x, a.y, s.width, s.height};
    };
    const engine::Rect plate = boxOf("Image_guiz");
    for (const char* other : {"Text_title", "Image_jpbg1", "Image_jpbg2", "Image_jpbg3"}) {
        // A hidden box covers nothing; this skips the ticket box at level 3.
        if (!shown(layer, other)) continue;
        const engine::Rect box = boxOf(other);
        // Two rectangles are apart when one ends before the other begins on at least one axis.
        // Edges that just touch count as apart: a plate ending at x 100 does not cover a box
        // starting at 100.
        const bool apart = plate.getMaxX() <= box.getMinX() || box.getMaxX() <= plate.getMinX() ||
                           plate.getMaxY() <= box.getMinY() || box.getMaxY() <= plate.getMinY();
        EXPECT_TRUE(apart) << "the title plate covers " << other;
    }
}

// Prop ids 51, 52 and 53 pick the first, second and third diamond. An id of 0 falls back to the
// first.
INSTANTIATE_TEST_SUITE_P(
    Levels, NoblePictures,
    ::testing::Values(PictureCase{"LevelOneNoProp", 1, 0, "comm_zs1.png"},
                      PictureCase{"LevelTwoRedDiamond", 2, 51, "comm_zs1.png"},
                      PictureCase{"LevelThreeNoTickets", 3, 52, "comm_zs2.png"},
                      PictureCase{"LevelSevenGoldDiamond", 7, 53, "comm_zs3.png"}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rewards
