/*
 * Keeps the waiting view's nodes and redraws them from plain numbers passed in by the caller.
 * onCreate gathers the nodes, including three arrays indexed by slot, and the other methods write
 * to them. setViewParameters is the entry to the ladder: it checks the slots, shows or hides the
 * bar and then calls setProgress. The rank, table and promotion texts are set independently and in
 * any order.
 */
#include "match/game/WaitForNextStageView.h"

#include <cmath>
#include <string>

#include "common/MatchViewKit.h"
#include "engine/ActionTimeline.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"

namespace match::game {

std::shared_ptr<WaitForNextStageView> WaitForNextStageView::create() {
    return core::CXUiViewBase::create<WaitForNextStageView>("");
}

void WaitForNextStageView::onCreate() {
    Image_title = common::childOf(Image_bg, "Image_title");
    Gold_Rank = common::childOf(Image_title, "Gold_Rank");
    desTip = common::childOf(Image_bg, "desTip");
    Num_Remain = common::childOf(desTip, "Num_Remain");
    NumJinJi = common::childOf(desTip, "NumJinJi");
    StageLoadingBar = common::childOf(Image_bg, "StageLoadingBar");
    LoadingBar_1 = common::childOf(StageLoadingBar, "LoadingBar_1");
    JumpHead = common::childOf(StageLoadingBar, "JumpHead");
    const auto gold = common::childOf(StageLoadingBar, "Panel_Num_Gold");
    const auto gray = common::childOf(StageLoadingBar, "Panel_Num_Gray");
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::string n = std::to_string(slot);
        // Slots count from 1 in the layout's node names and in the tags, but the arrays count from
        // 0, so slot 6 is stored at index 5.
        const auto i = static_cast<size_t>(slot - 1);
        checkBoxes[i] = common::childOf<engine::ui::CheckBox>(LoadingBar_1, "CheckBox_" + n);
        goldNums[i] = common::childOf(gold, "Num" + n);
        grayNums[i] = common::childOf(gray, "Num" + n);
        for (const engine::NodePtr& node :
             {engine::NodePtr(checkBoxes[i]), goldNums[i], grayNums[i]})
            if (node) node->setTag(slot);
    }
    if (JumpHead) {
        // The timeline is attached to the marker before playback begins; it then loops from frame
        // 0.
        auto timeline = engine::LayoutLoader::createTimeline(kHeadTimeline);
        JumpHead->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
}

void WaitForNextStageView::setViewParameters(int kind, int current, int first, int playerCount) {
    // Other kinds leave the title and these labels as they are; nothing here hides them again.
    if (kind == 1) {
        if (auto title = std::dynamic_pointer_cast<engine::ui::ImageView>(Image_title))
            title->loadTexture(kTitleFrame, engine::ui::TextureResType::PLIST);
        for (const auto& node : {desTip, Gold_Rank, Num_Remain})
            if (node) node->setVisible(true);
    }
    const auto outside = [](int slot) { return slot <= 0 || slot > kSlots; };
    // Either slot being out of range hides the whole bar and skips setProgress, so the ladder
    // keeps its previous contents while hidden.
    if (outside(current) || outside(first)) {
        if (StageLoadingBar) StageLoadingBar->setVisible(false);
        return;
    }
    // An earlier call may have hidden the bar, so it has to be shown again here.
    if (StageLoadingBar) StageLoadingBar->setVisible(true);
    setProgress(current, first, playerCount);
}

void WaitForNextStageView::setProgress(int current, int first, int playerCount) {
    for (int slot = 1; slot <= kSlots; ++slot) {
        const auto i = static_cast<size_t>(slot - 1);
        const bool inStage = slot >= first;
        if (checkBoxes[i]) checkBoxes[i]->setSelected(inStage);
        if (grayNums[i]) grayNums[i]->setVisible(false);
        if (!goldNums[i]) continue;
        goldNums[i]->setVisible(inStage);
        if (inStage) {
            // The count doubles with each slot before the last: with 3 players and first = 4,
            // slots 4, 5 and 6 show 12, 6 and 3. The largest factor is 32, at slot 1, and the
            // 64-bit product keeps a large count from overflowing int.
            const long long players =
                static_cast<long long>(playerCount) * (1LL << (kSlots - slot));
            common::setText(goldNums[i], std::to_string(players));
        }
    }
    // The bar covers the slots before the current one: slot 1 gives 0 percent and slot 4 gives 50.
    // The 100.0 makes this a floating-point division, so slot 2 keeps its fraction of about 16.7.
    if (auto bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(LoadingBar_1))
        bar->setPercent(static_cast<float>((current - 1) * 100.0 / kSlots));
    // This method is public and can be called without the range check in setViewParameters, so the
    // slot is clamped before it indexes the points: 0 becomes slot 1 and 9 becomes slot 6.
    const int at = current <= 0 ? 1 : (current > kSlots ? kSlots : current);
    if (JumpHead) JumpHead->setPosition(kHeadPoints[static_cast<size_t>(at - 1)]);
}

void WaitForNextStageView::setRemainTables(int tables) {
    common::setText(Num_Remain, "剩余" + std::to_string(tables) + "桌");
}

void WaitForNextStageView::setRank(int rank, int players) {
    common::setText(Gold_Rank, std::to_string(rank) + "/" + std::to_string(players));
}

void WaitForNextStageView::setJinJiCnt(int promoted) {
    // Zero or a negative count clears the label instead of printing a number.
    common::setText(NumJinJi, promoted > 0 ? "晋级人数" + std::to_string(promoted) : "");
}

}  // namespace match::game
