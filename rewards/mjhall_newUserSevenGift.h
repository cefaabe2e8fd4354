#pragma once
// The new-user seven-day gift: seven red envelopes, one a day, with each
// day's rewards and state, the player's reward-point total, and today's
// envelope to open. It draws only from the seven-day list the hall
// controller stores in UserInfo (NewUserSignListRsp); the hall names it
// "newUserSevenGift".
//
// Opening plays the opening screen; its button sends NewUserSignActionReq
// once and waits. Today's envelope shows as opened, the awards play and the
// point total grows only when the server's answer succeeds; a refusal
// leaves the envelope openable. Until the answer, or the loading overlay's
// time-out, nothing more is sent.
#include <map>
#include <memory>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/GlobalAnimation.h"
#include "core/Loading.h"
#include "hall/RewardsTargets.h"

namespace rewards {

class mjhall_newUserSevenGift : public core::CXUiViewBase, public hall::NewUserSevenGiftTarget {
  public:
    static constexpr const char* kEnvelopeTimeline = "hall_new/plaza/hall_new_hongbao.csb";
    static constexpr const char* kOpeningLayout = "hall_new/plaza/hall_new_kaihongbao.csb";
    static constexpr const char* kRulesLayout = "hall_new/plaza/hall_new_shuoming.csb";
    static constexpr const char* kOpenedImage = "active_redbag_yilingqu.png";
    static constexpr const char* kOpeningName = "kaihongbao";
    static constexpr const char* kRulesName = "shuoming";
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_qirilibao.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Panel_1", core::bindVar("Panel_1", Panel_1)},
                                           {"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    mjhall_newUserSevenGift() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    void newUserSignActionRsp(const bs::clientex::NewUserSignActionRsp& reply) override;

    // The horizontal scroll percentage for today's day number.
    static float scrollPercent(int signinSum);
    engine::NodePtr envelope(int day) const;
    // The state look of an envelope (1 opened, 2 expired, 3 waiting, 4 openable).
    void showState(const engine::NodePtr& envelope, int state);
    void startOpening();
    void takeReward();
    const core::GlobalAnimation::AwardMap& todayAwards() const { return todayAwards_; }
    const std::shared_ptr<core::Loading>& loading() const { return loading_; }

    std::shared_ptr<engine::Node> Panel_1;
    std::shared_ptr<engine::Node> Image_bg;

  private:
    void fill();
    void showRewards(const engine::NodePtr& envelope, const bs::clientex::NewUserSignItem& day,
                     bool today);
    void addFullScreen(const char* layout, const char* name);
    void onPaperMarket(engine::ui::Widget& button);
    void close();

    std::vector<engine::NodePtr> envelopes_;
    std::shared_ptr<core::Loading> loading_;
    core::GlobalAnimation::AwardMap todayAwards_;
    long long todayPoints_ = 0;
    int today_ = 0;
    bool pending_ = false;
    bool sent_ = false;
    bool closing_ = false;
};

}  // namespace rewards
