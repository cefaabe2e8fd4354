#pragma once
// The panel that ends a match in a match-mode client: the win variant with
// the rank badge, the rank, the match title between its two side texts and
// a strip of the prizes won; the lose variant with the rank alone. Its
// buttons go back to the hall, share a screenshot of the result, or sign
// up again for the same plan.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace bridge {
class CapScreenShare;
}

namespace match::game {

// One prize won: fund id, name and count, in the server's order.
struct MatchPrizeEntry {
    int id = 0;
    std::string name;
    std::int64_t count = 0;
};

class MatchResult : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "match_new/match_resultOnTopRank.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)},
                                           {"btn_exit", core::bindVar("btn_exit", btn_exit)}};

    static constexpr const char* kSheet = "match/match2.plist";
    static constexpr const char* kSheetTexture = "match/match2.png";
    // The prizes' fund icons are the award sheet's frames.
    static constexpr const char* kPrizeSheet = "commonModule/AwardPlist.plist";
    static constexpr const char* kPrizeSheetTexture = "commonModule/AwardPlist.png";
    static constexpr const char* kWinTimeline = "match_new/match_ani_result1.csb";
    static constexpr const char* kLoseTimeline = "match_new/match_ani_result2.csb";
    static constexpr const char* kRewardItem = "match_new/match_resultRewardItem.csb";
    static constexpr const char* kUnknownFundIcon = "tp_jllibao.png";
    static constexpr const char* kNoShareOnDesktop = "PC端暂不支持分享功能";
    static constexpr const char* kShareFailed = "分享失败，请您稍后再试。";
    static constexpr const char* kShareFile = "matchResult.png";
    static constexpr float kPrizeGap = 20;
    static constexpr int kShareZ = 1000;

    static std::shared_ptr<MatchResult> create();
    MatchResult() { isNeedDoLayerOut = true; }
    void onCreate();

    void setResult(bool won, const std::string& title, int rank,
                   const std::vector<MatchPrizeEntry>& prizes);
    void refreshPrizes(const engine::NodePtr& strip, const std::vector<MatchPrizeEntry>& prizes);
    void GetScreenImgToShare();
    void captureShare(int kind);

    // The badge frame of a rank: ranks 1 to 3 their own, any other the fourth.
    static std::string rankBadge(int rank);

    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::ui::Widget> btn_exit;
    std::shared_ptr<engine::Node> panel_win;
    std::shared_ptr<engine::Node> nodeLose;
    std::shared_ptr<engine::ui::Widget> btn_share;
    std::shared_ptr<engine::ui::Widget> btn_continue;
    std::shared_ptr<bridge::CapScreenShare> capscr;
};

}  // namespace match::game
