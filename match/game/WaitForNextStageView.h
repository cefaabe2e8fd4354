#pragma once
// The next-stage view of a match-mode client, shown between turns: the own
// rank over the players left, the tables still playing, the promoted count
// and a ladder of six stage slots. The stage's last turn is slot 6; a slot
// from the first of the stage on is ticked and shows the players it holds
// (count x 2^(6 - slot)), earlier slots are blank. A marker stands over the
// current slot.
#include <array>
#include <memory>

#include "core/CXUiViewBase.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine::ui {
class CheckBox;
}

namespace match::game {

class WaitForNextStageView : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "match_new/match_waitForNextStageView.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    static constexpr int kSlots = 6;
    static constexpr const char* kHeadTimeline = "match_new/match_aniHead.csb";
    static constexpr const char* kTitleFrame = "match_new_dengdaijieguo.png";
    // The marker's point over each slot, in the bar's coordinates.
    static constexpr std::array<engine::Vec2, kSlots> kHeadPoints{
        {{-438, 102}, {-270, 102}, {-92, 110}, {82, 114}, {258, 128}, {428, 138}}};

    static std::shared_ptr<WaitForNextStageView> create();
    WaitForNextStageView() { isNeedDoLayerOut = true; }
    void onCreate();

    // Kind 1 shows the waiting title with the rank and the tables; then the
    // ladder, hidden when a slot lies outside 1 to 6.
    void setViewParameters(int kind, int current, int first, int playerCount);
    void setProgress(int current, int first, int playerCount);
    void setRemainTables(int tables);
    void setRank(int rank, int players);
    void setJinJiCnt(int promoted);

    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::Node> Image_title;
    std::shared_ptr<engine::Node> Gold_Rank;
    std::shared_ptr<engine::Node> desTip;
    std::shared_ptr<engine::Node> Num_Remain;
    std::shared_ptr<engine::Node> NumJinJi;
    std::shared_ptr<engine::Node> StageLoadingBar;
    std::shared_ptr<engine::Node> LoadingBar_1;
    std::shared_ptr<engine::Node> JumpHead;
    std::array<std::shared_ptr<engine::ui::CheckBox>, kSlots> checkBoxes{};
    std::array<std::shared_ptr<engine::Node>, kSlots> goldNums{};
    std::array<std::shared_ptr<engine::Node>, kSlots> grayNums{};
};

}  // namespace match::game
