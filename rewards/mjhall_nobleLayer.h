#pragma once
// The noble dialog of the hall: one page per noble level with the level's
// benefits (server-configured markup in a RichTextEx), the level's gift and
// its claim image, and the player's recharge progress towards the next
// level. The hall keeps it as its child "mjhall_nobleLayer", fills it with
// every GetNobleRewardRsp (setInfo) and marks a confirmed claim
// (setBtnEnable); closing only hides it.
//
// The benefit markup comes from the server: tags the label does not know
// show nothing. The progress bar of a next level whose sum is 0 is full.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "client.pb.h"
#include "core/CXUiViewBase.h"
#include "hall/NobleLayerTarget.h"

namespace engine::ui {
class PageView;
}

namespace rewards {

class mjhall_nobleLayer : public core::CXUiViewBase, public hall::NobleLayerTarget {
  public:
    using Dispatcher = std::function<void(const engine::NodePtr& button)>;
    static constexpr float kGoldBoxX = 260;
    static constexpr float kPropBoxX = 383;
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_vip.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Image_vipbg", core::bindVar("Image_bg", Image_bg)},
        {"Panel_Mask_Tip", core::bindVar("Panel_Mask_Tip", Panel_Mask_Tip)}};

    mjhall_nobleLayer() { isNeedDoLayerOut = true; }
    void onCreate(Dispatcher callback);
    void onEnter() override;

    void setInfo(const bs::client::GetNobleRewardRsp& reply);
    void setBtnEnable(int nobleLevel) override;
    void show() override;
    void hide();

    // The level entry, nothing before a reply gave it.
    const bs::client::NobleRewardCfg* entry(int level) const;
    int shownLevel() const { return noble_level_ > 0 ? noble_level_ : 1; }
    int max_level() const { return max_level_; }
    std::shared_ptr<engine::ui::PageView> pageView() const;
    // The levels that have a benefit text: 1..n with every "noble_" key present.
    static int benefitLevels();

    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::Node> Panel_Mask_Tip;

  private:
    void bindButtons();
    void showLevel(int level);
    void showProgress(const bs::client::GetNobleRewardRsp& reply);
    void buildPages();
    void showClaimImage(int isReceived);
    void placeBoxes(bool withTickets);
    void loadFrame(const char* path, const std::string& frame);

    Dispatcher callback_;
    std::map<int, bs::client::NobleRewardCfg> config_;
    int noble_level_ = 0;
    int max_level_ = 7;
    float goldBoxX_ = 0;
    float propBoxX_ = 0;
};

}  // namespace rewards
