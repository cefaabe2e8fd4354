// The new-player notice and the desktop placeholder, driven by taps in the
// hall scene.
#include <gtest/gtest.h>

#include "common/RewardsUi.h"
#include "engine/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "hall/PlazaNeighbours.h"
#include "rewards/mjhall_activity_pc.h"
#include "rewards/mjhall_xinshouGift.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards {
namespace {

class XinshouGiftTest : public RewardsFixture {
  protected:
    // Fills the notice with the reply and sets the callback before it is opened, so the first look
    // already carries the reply's data. Returns null, after a reported failure, if no notice could
    // be made.
    std::shared_ptr<mjhall_xinshouGift> openNotice(const nlohmann::json& reply) {
        auto made = hall::PlazaNeighbours::get().mjhall_xinshouGift();
        auto notice = std::dynamic_pointer_cast<mjhall_xinshouGift>(made);
        EXPECT_NE(notice, nullptr);
        if (!notice) return nullptr;
        notice->refreshData(reply);
        notice->setCloseCallback([this] {
            ++closeCalls;
            // Records whether the layer is still under the hall at the moment of the call, since
            // the test cannot see that afterwards.
            stillOpenAtCallback = hall()->getChildByName("xinshouGiftLayer") != nullptr;
        });
        open(notice, "xinshouGiftLayer");
        return notice;
    }
    // Finds the notice by name each time and returns null once it has left the hall, so no test
    // holds on to a closed notice.
    engine::NodePtr part(const char* path) {
        auto notice = std::dynamic_pointer_cast<mjhall_xinshouGift>(
            hall()->getChildByName("xinshouGiftLayer"));
        return notice ? common::RewardsUi::find(notice->Image_bg, path) : nullptr;
    }
    // Reads the copied texts from the recorded bridge calls, in order. A call without an argument
    // still adds an entry, so the number of copies stays right.
    std::vector<std::string> clipboard() {
        std::vector<std::string> texts;
        for (const auto& call : bridgeCallsNamed("copyToPasteBoard"))
            texts.push_back(call.args.empty() ? "" : call.args[0].toText());
        return texts;
    }
    int closeCalls = 0;
    bool stillOpenAtCallback = false;
};

TEST_F(XinshouGiftTest, ClosingCopiesTheIdEvenWithoutTheCopyButtonAndRunsTheChainOnce) {
    bootToHall("android");
    ASSERT_NE(openNotice({{"Result", 10000}, {"Wechat", "brimo_kf01"}}), nullptr);
    EXPECT_EQ(textOf(part("Text_weixinnumb")), "brimo_kf01");
    snap("rewards_xinshou_notice");

    tapNode(part("btn_close"));
    // The second tap comes before any time has passed, while the closing notice is still in the
    // hall. The callback must not run twice, and the text must not be copied twice.
    tapNode(part("btn_close"));
    EXPECT_EQ(closeCalls, 1);
    EXPECT_TRUE(stillOpenAtCallback);
    advance(0.5);
    EXPECT_EQ(hall()->getChildByName("xinshouGiftLayer"), nullptr);
    // The copy button was not touched in this test, so the single entry comes from closing.
    EXPECT_EQ(clipboard(), std::vector<std::string>{"brimo_kf01"});
    EXPECT_EQ(closeCalls, 1);
}

TEST_F(XinshouGiftTest, CopyPutsTheIdOnTheClipboardAndClosingCopiesItAgain) {
    bootToHall("android");
    ASSERT_NE(openNotice({{"Wechat", "brimo_kf01"}}), nullptr);
    tapNode(part("btn_copy"));
    EXPECT_EQ(tipTexts(), std::vector<std::string>{mjhall_xinshouGift::kCopied});
    tapNode(part("btn_close"));
    advance(0.5);
    // Two entries are expected: one from the button and one from closing, which copies again even
    // though the id is already on the clipboard.
    EXPECT_EQ(clipboard(), (std::vector<std::string>{"brimo_kf01", "brimo_kf01"}));
}

TEST_F(XinshouGiftTest, AReplyWithoutWechatKeepsTheLayoutText) {
    bootToHall("android");
    ASSERT_NE(openNotice({{"Result", 10000}}), nullptr);
    // With no Wechat field in the reply the label keeps the text it has in the layout.
    EXPECT_EQ(textOf(part("Text_weixinnumb")), "BrimoKefu");
}

TEST_F(XinshouGiftTest, TheBoxWritesWhetherTheNoticeMayShowAgain) {
    bootToHall("android");
    ASSERT_NE(openNotice({}), nullptr);
    auto& store = engine::UserDefault::getInstance();
    // The key has not been written yet, so the default comes back and the notice may show.
    EXPECT_TRUE(store.getBoolForKey(mjhall_xinshouGift::kPopOutKey, true));
    auto box = std::dynamic_pointer_cast<engine::ui::CheckBox>(part("CheckBox"));
    ASSERT_NE(box, nullptr);
    tapNode(box);
    EXPECT_TRUE(box->isSelected());
    // The default passed is the opposite of the expected value, here and after the second tap. A
    // key that was never written would fail both checks, so they prove that each tap stored
    // something.
    EXPECT_FALSE(store.getBoolForKey(mjhall_xinshouGift::kPopOutKey, true));
    tapNode(box);
    EXPECT_TRUE(store.getBoolForKey(mjhall_xinshouGift::kPopOutKey, false));
}

class ActivityPcTest : public RewardsFixture {};

TEST_F(ActivityPcTest, ANewPlaceholderIsVisibleAndItsCloseOnlyHidesIt) {
    bootToHall("windows");
    auto made = hall::PlazaNeighbours::get().mjhall_activity_pc();
    ASSERT_NE(dynamic_cast<hall::ActivityPcTarget*>(made.get()), nullptr);
    open(made, "mjhall_activity_pc");
    EXPECT_TRUE(made->isVisible());
    snap("rewards_activity_pc");
    tapNode(common::RewardsUi::find(std::dynamic_pointer_cast<mjhall_activity_pc>(made)->ImgBg,
                                    "BtnClose"));
    advance(0.5);
    EXPECT_FALSE(made->isVisible());
    // Closing hides the placeholder but leaves it under the hall, where it can be shown again.
    EXPECT_EQ(made->getParent(), hall().get());
}

TEST_F(ActivityPcTest, RepeatedOpeningsOfOneScreenKeepOnePlaceholder) {
    bootToHall("windows");
    auto first = mjhall_activity_pc::showOn(scene(), "shareLayer");
    advance(0.5);
    first->hide();
    advance(0.5);
    // The earlier placeholder is hidden but still in the scene under this name, so it is found and
    // shown again instead of a second one being added.
    auto second = mjhall_activity_pc::showOn(scene(), "shareLayer");
    advance(0.5);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->isVisible());
    // Hiding must not leave the background shrunk: after reopening it has to be back at full size.
    EXPECT_NEAR(second->ImgBg->getScale(), 1.0, 1e-6);
    int count = 0;
    for (const auto& child : scene()->getChildren())
        if (child->getName() == "shareLayer") ++count;
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace rewards
