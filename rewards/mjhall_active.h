#pragma once
// The activity and notice centre, the hall's child "ActiveView": an
// activity tab whose side buttons each show a panel (two game promotions,
// the official account, the flash-sale list, the score match) and a notice
// tab with three fixed notices. The flash-sale rows (MjHallActiveItem) come
// from the hall, which hands on what requestPanicBuyingList of the hub built;
// a purchase passes the server's check and then the payment service.
//
// The score match's rank page gets a signed, DES-enciphered query; the
// login password hash in it is never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "hall/RewardsTargets.h"
#include "rewards/MjHallActiveItem.h"

namespace rewards {

class mjhall_active : public core::CXUiViewBase, public hall::ActiveViewTarget {
  public:
    using Dispatcher = std::function<void(const engine::NodePtr& button)>;
    static constexpr float kPitch = 80;
    // The most flash-sale rows the list builds, whatever the server sends.
    static constexpr size_t kMostRows = 100;
    static constexpr const char* kAccount = "Brimo游戏中心官方网站";
    static constexpr const char* kCopied = "复制成功，请前往微信添加微信号领取奖励";
    static constexpr const char* kLoadingText = "数据请求中……";
    static constexpr const char* kRankAppId = "10016";
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_active.csb";
    core::ResourceBinding RESOURCE_BINDING{{"PanelMask", core::bindVar("PanelMask", PanelMask)},
                                           {"ImgBg", core::bindVar("ImgBg", ImgBg)}};

    mjhall_active() { isNeedDoLayerOut = true; }
    void onCreate(Dispatcher ontouch_event);

    // ---- hall::ActiveViewTarget ----
    void setJumpToDDZMatch(std::function<void()> fn) override { jumpToMatch_ = std::move(fn); }
    void setGotoGameByPageid(std::function<void(int64_t)> fn) override {
        gotoGame_ = std::move(fn);
    }
    void setCloseCallBack(std::function<void()> fn) override { closeCallback_ = std::move(fn); }
    void setAutoPop(bool flag) override { isAutoPop_ = flag; }
    void show() override;
    void hideLoading() override;
    void setActiveItems(const std::vector<hub::PanicBuyingRow>& rows) override;
    void onPanicBuyVerity(const core::Value& itemType, const core::Value& price,
                          const core::Value& sysId, const core::Value& gold) override;

    // The activity buttons shown, top-down.
    std::vector<std::string> visibleActivityButtons() const;
    const std::vector<std::shared_ptr<MjHallActiveItem>>& rows() const { return rows_; }
    const std::shared_ptr<core::Loading>& loading() const { return loading_; }
    // The rank page's query text before it is enciphered.
    static std::string rankQuery();
    void onPurchase(MjHallActiveItem& row);
    void onDetail();
    void onClose();
    // The activity pages of the maker's web site as the child "active_web".
    void onBtngotoMSweb();
    void onBtnGotoWebDouDiZhu();

    std::shared_ptr<engine::Node> PanelMask;
    std::shared_ptr<engine::Node> ImgBg;

  private:
    void buildTabs();
    void placeActivityButtons();
    void wireControls();
    void pay(const core::Value& price, const core::Value& sysId, int payType,
             const core::Value& gold);
    void stopRows();
    void openActivityPage(const std::string& path);

    Dispatcher ontouch_event_;
    std::function<void()> jumpToMatch_;
    std::function<void(int64_t)> gotoGame_;
    std::function<void()> closeCallback_;
    bool isAutoPop_ = false;
    int payType_ = 0;
    bool closing_ = false;
    std::vector<core::TabEntry> topTabs_, activityTabs_, noticeTabs_;
    std::vector<std::shared_ptr<MjHallActiveItem>> rows_;
    std::shared_ptr<core::Loading> loading_;
};

}  // namespace rewards
