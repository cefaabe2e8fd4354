// The hub's tip box: one per scene, its four modes, callbacks and the
// countdown, on the virtual clock and through real touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "tests/hub/dialogs_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hub {
namespace {

// Sends tip requests through the hub and checks the box named tipDlg in the running scene. shown()
// and buttonShown() look the box up anew on each call, so they follow a reused box or a change of
// scene. Both dereference it unchecked and may be called only while a box is open. Time passes
// only through advance(), which makes countdown and fade exact to test.
class TipBoxTest : public DialogsFixture {
  protected:
    std::string shown() const { return box()->Text_Info->getString(); }
    bool buttonShown(const char* name) const {
        auto button = box()->Image_bg->getChildByName(name);
        // A button missing from the layout counts as not shown, so a false result does not prove
        // that the button exists.
        return button && button->isVisible();
    }
};

TEST_F(TipBoxTest, ARequestIsLoggedAndShownInTheScenesOneBox) {
    EXPECT_TRUE(hub().onTip("网络连接异常", 1));
    const auto lines = logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "onTip 提示字符串 = 网络连接异常"),
              lines.end());
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(shown(), "网络连接异常");
    EXPECT_TRUE(buttonShown("btn_sure"));
    EXPECT_FALSE(buttonShown("btn_cancel"));
    EXPECT_FALSE(testkit::snapshot(*scene(), "dialogs_onTip_mode1").empty());
}

TEST_F(TipBoxTest, ASecondRequestWithoutSecondsReusesTheBox) {
    int firstOks = 0;
    int secondOks = 0;
    hub().onTip("第一条", 1, [&firstOks] {
        ++firstOks;
        return true;
    });
    auto first = box();
    hub().onTip("第二条", 2, [&secondOks] {
        ++secondOks;
        return true;
    });
    EXPECT_EQ(box(), first);
    EXPECT_EQ(shown(), "第二条");
    EXPECT_TRUE(buttonShown("btn_cancel"));
    size_t boxes = 0;
    // box() returns a single match by name, so a second box would go unnoticed without this count.
    // Each comparison adds 0 or 1.
    for (const auto& child : scene()->getChildren()) boxes += child->getName() == "tipDlg";
    EXPECT_EQ(boxes, 1u);
    ASSERT_TRUE(tap("tipDlg/Image_bg/btn_sure"));
    // The reused box must carry the callback of the second request only.
    EXPECT_EQ(firstOks, 0);
    EXPECT_EQ(secondOks, 1);
    EXPECT_EQ(box(), nullptr);
}

TEST_F(TipBoxTest, ARequestWithSecondsWhileABoxIsOpenIsDropped) {
    // Mode 3 without seconds opens a box that has no countdown, so any countdown seen below would
    // have leaked in from the refused request.
    hub().onTip("请稍候", 3);
    EXPECT_FALSE(hub().onTip("比赛已经开始，是否加入？", 2, {}, {}, 10));
    EXPECT_EQ(shown(), "请稍候");
    EXPECT_FALSE(buttonShown("btn_sure"));
    EXPECT_FALSE(box()->isCountingDown());
}

TEST_F(TipBoxTest, TheQuestionCountsDownAndOneSecondAfterZeroActsAsCancel) {
    int cancels = 0;
    int oks = 0;
    ASSERT_TRUE(hub().onTip(
        "每日赛比赛已经开始，是否加入？", 2,
        [&oks] {
            ++oks;
            return true;
        },
        [&cancels] { ++cancels; }, 10));
    EXPECT_TRUE(buttonShown("btn_sure"));
    EXPECT_TRUE(buttonShown("btn_cancel"));
    // The first value is read before time passes, so the list ends up with eleven entries, 10 down
    // to 0.
    std::vector<int> counts{*box()->remainingSeconds()};
    for (int second = 1; second <= 10; ++second) {
        advance(1);
        ASSERT_NE(box(), nullptr) << second;
        counts.push_back(*box()->remainingSeconds());
    }
    EXPECT_EQ(counts, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // The countdown is part of the label text: the suffix is appended to the question and
    // rewritten as the seconds fall.
    EXPECT_EQ(shown(), "每日赛比赛已经开始，是否加入？?还剩0秒后自动关闭。");
    // At ten seconds the box shows 0 and is still open; the eleventh second closes it and runs the
    // cancel callback.
    advance(1);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 0);
}

TEST_F(TipBoxTest, ModeZeroHasNoButtonsAndIsGoneAfterItsFade) {
    hub().onTip("领取成功", 0);
    EXPECT_FALSE(buttonShown("btn_sure"));
    EXPECT_FALSE(buttonShown("btn_cancel"));
    // The box must still be there at 1.45 seconds and be gone by 1.55.
    advance(1.45);
    ASSERT_NE(box(), nullptr);
    advance(0.1);
    EXPECT_EQ(box(), nullptr);
}

TEST_F(TipBoxTest, AReuseInAnotherModeStopsTheFadeAndTheBoxStays) {
    hub().onTip("领取成功", 0);
    // At 1.2 seconds the mode 0 box is still alive. If its fade kept running after the reuse, the
    // box would vanish during the next five seconds.
    advance(1.2);
    hub().onTip("是否继续？", 2);
    advance(5);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getOpacity(), 255);
    EXPECT_TRUE(buttonShown("btn_cancel"));
}

TEST_F(TipBoxTest, ModeThreeStaysWithoutButtons) {
    hub().onTip("正在进入比赛", 3);
    advance(30);
    ASSERT_NE(box(), nullptr);
    EXPECT_FALSE(buttonShown("btn_sure"));
    EXPECT_FALSE(buttonShown("btn_cancel"));
}

TEST_F(TipBoxTest, AnOkCallbackThatDoesNotSayTrueKeepsTheBoxOpen) {
    int oks = 0;
    hub().onTip("确认退出？", 2, [&oks] {
        ++oks;
        return false;
    });
    ASSERT_TRUE(tap("tipDlg/Image_bg/btn_sure"));
    EXPECT_EQ(oks, 1);
    EXPECT_NE(box(), nullptr);
    // This request has no cancel callback, and cancel still has to close the box.
    ASSERT_TRUE(tap("tipDlg/Image_bg/btn_cancel"));
    EXPECT_EQ(box(), nullptr);
}

TEST_F(TipBoxTest, EachSceneHasItsOwnBox) {
    hub().onTip("大厅提示", 1);
    // Holding the pointer lets the test read the first box after its scene is no longer the
    // running one.
    auto logonBox = box();
    auto next = engine::Scene::create();
    engine::Director::getInstance().pushScene(next);
    // A scene pushed in this frame is the current one already.
    hub().onTip("新场景提示", 1);
    advance(kFrame);
    ASSERT_NE(box(), nullptr);
    EXPECT_NE(box(), logonBox);
    EXPECT_EQ(box()->getParent(), next.get());
    EXPECT_EQ(logonBox->Text_Info->getString(), "大厅提示");
}

}  // namespace
}  // namespace hub
