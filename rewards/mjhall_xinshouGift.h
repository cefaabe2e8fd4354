#pragma once
// The new-player notice: asks a newly registered player to add the service
// WeChat account the server names, copies that id on request, and offers a
// box to stop showing the notice ("xin_shou_pop_out", read by the hall
// before it opens the notice). The hall names it "xinshouGiftLayer".
//
// Closing leaves the clipboard alone unless the player pressed copy: the
// player may hold something of their own there.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/CXUiViewBase.h"
#include "hall/RewardsTargets.h"

namespace rewards {

class mjhall_xinshouGift : public core::CXUiViewBase, public hall::XinshouGiftTarget {
  public:
    static constexpr const char* kPopOutKey = "xin_shou_pop_out";
    static constexpr const char* kCopied = "复制成功，请前往微信添加微信号领取奖励";
    const char* RESOURCE_FILENAME = "commonModule/xinshouGift_heng.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    mjhall_xinshouGift() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    void refreshData(const nlohmann::json& reply) override;
    void setCloseCallback(std::function<void()> fn) override { closeCallback_ = std::move(fn); }
    void show();
    void onCopy();
    void onClose();

    std::shared_ptr<engine::Node> Image_bg;

  private:
    std::string wechatId() const;

    std::function<void()> closeCallback_;
    bool closing_ = false;
};

}  // namespace rewards
