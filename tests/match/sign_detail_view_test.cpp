// The plan sign-up detail dialog: its countdown in the client's clock and
// zone (daylight-saving changes included), its timers, prize rows and
// buttons.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/App.h"
#include "core/ManualClock.h"
#include "engine/ui/Text.h"
#include "hallclient.pb.h"
#include "match/common_mactchSignDetailView.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/Snapshot.h"

namespace match {
namespace {

// The main and sub id by which the tests pick the dialog's plan polls out of everything sent.
constexpr int kHallClient = 18;
constexpr int kDisplayPlanUpdateReq = 9;

// A zone of UTC+1 that moves to UTC+2 at a switch instant, the way a
// spring daylight-saving change does: the local hour 02:00-03:00 of that
// night does not exist, so two local times an "hour" apart on the wall
// may be no time apart at all.
class DaylightClock : public core::Clock {
  public:
    // The two arguments differ in unit: the present time is in milliseconds, the switch instant in
    // seconds.
    DaylightClock(double nowMs, long long switchAt) : nowMs_(nowMs), switch_(switchAt) {}
    double nowMs() const override { return nowMs_; }
    // Shifts the instant by the offset valid at that instant and leaves the calendar work to utc_,
    // which must add no offset of its own.
    core::LocalTime toLocal(long long seconds) const override {
        return utc_.toLocal(seconds + offsetAt(seconds));
    }
    long long fromLocal(const core::LocalTime& local) const override {
        const long long wall = utc_.fromLocal(local);
        // Summer time when the wall time read in summer time is past the switch.
        return wall - 7200 >= switch_ ? wall - 7200 : wall - 3600;
    }
    void setNowMs(double ms) { nowMs_ = ms; }

  private:
    // The switch second itself already counts as summer time, in agreement with fromLocal().
    long long offsetAt(long long seconds) const { return seconds >= switch_ ? 7200 : 3600; }
    double nowMs_;
    long long switch_;
    core::ManualClock utc_;
};

// 2024-03-31 01:00:00 UTC: local 02:00 (UTC+1) becomes 03:00 (UTC+2).
constexpr long long kSwitch = 1711846800;

struct CountdownCase {
    const char* name;
    long long nowUtc;    // seconds since the epoch
    std::int64_t start;  // YYYYMMDDHHMM, local
    // No value for a start that cannot be used as a date. A start gone by gives the mark -1 and
    // not the distance: 11:59 seen from 12:00 is -1, not -60.
    std::optional<std::int64_t> left;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Failures then name the case and do not dump its bytes.
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class Countdown : public MatchFixture, public testing::WithParamInterface<CountdownCase> {
  protected:
    void SetUp() override {
        // Must be set before the base SetUp() runs, which would otherwise install its own manual
        // clock; this fixture puts a DaylightClock there. The client is not booted, since
        // secondsUntil() is static and is only given a clock here.
        installManualClock_ = false;
        MatchFixture::SetUp();
        auto clock = std::make_unique<DaylightClock>(0, kSwitch);
        // The plain pointer is taken before the clock is moved into the app, which owns it from
        // then on. It is only for setting the time.
        daylight_ = clock.get();
        app().add<core::Clock>(std::move(clock));
    }
    DaylightClock* daylight_ = nullptr;
};

TEST_P(Countdown, SecondsToTheStart) {
    const CountdownCase& c = GetParam();
    daylight_->setNowMs(static_cast<double>(c.nowUtc) * 1000);
    EXPECT_EQ(common_mactchSignDetailView::secondsUntil(c.start), c.left);
}

// Each row is worked out by hand. AcrossSpringChange starts at 00:30 UTC, and local 03:30 is 01:30
// UTC, so 3600 seconds remain. TwoDaysThreeHoursAhead sets the clock back by the same 183845
// seconds it expects. 2100 is divisible by 100 but not by 400, so 1 March follows 28 February. The
// case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, Countdown,
    testing::Values(
        // Local 2024-03-30 12:00 (UTC+1) is 11:00 UTC.
        CountdownCase{"OneHourAhead", 1711796400, 202403301300, 3600},
        CountdownCase{"TwoDaysThreeHoursAhead", 1711796400 - 2 * 86400 - 3 * 3600 - 4 * 60 - 5,
                      202403301200, 2 * 86400 + 3 * 3600 + 4 * 60 + 5},
        CountdownCase{"Passed", 1711796400, 202403301159, -1},
        CountdownCase{"Now", 1711796400, 202403301200, 0},
        // Local 01:30 (UTC+1) to local 03:30 (UTC+2) across the change is
        // one hour, not two.
        CountdownCase{"AcrossSpringChange", kSwitch - 1800, 202403310330, 3600},
        // Local 00:00 on the 31st to local 12:00 is eleven hours that day.
        CountdownCase{"DayOfChange", kSwitch - 7200, 202403311200, 11 * 3600},
        // 1 March of a leap year is one day after 29 February.
        CountdownCase{"LeapDay", 1709161200 /* 2024-02-29 00:00 +1 */, 202403010000, 86400},
        CountdownCase{"CenturyNoLeap", 4107448800 /* 2100-02-28 00:00 +2 */, 210003010000, 86400},
        CountdownCase{"Before1970", 1711796400, 196912312359, std::nullopt},
        CountdownCase{"TooFewDigits", 1711796400, 2024033012, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class SignDetail : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
    }
    // Does not advance the clock, so each test decides when the first second passes.
    std::shared_ptr<common_mactchSignDetailView> openDialog() {
        auto view = common_mactchSignDetailView::create();
        hall()->addChild(view, 200);
        return view;
    }
    std::string left(const std::shared_ptr<common_mactchSignDetailView>& view) {
        return textOf(childAt(view->dikuang, "Panel_gaishu/wb_sysj_0"));
    }
    // Both ranks are inclusive. They are not checked here, so a test can also pass a range that
    // runs backwards.
    static bs::hallclient::PlanPrize prize(int first, int last, const std::string& award) {
        bs::hallclient::PlanPrize p;
        p.set_rank_begein(first);
        p.set_rank_end(last);
        p.set_other_award(award);
        return p;
    }
};

TEST_F(SignDetail, CountsDownToTheStartThenSaysItStartsSoon) {
    // The fixture's clock: 2023-11-15 06:13:20 local (UTC+8).
    auto view = openDialog();
    view->setMatchStartTime(202311150713);
    EXPECT_EQ(textOf(childAt(view->dikuang, "Panel_gaishu/wb_bssj_0")), "11月15日 07:13");
    // From 06:13:20 to 07:13:00 are 59 minutes and 40 seconds. The label is right as soon as the
    // start is set, before any tick.
    EXPECT_EQ(left(view), "0时59分40秒");
    advance(1);
    EXPECT_EQ(left(view), "0时59分39秒");
    // 59 minutes and 39 seconds are 3579 seconds, so this many ticks bring the label to zero. Zero
    // itself is still shown as a time; only the tick after it changes the text.
    for (int i = 0; i < 3579; ++i) advance(1);
    EXPECT_EQ(left(view), "0时0分0秒");
    advance(1);
    EXPECT_EQ(left(view), common_mactchSignDetailView::kStartsSoon);
    advance(5);
    EXPECT_EQ(left(view), common_mactchSignDetailView::kStartsSoon);
}

TEST_F(SignDetail, APassedStartSaysItStartsSoonAtOnce) {
    auto view = openDialog();
    // Thirteen minutes and twenty seconds before the fixture's clock. Nothing is advanced, so the
    // setter itself has to choose the text.
    view->setMatchStartTime(202311150600);
    EXPECT_EQ(left(view), common_mactchSignDetailView::kStartsSoon);
}

TEST_F(SignDetail, PollsTheOnePlanEverySecondWhileOnScreenOnly) {
    auto view = openDialog();
    view->setPlanId(77);
    // Drops whatever opening the dialog and setting the plan sent, so that three seconds leave
    // exactly three polls.
    clearSends();
    advance(1.0);
    advance(1.0);
    advance(1.0);
    auto sent =
        sentMessages<bs::hallclient::DisplayPlanUpdateReq>(kHallClient, kDisplayPlanUpdateReq);
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& message : sent) {
        ASSERT_EQ(message.array_plan_id_size(), 1);
        EXPECT_EQ(message.array_plan_id(0), 77);
    }
    std::weak_ptr<common_mactchSignDetailView> weak = view;
    view->removeFromParent();
    // The test gives up its own reference. If a timer still held the dialog, the weak pointer
    // would not expire below.
    view.reset();
    clearSends();
    advance(3);
    EXPECT_TRUE(sentOf(kHallClient, kDisplayPlanUpdateReq).empty())
        << "the timers end with the dialog";
    EXPECT_TRUE(weak.expired());
}

TEST_F(SignDetail, AReusedDialogShowsOnlyTheNewPrizes) {
    auto view = openDialog();
    // Three forms of the rank label: equal ranks give one place, 2 to 3 gives a range, and the
    // backwards 3 to 2 leaves the label empty but keeps its row.
    view->setPrizeContent({prize(1, 1, "1000金币"), prize(2, 3, "500金币"), prize(3, 2, "x")});
    EXPECT_EQ(view->prizeTable()->getItems().size(), 3u);
    const auto first = view->prizeTable()->getItems()[0]->getChildByName("room_item");
    EXPECT_EQ(textOf(childAt(first, "Panel_1/Text_index")), "第1名");
    const auto second = view->prizeTable()->getItems()[1]->getChildByName("room_item");
    EXPECT_EQ(textOf(childAt(second, "Panel_1/Text_index")), "第2名-第3名");
    const auto third = view->prizeTable()->getItems()[2]->getChildByName("room_item");
    EXPECT_EQ(textOf(childAt(third, "Panel_1/Text_index")), "");
    // The second call replaces the rows and does not add to them: one row remains of what would
    // otherwise be four.
    view->setPrizeContent({prize(1, 10, "门票")});
    ASSERT_EQ(view->prizeTable()->getItems().size(), 1u);
    EXPECT_EQ(textOf(childAt(view->prizeTable()->getItems()[0]->getChildByName("room_item"),
                             "Panel_1/Text_info")),
              "门票");
}

TEST_F(SignDetail, TypeChoosesTheButtonAndTheActionRuns) {
    auto view = openDialog();
    int pressed = 0;
    view->setCallBack([&](engine::ui::Widget&) { ++pressed; });
    const auto signUp = childAt(view->dikuang, "Panel_gaishu/btn_dianjibaoming");
    const auto cancel = childAt(view->dikuang, "Panel_gaishu/btn_canclebaoming");
    // Type 2 offers the cancel button and type 0 the sign-up button. Going from one to the other
    // also shows that the button hidden first comes back.
    view->setType(2);
    EXPECT_FALSE(signUp->isVisible());
    EXPECT_TRUE(cancel->isVisible());
    view->setType(0);
    EXPECT_TRUE(signUp->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    advance(1);
    tapNode(signUp);
    EXPECT_EQ(pressed, 1);
}

TEST_F(SignDetail, Snapshot) {
    // setPlayerCnt() is given no number, so the plan is put in the cache and its id set on the
    // dialog before the call.
    cachePlan(88, 100005, 2, {});
    auto view = openDialog();
    view->setType(1);
    view->setMatchStartTime(202311151930);
    view->setPlanId(88);
    view->setTitle("周末斗地主赛");
    view->setMatchFee("报名费 500金币");
    view->setPrizeContent({prize(1, 1, "1000金币")});
    view->setPlayerCnt();
    advance(1);
    EXPECT_EQ(textOf(childAt(view->dikuang, "Panel_gaishu/wb_ssmc_0")), "周末斗地主赛");
    ASSERT_NO_FATAL_FAILURE(snap("match_sign_detail_overview"));
    // Each overview row's caption and value read on the dialog.
    const auto image =
        testkit::SnapshotImage::load(testkit::snapshotDir() + "/match_sign_detail_overview.png");
    ASSERT_TRUE(image.valid());
    for (const char* row : {"wb_ssmc", "wb_sysj", "wb_bssj", "wb_bmtj", "wb_csrs"})
        for (const std::string& name : {std::string(row), std::string(row) + "_0"}) {
            auto text = std::dynamic_pointer_cast<engine::ui::Text>(
                childAt(view->dikuang, "Panel_gaishu/" + name));
            ASSERT_NE(text, nullptr) << name;
            // An empty text draws nothing whose contrast could be measured.
            if (text->getString().empty()) continue;
            EXPECT_GE(testkit::textContrast(image, *text), 3.0) << name;
        }
}

}  // namespace
}  // namespace match
