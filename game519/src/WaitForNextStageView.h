#pragma once
// WaitForNextStageView, the view between turns of a match: the own rank and
// the player total, the tables still playing, the promoted count and a bar
// of six stages where the stages of the current stage set are ticked and
// carry their promotion count (base × 2^(6 − stage)), two progress bars at
// the share of the stages behind, and a head marker (the player's own head
// in a circle, bobbing) above the current stage.
#include <array>
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ui/LoadingBar.h"

namespace game519 {

class WaitForNextStageView : public engine::Layer {
  public:
    static constexpr int kStages = 6;
    static constexpr const char* kBarImage = "hall_new/login/login_progress.png";
    static constexpr const char* kHeadLoop = "match/touxiangdonghua.csb";
    static constexpr float kHeadSize = 66;

    static std::shared_ptr<WaitForNextStageView> create();
    WaitForNextStageView();

    // Mode 1 waiting for the other tables, 2 promoted, 3 eliminated; a stage
    // number outside 1 to 6 hides the stage bar.
    void setViewParameters(int mode, int current, int first, int base);
    void setProgress(int current, int first, int base);
    void setRemainTables(int n);
    void setMyRank(int n);
    void setTotalPlayerCnt(int n);
    void setJinJiCnt(int n);

    engine::NodePtr Image_bg;
    std::shared_ptr<engine::Label> Image_title;
    std::shared_ptr<engine::Label> Left_Gold_Rank;
    std::shared_ptr<engine::Label> Right_Gold_Rank;
    engine::NodePtr Image_Sep;
    engine::NodePtr Image_Tip_Word;
    std::shared_ptr<engine::Label> Num_Remain;
    engine::NodePtr Image_JinJi;
    std::shared_ptr<engine::Label> NumJinJi;
    engine::NodePtr StageLoadingBar;
    engine::NodePtr JumpHead;
    // The own head's circle in the marker.
    engine::NodePtr I_Up;
    std::shared_ptr<engine::ui::LoadingBar> LoadingBar_1, LoadingBar_2;
    // Stage i + 1: its tick and its gold number.
    std::array<std::shared_ptr<engine::Label>, kStages> checkBoxes;
    std::array<std::shared_ptr<engine::Label>, kStages> goldNums;
    std::array<bool, kStages> ticked{};
    double barPercent = 0;
    int headStage = 1;

  private:
    float stageX(int stage) const;
};

}  // namespace game519
