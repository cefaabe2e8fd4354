#pragma once
// The online-time gift: a horizontal strip of levels (mjhall_onlineGiftCell),
// the last level first, each claimed by hand once its online time is
// reached. The hall names it "onlineGift" and passes the levels stored in
// UserInfo to setInfo.
//
// A claim sends DrawOnlineTaskGiftReq once and waits: the cell turns to
// claimed when the hall passes the success on (drawOnlineGiftRsp); a refusal
// leaves it claimable and ends the wait at once (drawOnlineGiftRefused); with
// no answer the loading overlay's time-out lets the player try again.
#include <memory>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "hall/RewardsTargets.h"
#include "rewards/mjhall_onlineGiftCell.h"

namespace rewards {

class mjhall_onlineGift : public core::CXUiViewBase, public hall::OnlineGiftTarget {
  public:
    static constexpr float kCellWidth = 148;
    // The most levels the strip shows, whatever the server sends.
    static constexpr size_t kMostLevels = 100;
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_zaixianGift.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    mjhall_onlineGift() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    void setInfo(const std::vector<bs::clientex::OnlineTaskItem>& levels,
                 int currentLevel) override;
    void drawOnlineGiftRsp(int taskLevel) override;
    void drawOnlineGiftRefused() override;
    void claim(int level);

    // The cell of that level, nullptr when there is none.
    std::shared_ptr<mjhall_onlineGiftCell> cell(int level) const;
    const std::shared_ptr<core::Loading>& loading() const { return loading_; }

    std::shared_ptr<engine::Node> Image_bg;

  private:
    void close();

    std::shared_ptr<core::Loading> loading_;
    bool pending_ = false;
    bool closing_ = false;
};

}  // namespace rewards
