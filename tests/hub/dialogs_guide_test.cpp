// The guidance dialog the hub opens: its text by kind, its pop-in, its
// buttons and its removal on payments and fund updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalFunEvents.h"
#include "hub/HubGuideDialog.h"
#include "tests/hub/dialogs_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hub {
namespace {

// Opens guidance dialogs through the hub on the running logon scene and checks their text, panels,
// buttons and removal. open() sends the request through showGuideDialog() and hands back the last
// GuideDialog in child order, so the tests hold the very object the hub put on screen. dialogs()
// reads the scene's children afresh on each call, so a closed dialog drops out of the result once
// it is detached. Panels start at scale 0, so the tests let 0.3 seconds pass on the virtual clock
// before they tap a button.
class GuideTest : public DialogsFixture {
  protected:
    std::vector<std::shared_ptr<GuideDialog>> dialogs() const {
        std::vector<std::shared_ptr<GuideDialog>> found;
        for (const auto& child : scene()->getChildren())
            if (auto d = std::dynamic_pointer_cast<GuideDialog>(child)) found.push_back(d);
        return found;
    }
    std::shared_ptr<GuideDialog> open(int type, std::vector<std::int64_t> content,
                                      int entrance = 0) {
        GuideDialogInfo info{type, {content.begin(), content.end()}, entrance};
        hub().showGuideDialog(info);
        auto all = dialogs();
        // nullptr means no dialog is open at all. If an older one were still there, a request that
        // opened nothing would return that one instead.
        return all.empty() ? nullptr : all.back();
    }
};

struct TextCase {
    const char* name;
    int type;
    std::vector<std::int64_t> content;
    const char* text;
};

// gtest finds this overload by argument lookup and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class GuideTextTest : public GuideTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(GuideTextTest, TheDialogShowsTheTextOfItsKind) {
    const TextCase& c = GetParam();
    auto dialog = open(c.type, c.content);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->shownText(), c.text);
}

// The shortfalls are not all counted alike: kinds 1 and 5 expect 1000 - 400 + 1 = 601, kind 2
// expects 5 - 3 = 2, and kind 6 with a fourth number of 1 expects 1000 - 400 = 600. With two
// numbers only, kind 6 shows its fixed gift text. A list too short for its kind gives an empty
// text, yet the dialog still opens.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GuideTextTest,
    ::testing::Values(
        TextCase{"NoMoney", 1, {400, 1000}, "您还差601金币进入该房间"},
        TextCase{"NoTickets", 2, {3, 5}, "您还差2参赛门票就可以报名了"},
        TextCase{"TooRich",
                 3,
                 {100000, 0, 50000},
                 "您当前拥有的金币已达该房间上限\n推荐您可以进入更高级房进行游戏"},
        TextCase{"Relief",
                 4,
                 {1000, 5000},
                 "您获得了一次救济金补助,为你补足\n了1000金币,保险箱内剩余5000金币"},
        TextCase{"SafeBox", 5, {400, 1000}, "您当前拥有的金币不足,\n还差601进入该房间"},
        TextCase{"FirstGift", 6, {400, 1000}, "您看起来今天运气有点不好,买个首充礼包转转运吧"},
        TextCase{"FirstGiftShortfall", 6, {400, 1000, 0, 1}, "您还差600金币进入该房间"},
        TextCase{"TicketsForMatch", 7, {}, "您的参赛门票不足"},
        TextCase{"MissingNumbers", 1, {400}, ""}, TextCase{"ReliefWithoutGrant", 4, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideTest, TheMainPanelPopsInAndTheFirstGiftPanelForItsKind) {
    auto dialog = open(1, {400, 1000});
    // No frame has run since the request, so the pop-in is still at its start.
    EXPECT_EQ(dialog->guide_bg->getScale(), 0);
    advance(0.3);
    EXPECT_FLOAT_EQ(dialog->guide_bg->getScale(), 1);
    EXPECT_FALSE(dialog->guide_bg_gift->isVisible());
    EXPECT_FALSE(testkit::snapshot(*scene(), "dialogs_guide_nomoney").empty());
    tap("guide_bg/Panel_Close");
    EXPECT_TRUE(dialogs().empty());

    auto gift = open(6, {400, 1000});
    advance(0.3);
    EXPECT_FALSE(gift->guide_bg->isVisible());
    EXPECT_TRUE(gift->guide_bg_gift->isVisible());
    EXPECT_FLOAT_EQ(gift->guide_bg_gift->getScale(), 1);
    EXPECT_FALSE(testkit::snapshot(*scene(), "dialogs_guide_firstgift").empty());
}

// Kind 4 must outlive both events, while kinds 1, 3 and 2 must go with the event raised after
// them.
TEST_F(GuideTest, EveryRequestOpensANewDialogAndFundUpdatesCloseAllButTheReliefReport) {
    open(1, {400, 1000});
    open(3, {100000, 0, 50000});
    auto relief = open(4, {1000, 5000});
    EXPECT_EQ(dialogs().size(), 3u);
    core::dispatchEventByName("Fund_Change");
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0], relief);
    // The relief dialog is still open here, so the second event is also tested on a mix of kinds.
    open(2, {3, 5});
    core::dispatchEventByName("Pay_Change_Success");
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0], relief);
}

TEST_F(GuideTest, TheMainButtonClosesOrLeadsToTheFirstGift) {
    open(4, {1000, 5000});
    advance(0.3);
    ASSERT_TRUE(tap("guide_bg/Panel_btn/Image_btn_bg"));
    EXPECT_TRUE(dialogs().empty());

    open(5, {400, 1000});
    advance(0.3);
    ASSERT_TRUE(tap("guide_bg/Panel_btn/Image_btn_bg"));
    auto now = dialogs();
    // One dialog left, and of kind 6, means the kind 5 dialog closed itself as it opened the gift
    // dialog.
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0]->nType, 6);
    EXPECT_EQ(now[0]->shownText(), "您看起来今天运气有点不好,买个首充礼包转转运吧");
}

TEST_F(GuideTest, TheTaskButtonRaisesTaskShowAndCloses) {
    int shows = 0;
    core::registerCustomListener("Task_Show", [&shows](engine::EventCustom&) { ++shows; });
    auto dialog = open(2, {3, 5});
    advance(0.3);
    // The left button is checked for visibility first, as kind 2 has to show it before a tap can
    // mean anything.
    EXPECT_TRUE(dialog->guide_bg->getChildByName("Panel_btn")
                    ->getChildByName("Image_btn_bg_left")
                    ->isVisible());
    ASSERT_TRUE(tap("guide_bg/Panel_btn/Image_btn_bg_left"));
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(dialogs().empty());
}

}  // namespace
}  // namespace hub
