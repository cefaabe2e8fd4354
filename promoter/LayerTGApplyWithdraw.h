#pragma once
// The withdrawal dialog: a promoter of level 1 or above takes an amount out
// of the promoter balance to Alipay. Without a held Alipay user id the
// host's Alipay authorisation runs first and its answer ("OnLoginAliPay")
// sends the withdrawal; a WeChat open id from the host ("OnGetTARNTOpenId")
// sends a WeChat withdrawal instead. Either answer sends only for a
// withdrawal the player started with the button, and only once: the amount
// is forgotten as soon as its request is sent. Amounts are compared in
// integer cents. Made with no parameters; the opener names it and adds it
// to the running scene.
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/Event.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGApplyWithdraw : public core::CXUiViewBase {
  public:
    static constexpr const char* kNotPromoter = "普通推广员不能领取";
    static constexpr const char* kBadInput = "您的输入有误，请核准信息后重新输入";
    static constexpr const char* kNotEnough = "领取金额不足";
    static constexpr const char* kBelowMinimum = "领取金额必须在 %d元 以上";
    static constexpr const char* kToAlipay = "领取成功后将转入到您的支付宝账户中";
    static constexpr const char* kCheckAlipay = "请在支付宝中查收";
    static constexpr const char* kResultLayout = "hall_new/spreader/LayerTGWithdrawResult.csb";
    static constexpr const char* kResultName = "withdrawResult";

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGApplyWithdraw.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGApplyWithdraw() { isNeedDoLayerOut = true; }

    void onCreate();
    void show();

    void onPressWithdrawCashBtn();
    void updateMoney();
    void onLoginAliPay(const engine::EventCustom& event);
    void onGetTARNTOpenId(const engine::EventCustom& event);

    // The amount that passed the button's tests and waits for its request;
    // nothing once sent.
    std::optional<long long> pendingCents() const { return money_; }

    std::shared_ptr<engine::ui::Widget> _frameBg;

  private:
    void processWithdraw();
    void onWithdrawCallFunc(bool success);
    void showWithdrawSuccessResult();
    void clearAmount();
    void onFieldEvent(engine::ui::TextField::EventType type);
    // Forgets the pending amount and hands it out, once.
    std::optional<long long> takeAmount();

    long long balanceCents_ = 0;
    long long spreaderId_ = 0;
    long long minWithdrawCents_ = 100;
    std::optional<long long> money_;
    std::shared_ptr<engine::ui::TextField> field_;
};

}  // namespace promoter
