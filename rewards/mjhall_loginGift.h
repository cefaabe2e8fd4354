#pragma once
// The daily sign-in dialog: the seven days of the player's sign-in week
// with each day's reward, the days already signed, and today's claim. It
// draws only from the sign-in record the hall controller stores in UserInfo
// (GetSignRewardConfigRsp); the hall names it "loginGift".
//
// A claim sends SignInReq once and waits: today turns to signed (in the
// dialog and in the stored record) only when the server's SignInRsp
// succeeds; a refusal leaves today claimable. Until the answer, or until
// the loading overlay gives up after its time-out, further taps send
// nothing.
#include <functional>
#include <memory>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "hall/RewardsTargets.h"

namespace rewards {

class mjhall_loginGift : public core::CXUiViewBase, public hall::LoginGiftTarget {
  public:
    static constexpr const char* kSlotTimeline = "hall_new/plaza/hall_new_meirijiangli.csb";
    static constexpr const char* kSignedToday = "今日已签到";
    static constexpr const char* kComeTomorrow = "今日已签到 请明日再来";
    static constexpr int kDays = 7;
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_loginGift.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
                                           {"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    mjhall_loginGift() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    void setCloseCallback(std::function<void()> fn) override { closeCallback_ = std::move(fn); }
    void signInRsp(const bs::client::SignInRsp& reply) override;

    void onClaim();
    void onClose();

    // Slot of day n (from 1), nullptr beyond the layout's slots.
    engine::NodePtr slot(int day) const;
    // Today's day number; 0 names no slot.
    int todaySlot() const { return today_; }
    bool claimPending() const { return pending_; }
    const std::shared_ptr<core::Loading>& loading() const { return loading_; }

    std::shared_ptr<engine::Node> Panel_Mask;
    std::shared_ptr<engine::Node> Image_bg;

  private:
    void fill();
    void setClaimable(bool claimable);
    void playClaimable(const engine::NodePtr& slot);
    void playJustClaimed(const engine::NodePtr& slot);
    void showSigned(const engine::NodePtr& slot);

    std::vector<engine::NodePtr> slots_;
    std::shared_ptr<core::Loading> loading_;
    std::function<void()> closeCallback_;
    int today_ = 0;
    bool pending_ = false;
    bool claimSent_ = false;
    bool closing_ = false;
};

}  // namespace rewards
