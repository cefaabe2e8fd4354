/*
 * Draws the waiting panel between match stages and updates it through small setters. The
 * constructor builds every part once and keeps handles to them; later calls change texts,
 * visibility and positions without rebuilding. setViewParameters picks the title and visible rows
 * for a mode, then passes valid stage numbers on to setProgress, which redraws the stage bar. The
 * rank, player, table and promotion numbers have setters of their own and can arrive in any order.
 */
#include "game519/src/WaitForNextStageView.h"

#include <algorithm>

#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "game519/src/TableDraw.h"

namespace game519 {
namespace {
constexpr float kW = 640, kH = 360;
constexpr float kBarY = 90;
}  // namespace

std::shared_ptr<WaitForNextStageView> WaitForNextStageView::create() {
    return std::make_shared<WaitForNextStageView>();
}

WaitForNextStageView::WaitForNextStageView() {
    setName("WaitForNextStageView");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto bg = draw::panel(kW, kH, 18, {20, 30, 60, 230});
    bg->setPosition(win.width / 2 - kW / 2, win.height / 2 - kH / 2);
    Image_bg = bg;
    addChild(Image_bg, 0, "Image_bg");
    // Places a part in panel coordinates and hangs it under the panel, so the whole view moves
    // with Image_bg.
    auto add = [this](engine::NodePtr node, float x, float y, const std::string& name) {
        node->setPosition(x, y);
        Image_bg->addChild(node, 0, name);
    };
    Image_title = draw::label("等待其他桌结果", 30, {255, 230, 140}, true);
    add(Image_title, kW / 2, kH - 40, "Image_title");
    Left_Gold_Rank = draw::label("0", 34, {255, 210, 60});
    add(Left_Gold_Rank, kW / 2 - 60, kH - 100, "Left_Gold_Rank");
    Image_Sep = draw::label("/", 34, {255, 255, 255});
    add(Image_Sep, kW / 2, kH - 100, "Image_Sep");
    Right_Gold_Rank = draw::label("0", 34, {255, 255, 255});
    add(Right_Gold_Rank, kW / 2 + 60, kH - 100, "Right_Gold_Rank");
    Image_Tip_Word = draw::label("剩余桌数", 24, {220, 220, 220});
    add(Image_Tip_Word, kW / 2 - 80, kH - 160, "Image_Tip_Word");
    Num_Remain = draw::label("0", 26, {255, 210, 60});
    add(Num_Remain, kW / 2 + 20, kH - 160, "Num_Remain");
    // The unit word is a child of its number and moves with it. It gets its place beside the
    // digits in setRemainTables, once their width is known.
    Num_Remain->addChild(draw::label("桌", 24, {220, 220, 220}), 0, "wz_zhuo");
    Image_JinJi = engine::Node::create();
    add(Image_JinJi, kW / 2, kH - 200, "Image_JinJi");
    Image_JinJi->addChild(draw::label("晋级", 24, {220, 220, 220}), 0, "caption");
    NumJinJi = draw::label("0", 26, {255, 210, 60});
    NumJinJi->setPosition(60, 0);
    Image_JinJi->addChild(NumJinJi, 0, "NumJinJi");
    NumJinJi->addChild(draw::label("名", 24, {220, 220, 220}), 0, "wz_ming");

    StageLoadingBar = engine::Node::create();
    // At the origin of the panel, this group has the same coordinates as the panel, so stageX and
    // kBarY serve its children directly. Hiding the group hides bars, ticks, numbers and head
    // marker together.
    add(StageLoadingBar, 0, 0, "StageLoadingBar");
    // Two bars over the stages: the track and the run so far, both at the
    // share of the stages already behind the player.
    const auto bar = [this](const std::string& name, const char* image, float height) {
        auto loading = engine::ui::LoadingBar::create(image, 0);
        loading->setScale9Enabled(true);
        loading->setCapInsets({12, 8, 40, 8});
        // The bar spans from the centre of the first tick to that of the last: 570 - 70 = 500
        // units. With its anchor at the left middle it starts exactly at stage 1.
        loading->setContentSize({stageX(kStages) - stageX(1), height});
        loading->setAnchorPoint({0, 0.5f});
        loading->setPosition(stageX(1), kBarY);
        // The order of -1 puts the bars behind the ticks, which are added at 0.
        StageLoadingBar->addChild(loading, -1, name);
        return loading;
    };
    LoadingBar_1 = bar("LoadingBar_1", kBarImage, 18);
    LoadingBar_2 = bar("LoadingBar_2", kBarImage, 10);
    for (int i = 0; i < kStages; ++i) {
        const std::string n = std::to_string(i + 1);
        checkBoxes[i] = draw::label("○", 26, {200, 200, 200});
        checkBoxes[i]->setPosition(stageX(i + 1), kBarY);
        checkBoxes[i]->setTag(i + 1);
        StageLoadingBar->addChild(checkBoxes[i], 0, "CheckBox_" + n);
        goldNums[i] = draw::label("", 22, {255, 210, 60});
        goldNums[i]->setPosition(stageX(i + 1), kBarY + 34);
        goldNums[i]->setTag(i + 1);
        // Gold numbers stay hidden until setProgress ticks their stage.
        goldNums[i]->setVisible(false);
        StageLoadingBar->addChild(goldNums[i], 0, "Num" + n);
    }
    // The head marker: an arrow with the player's own head in a circle
    // above it, bobbing for ever.
    JumpHead = engine::Node::create();
    StageLoadingBar->addChild(JumpHead, 1, "JumpHead");
    JumpHead->addChild(draw::label("▼", 24, {255, 120, 80}), 0, "marker");
    I_Up = engine::Node::create();
    I_Up->setContentSize({kHeadSize, kHeadSize});
    I_Up->setAnchorPoint({0.5f, 0.5f});
    I_Up->setPosition(0, 44);
    JumpHead->addChild(I_Up, 1, "I_Up");
    // Without a custom face the circle stays empty and the arrow alone marks the stage.
    if (const auto& face = core::UserInfo::getInstance().GetCustomFace())
        core::createFaceImgViewGlobal(I_Up, {kHeadSize, kHeadSize}, 0, *face);
    // The bobbing is optional: when no timeline comes back, the marker stands still. The action is
    // attached to the node before it is told to loop.
    if (auto loop = engine::LayoutLoader::createTimeline(kHeadLoop)) {
        JumpHead->runAction(loop);
        loop->gotoFrameAndPlay(0, true);
    }
}

// Stages count from 1 and lie 100 units apart: stage 1 at 70, stage 6 at 570, which leaves 70
// units free on either side of the 640 wide panel.
float WaitForNextStageView::stageX(int stage) const { return 70 + (stage - 1) * 100.0f; }

void WaitForNextStageView::setViewParameters(int mode, int current, int first, int base) {
    // Switches the rank row and the table row separately, so each mode states both and nothing
    // remains from the mode before.
    const auto parts = [this](bool ranks, bool tables) {
        Image_Sep->setVisible(ranks);
        Left_Gold_Rank->setVisible(ranks);
        Right_Gold_Rank->setVisible(ranks);
        Image_Tip_Word->setVisible(tables);
        Num_Remain->setVisible(tables);
    };
    switch (mode) {
        case 1:
            Image_title->setString("等待其他桌结果");
            parts(true, true);
            break;
        case 2:
            Image_title->setString("恭喜晋级");
            parts(true, false);
            break;
        case 3:
            Image_title->setString("很遗憾被淘汰");
            parts(false, false);
            break;
        // An unknown mode keeps the title and rows as they were, yet the stage bar below is still
        // updated.
        default:
            break;
    }
    const auto inRange = [](int s) { return s >= 1 && s <= kStages; };
    // Both numbers must name a real stage. Otherwise the method leaves before setProgress, and the
    // ticks, percentage and head keep their last values behind the hidden bar.
    if (!inRange(current) || !inRange(first)) {
        StageLoadingBar->setVisible(false);
        return;
    }
    StageLoadingBar->setVisible(true);
    setProgress(current, first, base);
}

void WaitForNextStageView::setProgress(int current, int first, int base) {
    for (int stage = 1; stage <= kStages; ++stage) {
        // Ticks run from first to the last stage and do not depend on current, which moves just
        // the bars and the head.
        const bool on = stage >= first;
        ticked[stage - 1] = on;
        checkBoxes[stage - 1]->setString(on ? "●" : "○");
        goldNums[stage - 1]->setVisible(on);
        // The count halves with each stage and ends at base. With base 3 and first 4, stages 4, 5
        // and 6 show 3 << 2 = 12, 3 << 1 = 6 and 3.
        if (on) goldNums[stage - 1]->setString(std::to_string(base << (kStages - stage)));
    }
    // Stages behind the player are current - 1, so stage 1 gives 0 and stage 4 gives 3 * 100 / 6 =
    // 50 percent. The 100.0 keeps the division from truncating.
    barPercent = (current - 1) * 100.0 / kStages;
    LoadingBar_1->setPercent(static_cast<float>(barPercent));
    LoadingBar_2->setPercent(static_cast<float>(barPercent));
    // setProgress is public and may be called without the range check of setViewParameters; the
    // clamp keeps the head above a real stage.
    headStage = std::clamp(current, 1, kStages);
    JumpHead->setPosition(stageX(headStage), kBarY + 66);
}

void WaitForNextStageView::setRemainTables(int n) {
    Num_Remain->setString(std::to_string(n));
    // The new digits must be set first, since the offset is taken from their width; a wider number
    // pushes the unit word further right.
    Num_Remain->getChildByName("wz_zhuo")->setPosition(Num_Remain->getContentSize().width + 6 + 12,
                                                       Num_Remain->getContentSize().height / 2);
}

void WaitForNextStageView::setMyRank(int n) { Left_Gold_Rank->setString(std::to_string(n)); }

void WaitForNextStageView::setTotalPlayerCnt(int n) {
    Right_Gold_Rank->setString(std::to_string(n));
}

void WaitForNextStageView::setJinJiCnt(int n) {
    // Zero or less hides the whole row and keeps the old digits; the next positive count shows it
    // again with a fresh number.
    Image_JinJi->setVisible(n > 0);
    if (n <= 0) return;
    NumJinJi->setString(std::to_string(n));
    NumJinJi->getChildByName("wz_ming")->setPosition(NumJinJi->getContentSize().width + 6 + 12,
                                                     NumJinJi->getContentSize().height / 2);
}

}  // namespace game519
