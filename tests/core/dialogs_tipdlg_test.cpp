// The tip dialog: its buttons, callbacks, text area, countdown and fade, on
// the virtual clock and through real touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TipLayer.h"
#include "engine/FontMetrics.h"
#include "tests/core/uiview_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace uiviewtest {
namespace {

// Each test starts with the box already in the scene and one frame advanced, so its layout can be
// read and tapped straight away. The shared pointer is a second owner besides the scene, which
// lets a test go on reading the box after it has closed.
class TipDlgTest : public ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        tip = core::TipDlg::create();
        scene->addChild(tip);
        advance(kFrame);
    }
    // Closing is seen as detachment from the parent. The object itself stays alive through tip, so
    // a null pointer would be the wrong thing to test for.
    bool open() const { return tip->getParent() != nullptr; }
    std::string text() const { return tip->Text_Info->getString(); }
    std::shared_ptr<core::TipDlg> tip;
};

TEST_F(TipDlgTest, TheLayoutHasEveryBoundChildAndDraws) {
    ASSERT_NE(tip->Image_bg, nullptr);
    ASSERT_NE(tip->btn_sure, nullptr);
    ASSERT_NE(tip->btn_cancel, nullptr);
    ASSERT_NE(tip->Text_Info, nullptr);
    // Fitted to the display.
    EXPECT_EQ(tip->getResourceNode()->getContentSize().width, 1136);
    tip->setBtnCount(2);
    tip->showTip("您的金币不足，是否前往商城购买金币？购买后即可继续游戏，也可以领取每日救济金。");
    const std::string png = testkit::snapshot(*scene, "dialogs_tipdlg");
    ASSERT_FALSE(png.empty());
    auto picture = testkit::SnapshotImage::load(png);
    // The strip checked is 200 pixels wide and 10 high, centred sideways on the text. Scene y
    // grows upwards while picture rows count from the top, hence 639 minus y: a centre at y 320 is
    // looked up at row 319.
    const engine::Vec2 centre = testkit::worldCentre(*tip->Text_Info);
    EXPECT_TRUE(picture.hasDetail(static_cast<int>(centre.x) - 100,
                                  639 - static_cast<int>(centre.y), 200, 10));
}

// One pair of setBtnCount calls and the state expected after the second. When sureCentred is
// false, the OK button must stand at the x the layout gave it.
struct ButtonsCase {
    const char* name;
    int first;
    int then;
    bool sureShown;
    bool cancelShown;
    bool sureCentred;
};

void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }

class TipButtonsTest : public TipDlgTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(TipButtonsTest, TheButtonCountShowsAndPlacesTheButtons) {
    const ButtonsCase& c = GetParam();
    // Read before the first call, because a count of 1 moves the button. TwoAfterOne passes only
    // if the second call brings it back to this x.
    const engine::Vec2 layoutSure = tip->btn_sure->getPosition();
    tip->setBtnCount(c.first);
    tip->setBtnCount(c.then);
    EXPECT_EQ(tip->btn_sure->isVisible(), c.sureShown);
    EXPECT_EQ(tip->btn_cancel->isVisible(), c.cancelShown);
    const float boxCentre = tip->Image_bg->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(tip->btn_sure->getPositionX(), c.sureCentred ? boxCentre : layoutSure.x);
}

// The two cases ending in 5 belong together: after 3 both buttons stay hidden, after 0 both stay
// shown at their layout places. So 5 leaves what it finds, while 3 hides both.
INSTANTIATE_TEST_SUITE_P(Counts, TipButtonsTest,
                         ::testing::Values(ButtonsCase{"One", 0, 1, true, false, true},
                                           ButtonsCase{"Two", 0, 2, true, true, false},
                                           ButtonsCase{"TwoAfterOne", 1, 2, true, true, false},
                                           ButtonsCase{"None", 0, 3, false, false, false},
                                           ButtonsCase{"FiveLeavesThem", 3, 5, false, false, false},
                                           ButtonsCase{"FiveAsLaidOut", 0, 5, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The OK callback's result decides whether the box stays, whereas the cancel callback returns
// nothing and the box closes after it.
TEST_F(TipDlgTest, AnOkCallbackThatReturnsFalseKeepsTheBoxAndCancelThenClosesIt) {
    int oks = 0;
    int cancels = 0;
    tip->setBtnCount(2);
    tip->setCallBack([&oks] {
        ++oks;
        return false;
    });
    tip->setCallBackCancel([&cancels] { ++cancels; });
    tip->showTip("确定要退出吗？");
    ASSERT_TRUE(tap("Image_bg/btn_sure"));
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(open());
    ASSERT_TRUE(tap("Image_bg/btn_cancel"));
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(open());
}

TEST_F(TipDlgTest, OkClosesWhenItsCallbackSaysSoOrWhenThereIsNone) {
    tip->setBtnCount(1);
    tip->setCallBack([] { return true; });
    ASSERT_TRUE(tap("Image_bg/btn_sure"));
    EXPECT_FALSE(open());

    // The first box is already detached here, so the same child path now finds the button of this
    // second box.
    auto plain = core::TipDlg::create();
    scene->addChild(plain);
    plain->setBtnCount(1);
    ASSERT_TRUE(tap("Image_bg/btn_sure"));
    EXPECT_EQ(plain->getParent(), nullptr);
}

TEST_F(TipDlgTest, ACountdownShowsEachSecondDownToZeroThenActsAsCancel) {
    int cancels = 0;
    tip->setBtnCount(2);
    tip->setCallBackCancel([&cancels] { ++cancels; });
    tip->showTip("比赛已经开始，是否加入？", 3);
    // The first entry is taken before any time passes, so a countdown of 3 gives four texts: 3, 2,
    // 1 and 0.
    std::vector<std::string> shown{text()};
    for (int second = 1; second <= 3; ++second) {
        advance(1);
        shown.push_back(text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"比赛已经开始，是否加入？?还剩3秒后自动关闭。",
                                               "比赛已经开始，是否加入？?还剩2秒后自动关闭。",
                                               "比赛已经开始，是否加入？?还剩1秒后自动关闭。",
                                               "比赛已经开始，是否加入？?还剩0秒后自动关闭。"}));
    EXPECT_TRUE(open());
    EXPECT_EQ(cancels, 0);
    // Zero stays on show for a full second. The box closes and cancel runs on the fourth tick, not
    // when the text reaches 0.
    advance(1);
    EXPECT_FALSE(open());
    EXPECT_EQ(cancels, 1);
    // Time goes on after closing to prove that the timer is gone and cancel ran just once.
    advance(3);
    EXPECT_EQ(cancels, 1);
}

TEST_F(TipDlgTest, ANewTextWithoutSecondsEndsARunningCountdown) {
    int cancels = 0;
    tip->setCallBackCancel([&cancels] { ++cancels; });
    tip->showTip("等待中", 2);
    tip->showTip("网络异常");
    // A countdown of 2 left running would close the box on its third tick, so five seconds are
    // enough to expose it.
    advance(5);
    EXPECT_TRUE(open());
    EXPECT_EQ(text(), "网络异常");
    EXPECT_EQ(cancels, 0);
}

// A number is not converted to "42"; the box shows its fixed argument message instead.
TEST_F(TipDlgTest, SomethingThatIsNoTextShowsTheArgumentTip) {
    tip->showTip(core::Value(42));
    EXPECT_EQ(text(), "入参必须是string");
}

TEST_F(TipDlgTest, ALongTextWrapsInEightyPercentOfTheBox) {
    const float area = tip->Image_bg->getContentSize().width * 0.8f;
    tip->showTip("短句");
    // Width 0 means no wrapping area is set, which is what a text fitting on one line gets when
    // there is no countdown.
    EXPECT_EQ(tip->Text_Info->getTextAreaSize().width, 0);

    const std::string longText(60, 'W');
    tip->showTip(longText);
    const auto& style = tip->Text_Info->getStyle();
    const engine::Size line =
        engine::FontMetrics::instance().measureLine(longText, style.fontName, style.fontSize);
    ASSERT_GT(line.width, area);
    // A part line takes a full line of height: a text 1000 wide in an area of 400 gives 2.5, so 3
    // lines.
    const float lines = std::ceil(line.width / area);
    EXPECT_FLOAT_EQ(tip->Text_Info->getTextAreaSize().width, area);
    EXPECT_FLOAT_EQ(tip->Text_Info->getTextAreaSize().height, line.height * lines);
    // A countdown always sets the area, also for one line.
    tip->showTip("短句", 5);
    EXPECT_FLOAT_EQ(tip->Text_Info->getTextAreaSize().width, area);
}

// The checks fall at 0.75, 1.15 and 1.55 seconds. The box is still opaque at the first, partly
// faded but attached at the second, and removed by the third.
TEST_F(TipDlgTest, FadeOutModeHidesTheButtonsAndRemovesTheBoxAfterItsFade) {
    tip->setFaceOutMode(true);
    EXPECT_FALSE(tip->btn_sure->isVisible());
    EXPECT_FALSE(tip->btn_cancel->isVisible());
    advance(0.75);
    EXPECT_EQ(tip->getOpacity(), 255);
    advance(0.4);
    EXPECT_TRUE(open());
    EXPECT_LT(tip->getOpacity(), 255);
    advance(0.4);
    EXPECT_FALSE(open());
}

TEST_F(TipDlgTest, SwitchingTheFadeOffStopsItAndTheBoxIsOpaqueAgain) {
    tip->setFaceOutMode(true);
    // This lands inside the fade, and the assertion after it makes sure there is a running fade to
    // stop.
    advance(1.1);
    ASSERT_LT(tip->getOpacity(), 255);
    tip->setFaceOutMode(false);
    // Long enough to pass the moment at which the fade would have removed the box.
    advance(2);
    EXPECT_TRUE(open());
    EXPECT_EQ(tip->getOpacity(), 255);
}

TEST_F(TipDlgTest, LeavingTheSceneStopsTheCountdown) {
    int cancels = 0;
    tip->setCallBackCancel([&cancels] { ++cancels; });
    tip->showTip("倒计时", 1);
    tip->removeFromParent();
    EXPECT_FALSE(tip->isCountingDown());
    // A countdown of 1 would act as cancel on its second tick, so three seconds would show a timer
    // that outlived the removal.
    advance(3);
    EXPECT_EQ(cancels, 0);
}

}  // namespace
}  // namespace uiviewtest
