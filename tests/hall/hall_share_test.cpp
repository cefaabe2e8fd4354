// The hall's share panel, the day's share reward and its failure chance,
// and the returning-player reward: what each sends, read back, and how a
// second tap or a second report is one.
#include <gtest/gtest.h>

#include "clientex.pb.h"
#include "core/Random.h"
#include "engine/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/HallCommon/common_activity.h"
#include "hall/HallCommon/common_layer_share.h"
#include "hub/DataTransWeb.h"
#include "tests/hall/StartupFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

using Strings = std::vector<std::string>;
using testkit::findInRunningScene;

// First number of the messages these tests send and deliver; the second tells them apart, 3 for
// the reward claim and 4 for its answer.
constexpr int kClientEx = 33;
constexpr int64_t kShareTask = 41;

class ShareTest : public StartupFixture {
  protected:
    // WeChat counts as installed unless a test calls wechat(false) itself, so the share buttons
    // work by default.
    void SetUp() override {
        StartupFixture::SetUp();
        wechat(true);
    }
    // The scripted answers are keyed by Java class and method name, so a second call replaces the
    // first answer instead of adding one.
    void wechat(bool installed) {
        script().androidAnswers[{std::string(bridge::android::AppActivity), "isWXAppInstalled"}] =
            installed;
    }
    // Null when there is no hall, no child of that name, or a child of another type; a test that
    // must go on should assert the result first.
    std::shared_ptr<common_layer_share> panel() {
        auto hall = hallScreen();
        return hall ? std::dynamic_pointer_cast<common_layer_share>(
                          hall->getChildByName("shareLayer"))
                    : nullptr;
    }
    // The key is the user id followed directly by the suffix, so the amount belongs to this one
    // player.
    void storeFirstShareGold(int gold) {
        engine::UserDefault::getInstance().setIntegerForKey(
            std::to_string(kUserId) + "FIRSTSHAREGETAWARD", gold);
    }
    // Reads from the log of sent messages, so a test calls clearSends() before the action whose
    // claims it wants to count.
    std::vector<bs::clientex::DrawTaskSystemGiftReq> claims() {
        return sentMessages<bs::clientex::DrawTaskSystemGiftReq>(kClientEx, 3);
    }
    // The host reports a completed share, twice when it repeats itself.
    void reportShare(int times = 1) {
        // The repeats are dispatched with no time between them, as close together as a doubled
        // report can be; the 1.1 seconds afterwards let delayed work run.
        for (int i = 0; i < times; ++i) core::dispatchEventByName("onWxShareSuccess");
        advance(1.1);
    }
    // A fatal assertion leaves just this helper, not the test that called it, which is why the
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void snap(const std::string& name) {
        const std::string path = testkit::snapshot(*running(), name);
        ASSERT_FALSE(path.empty()) << name;
        auto picture = testkit::SnapshotImage::load(path);
        ASSERT_TRUE(picture.valid());
        EXPECT_TRUE(picture.hasDetail(0, 0, picture.width(), picture.height())) << name;
    }
};

TEST_F(ShareTest, ThePanelShowsTheFirstShareAwardAndItsBubble) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // The amount and the task state are set after the hall was entered, so the texts checked below
    // must come from what the panel reads when it opens.
    storeFirstShareGold(2000);
    user().shareState = 1;
    auto share = panel();
    ASSERT_TRUE(share);
    // The panel is a child of the hall from the start and is shown and hidden in place, so finding
    // it says nothing about whether it is open.
    EXPECT_FALSE(share->isVisible());
    // The share entry of the hall's menu.
    ASSERT_TRUE(tap("redBagHall/btn_shousuo"));
    advance(0.5);
    ASSERT_TRUE(tap("redBagHall/tanchukuang/Image_bg/btn_share"));
    advance(0.5);
    EXPECT_TRUE(share->isShowShare);
    EXPECT_TRUE(share->isVisible());
    auto line = std::dynamic_pointer_cast<engine::ui::Text>(share->text);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->getString(), "每日首次分享可获得2000金币");
    auto bubble = std::dynamic_pointer_cast<engine::ui::Text>(
        findInRunningScene("redBagHall/shareLayer/Image_bg/Button_pyq/pop/Text_pop"));
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->getString(), "每日首次分享赠送2000金币");
    auto pop = std::dynamic_pointer_cast<engine::ui::ImageView>(
        findInRunningScene("redBagHall/shareLayer/Image_bg/Button_pyq/pop"));
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->getTextureName(), "share_pop.png");
    ASSERT_NO_FATAL_FAILURE(snap("hall_share_panel"));

    // A task already done or claimed shows no bubble.
    for (int state : {2, 3}) {
        // The bubble was there for state 1, and the panel is still open. Calling show() again must
        // therefore take an existing bubble away, not merely skip making one.
        user().shareState = state;
        share->show();
        EXPECT_FALSE(findInRunningScene("redBagHall/shareLayer/Image_bg/Button_pyq/pop")) << state;
    }
    ASSERT_NO_FATAL_FAILURE(snap("hall_share_panel_no_bubble"));
    share->onClose();
    EXPECT_FALSE(share->isShowShare);
    EXPECT_FALSE(share->isVisible());
}

// The game share and the common share each show their poster.
TEST_F(ShareTest, EachShareKindShowsItsPoster) {
    ASSERT_NO_FATAL_FAILURE(enter());
    auto share = panel();
    ASSERT_TRUE(share);
    share->show();
    advance(0.5);
    auto poster = std::dynamic_pointer_cast<engine::ui::ImageView>(
        findInRunningScene("redBagHall/shareLayer/Image_bg/fxgg2_3"));
    ASSERT_TRUE(poster);
    // The poster node was looked up once, before the loop, so both types must change the texture
    // of that same node. A panel that put in a new node would leave the old texture here.
    for (const auto& [type, frame] : {std::pair<int, const char*>{1, "share_fish_gyyy.png"},
                                      std::pair<int, const char*>{0, "share_fish_share.png"}}) {
        share->changeShareBG(type);
        EXPECT_EQ(poster->getTextureName(), frame) << type;
        ASSERT_NO_FATAL_FAILURE(snap(std::string("hall_share_poster_") + std::to_string(type)));
    }
}

TEST_F(ShareTest, WithoutWeChatNeitherButtonAsksForTheLink) {
    // Replaces the answer given in SetUp() before the hall is entered, so it holds whether the
    // hall asks on entry or at the tap.
    wechat(false);
    ASSERT_NO_FATAL_FAILURE(enter());
    auto share = panel();
    share->show();
    advance(0.5);
    clearLog();
    ASSERT_TRUE(tap("redBagHall/shareLayer/Image_bg/Button_wx"));
    ASSERT_TRUE(tap("redBagHall/shareLayer/Image_bg/Button_pyq"));
    // A count of zero means something only once pending work is done; without settle() a request
    // still on its way would go unnoticed.
    ASSERT_TRUE(settle());
    EXPECT_EQ(countOf("wxsharegame"), 0u);
    // One toast for each tap. The second tap can land only because the refused first one left the
    // buttons in place.
    EXPECT_EQ(tips().toasts(),
              (Strings{common_layer_share::kNoWeChatToast, common_layer_share::kNoWeChatToast}));
    EXPECT_TRUE(share->Button_wx->isVisible());
}

TEST_F(ShareTest, AShareAsksOnceDrawsTheCodeAndSharesTheCapture) {
    script().qrCode = engine::render::QrCode::encode("https://share.example/abc");
    reply("wxsharegame", R"({"Result":10000,"ShareURL":"https://share.example/abc"})");
    ASSERT_NO_FATAL_FAILURE(enter());
    auto share = panel();
    // Type 1 is the poster whose code position is checked below as kGameQrX and kGameQrY, so the
    // choice must be made before the share.
    share->changeShareBG(1);
    share->show();
    advance(0.5);
    clearLog();
    ASSERT_TRUE(tap("redBagHall/shareLayer/Image_bg/Button_pyq"));
    // The buttons hide as the link is asked for: a second tap finds none.
    EXPECT_FALSE(share->Button_pyq->isVisible());
    // A hidden button cannot be tapped, so the share is asked for directly. The single request
    // counted below shows that onShare() itself refuses while one is under way.
    share->onShare(1);
    ASSERT_TRUE(awaitSeen({"wxsharegame"}));
    EXPECT_EQ(countOf("wxsharegame"), 1u);
    auto code = share->QRCode();
    ASSERT_TRUE(code);
    EXPECT_FLOAT_EQ(code->getPositionX(), common_layer_share::kGameQrX);
    EXPECT_FLOAT_EQ(code->getPositionY(), common_layer_share::kGameQrY);
    // The negative vertical scale flips the code upside down relative to its texture; losing the
    // sign would leave the size right and the picture mirrored.
    EXPECT_FLOAT_EQ(code->getScaleY(), -common_layer_share::kQrScale);
    ASSERT_NO_FATAL_FAILURE(snap("hall_share_panel_code"));
    // The capture went to the WeChat share of the moments.
    bool shared = false;
    // The word in the method's name is enough for a match, so the test does not depend on which
    // share method of the bridge is called.
    for (const auto& call : host().bridgeCalls())
        if (call.method.find("Share") != std::string::npos ||
            call.method.find("share") != std::string::npos)
            shared = true;
    EXPECT_TRUE(shared);

    // The reported share brings the buttons back and hides the code.
    reportShare();
    EXPECT_TRUE(share->Button_pyq->isVisible());
    // The code node is held from before the report: it is hidden, and this check reads that same
    // node.
    EXPECT_FALSE(code->isVisible());
}

TEST_F(ShareTest, TheReportedShareClaimsTheTaskAwardOnce) {
    ASSERT_NO_FATAL_FAILURE(enter());
    user().setShareTaskID(kShareTask);
    storeFirstShareGold(500);
    auto share = panel();
    // The panel has to be open, because a report that comes while it is hidden is ignored.
    share->show();
    clearSends();
    // The host reports one share twice; the player shares again before the
    // answer came.
    reportShare(2);
    reportShare();
    // Three reports have come by now, two at once and one over a second later. The single claim
    // shows that the block lasts until the answer, not just for a moment.
    ASSERT_EQ(claims().size(), 1u);
    EXPECT_EQ(claims()[0].task_id(), kShareTask);
    EXPECT_EQ(tips().toasts().front(), mjhall_landScape::kShareDoneToast);
    // The day is stored with dashes under a key of this player. The chance tests below write the
    // same key to make a player who already shared today.
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("last_share_time_" +
                                                                 std::to_string(kUserId)),
              "2023-11-15");

    // The answer closes the panel with the award and asks for the tasks.
    bs::clientex::DrawTaskSystemGiftRsp answer;
    answer.set_result(0);
    deliver(kClientEx, 4, answer);
    advance(0.5);
    EXPECT_FALSE(share->isShowShare);
    ASSERT_NO_FATAL_FAILURE(snap("hall_share_award"));
    // After the answer the next share may claim again.
    share->show();
    reportShare();
    // The sends were not cleared in between: two is the first claim plus the new one.
    EXPECT_EQ(claims().size(), 2u);
}

TEST_F(ShareTest, AShareReportedWhileThePanelIsHiddenCountsForNothing) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // With a task id set, the hidden panel is the one reason left for no claim being sent.
    user().setShareTaskID(kShareTask);
    clearSends();
    reportShare();
    EXPECT_TRUE(claims().empty());
    EXPECT_TRUE(tips().toasts().empty());
}

struct ChanceCase {
    const char* name;
    // Without a value the key is erased from the configuration, which differs from a text that is
    // not a number; both are tested.
    std::optional<std::string> percent;  // "brimogameshare"
    // The draw is compared in hundredths of a percent: 3000 becomes 30.00 and fails at a chance of
    // 30, while 3001 becomes 30.01 and counts.
    long long draw;                      // 1..10000, divided by 100
    bool sharedToday;
    bool counts;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of the bytes of the struct.
void PrintTo(const ChanceCase& c, std::ostream* os) { *os << c.name; }

class ShareChanceTest : public ShareTest, public ::testing::WithParamInterface<ChanceCase> {};

// The share draw (1 to 10000) always gives the same number; other draws
// their lowest.
class FixedDraw : public core::Random {
  public:
    explicit FixedDraw(long long n) : n_(n) {}
    long long between(long long lo, long long hi) override {
        // Only the exact range of the share draw gets the chosen number. Other draws would
        // otherwise receive a value possibly outside their own range.
        return lo == 1 && hi == 10000 ? n_ : lo;
    }

  private:
    long long n_;
};

TEST_P(ShareChanceTest, TheFirstShareOfTheDayFailsWithTheConfiguredChance) {
    const ChanceCase& c = GetParam();
    // Registered before the hall is entered, so draws made during entry already come from the
    // fixed source.
    app().add<core::Random>(std::make_unique<FixedDraw>(c.draw));
    ASSERT_NO_FATAL_FAILURE(enter());
    if (c.percent)
        user().appConfig["brimogameshare"] = *c.percent;
    else
        user().appConfig.erase("brimogameshare");
    if (c.sharedToday)
        engine::UserDefault::getInstance().setStringForKey(
            "last_share_time_" + std::to_string(kUserId), "2023-11-15");
    // Draws again with the configuration and the stored day set just above. Both have to be in
    // place first, because entering the hall happened before them.
    hallScreen()->setSharePercent();
    EXPECT_EQ(mjhall_landScape::shareCounts(), c.counts);

    // A failed share earns nothing and the next one of the day counts.
    user().setShareTaskID(kShareTask);
    panel()->show();
    clearSends();
    reportShare();
    // The same report gives a claim or nothing depending on the draw, while the task id and the
    // open panel are the same in both cases.
    EXPECT_EQ(claims().size(), c.counts ? 1u : 0u);
    EXPECT_EQ(tips().toasts().back(),
              c.counts ? mjhall_landScape::kShareDoneToast : mjhall_landScape::kShareFailedToast);
    // Holds in both outcomes. For a case that fails, the report has used the failure up, so the
    // value went from false to true.
    EXPECT_TRUE(mjhall_landScape::shareCounts());
}

// A draw of 1 is 0.01, which would fail at a chance as low as 1, so the missing and unreadable
// values are shown to mean zero. A draw of 10000 is 100.00 and still fails at 100. The last case
// would fail by its draw of 1 against 100; the stored day alone makes it count.
INSTANTIATE_TEST_SUITE_P(
    Chance, ShareChanceTest,
    ::testing::Values(ChanceCase{"zeroNeverFails", "0", 1, false, true},
                      ChanceCase{"hundredAlwaysFails", "100", 10000, false, false},
                      ChanceCase{"missingNeverFails", std::nullopt, 1, false, true},
                      ChanceCase{"notANumberNeverFails", "abc", 1, false, true},
                      ChanceCase{"drawAtTheValueFails", "30", 3000, false, false},
                      ChanceCase{"drawAboveTheValueCounts", "30", 3001, false, true},
                      ChanceCase{"sharedTodayCounts", "100", 1, true, true}),
    [](const ::testing::TestParamInfo<ChanceCase>& info) { return std::string(info.param.name); });

// ---- the returning-player reward ----

class ReturningRewardTest : public StartupFixture {
  protected:
    std::shared_ptr<common_activity> popUp() {
        return std::dynamic_pointer_cast<common_activity>(findInRunningScene("common_activity"));
    }
    void snap(const std::string& name) {
        ASSERT_FALSE(testkit::snapshot(*running(), name).empty()) << name;
    }
};

TEST_F(ReturningRewardTest, AnEntitledPlayerIsGreetedAndClaimsOnce) {
    // Scripted before entering, because the hall asks for this during its entry.
    reply("getistakereward", R"({"Result":10000,"Istake":1})");
    ASSERT_NO_FATAL_FAILURE(enter());
    std::shared_ptr<common_activity> reward;
    // Looks for the dialog by type among the scene's direct children. The shared pointer kept here
    // is what allows getParent() to be read after the dialog has been removed.
    for (const auto& child : running()->getChildren())
        if (auto found = std::dynamic_pointer_cast<common_activity>(child)) reward = found;
    ASSERT_TRUE(reward);
    advance(2.0);
    ASSERT_NO_FATAL_FAILURE(snap("hall_returning_reward"));

    reply(common_activity::kAction,
          R"(<Root><Status Result="10000"/><List>)"
          R"(<Row RewardID="1" RewardValue="3000"/><Row RewardID="1" RewardValue="2000"/>)"
          R"(<Row RewardID="4" RewardValue="2" RewardValue2="3"/>)"
          R"(<Row RewardID="4" RewardValue="9" RewardValue2="5"/></List></Root>)");
    clearSends();
    clearLog();
    // Both calls come before the reply is handled, so the second meets a claim still in progress
    // and must send nothing.
    reward->onClaim();
    reward->onClaim();
    ASSERT_TRUE(awaitSeen({common_activity::kAction}));
    EXPECT_EQ(countOf(common_activity::kAction), 1u);
    EXPECT_FALSE(reward->getParent());
    // The granted claim asks for the balance once.
    EXPECT_EQ(sentOf(kClient, 10).size(), 1u);
    // The claim carries the password's hash, never the password.
    bool found = false;
    // The claim is picked out of the request bodies by its type and user id. The flag is needed
    // because the check inside the loop would pass unnoticed if no body matched.
    for (const std::string& body : plainBodies())
        if (body.find("type=1") != std::string::npos &&
            body.find("userid=8001") != std::string::npos) {
            EXPECT_EQ(body.find("password=secret"), std::string::npos);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(ReturningRewardTest, ARowsFundsFollowTheRewardIds) {
    auto document = std::make_shared<pugi::xml_document>();
    document->load_string(
        R"(<Root><Status Result="10000"/><List>)"
        R"(<Row RewardID="1" RewardValue="3000"/><Row RewardID="2" RewardValue="5"/>)"
        R"(<Row RewardID="3" RewardValue="7"/><Row RewardID="1" RewardValue="2000"/>)"
        R"(<Row RewardID="4" RewardValue="1" RewardValue2="1"/><Row RewardID="4" RewardValue="2" RewardValue2="2"/>)"
        R"(<Row RewardID="4" RewardValue="3" RewardValue2="3"/><Row RewardID="4" RewardValue="9" RewardValue2="5"/>)"
        R"(<Row RewardID="9" RewardValue="1"/><Row RewardID="1" RewardValue="1e3"/><Row RewardID="1"/></List></Root>)");
    // Reward 1 adds up to 3000 + 2000 = 5000 under fund 10; its rows with "1e3" and with no value
    // add nothing. Rewards 2 and 3 become funds 8 and 11. Reward 4 becomes 15, 16 or 17 by its
    // values, and its 9 and 5 row is dropped, as is the unknown reward 9.
    const auto awards = common_activity::awardsOf(core::WebApiReply::fromXml(document));
    EXPECT_EQ(awards, (std::map<std::string, long long>{
                          {"10", 5000}, {"8", 5}, {"11", 7}, {"15", 1}, {"16", 2}, {"17", 3}}));
}

TEST_F(ReturningRewardTest, ARefusedClaimSaysSoAndClosesWhenConfirmed) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // The dialog is put up by hand, so this test does not depend on whether the server calls the
    // player entitled.
    auto reward = common_activity::create();
    reward->setName("common_activity");
    running()->addChild(reward);
    advance(0.5);
    reply(common_activity::kAction, R"(<Root><Status Result="20001"/></Root>)");
    reward->onClaim();
    ASSERT_TRUE(awaitSeen({common_activity::kAction}));
    ASSERT_FALSE(tips().requests().empty());
    const auto& tip = tips().requests().back();
    EXPECT_EQ(tip.text, common_activity::kFailedTip);
    // The refusal alone leaves the dialog up; it is removed when the tip's OK handler runs.
    EXPECT_TRUE(reward->getParent());
    ASSERT_TRUE(tip.onOk);
    EXPECT_TRUE(tip.onOk());
    EXPECT_FALSE(reward->getParent());
}

}  // namespace
}  // namespace hall
