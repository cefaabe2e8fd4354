#pragma once
// The red-envelope hall's activity dialog with three tabs: contact (the
// official account, a WeChat id and the customer-service contact, each
// copied by its button), the daily relive tasks (buy the charge gift, share
// once) and the invite tasks (invite new friends for beans or vouchers).
// The hall names it "activity"; refreshData redraws the relive tasks after
// every relief reply.
//
// An invite award is asked for once at a time; the hall's
// "GET_EXTENSION_AWARD" (which names no task) goes to the row whose request
// is waiting, and the dialog removes only its own listener when it leaves.
#include <functional>
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "engine/HttpResponse.h"
#include "hall/NodeEventListeners.h"
#include "hall/RewardsTargets.h"

namespace rewards {

class redBag_activityRow;

// A parent of the dialog that opens the charge gift when the relive tab's
// charge button asks for it. No screen of the client offers it yet.
class ChargeGiftOpener {
  public:
    virtual ~ChargeGiftOpener() = default;
    virtual void onChargeGiftClick() = 0;
};

class redBag_activity : public core::CXUiViewBase, public hall::RedBagActivityTarget {
  public:
    static constexpr const char* kAwardEvent = "GET_EXTENSION_AWARD";
    // Raised by the hall controller when the server refuses an award: the
    // wait ends at once, so the player may ask again.
    static constexpr const char* kAwardRefusedEvent = "GET_EXTENSION_AWARD_REFUSED";
    static constexpr const char* kContactKey = "cache_customWxData";
    static constexpr const char* kContactStampKey = "state_cache_wx_info";
    static constexpr size_t kContactMaxBytes = 256;
    static constexpr int kInviteTaskType = 7;
    static constexpr const char* kJumpText = "正在跳转中...";
    const char* RESOURCE_FILENAME = "redBag_activity.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    redBag_activity();
    void onCreate();
    void onEnter() override;
    void onExit() override;

    // 1 contact, 2 relive, 3 invite; other values change nothing.
    void setShowMode(int mode);
    void refreshData() override;
    void setCallBack(std::function<void()> callback) { callback_ = std::move(callback); }
    void hideLoadingView();
    void show();
    void hide();

    // The store keeps a contact reply of status 200 and at most 256 bytes.
    static bool acceptContactReply(const engine::HttpResponse& response);
    // The address of the contact refresh on the live hall web host.
    static std::string contactUrl();
    // The reset line of the invite rules for the period's end date.
    static std::string periodText(const std::string& endDate);

    const std::shared_ptr<core::Loading>& loading() const { return loading_; }
    std::shared_ptr<redBag_activityRow> inviteRow(int position) const;

    std::shared_ptr<engine::Node> Image_bg;

  private:
    void bindButtons();
    void selectTab(const std::string& tabName);
    void fillContacts();
    void writeRules();
    void buildInviteList();
    void refreshContacts();
    void onChargeGo();
    void onShareGo();
    void onInvite();
    void onAward(redBag_activityRow& row);
    void onAwardArrived();
    void onAwardRefused();
    void close();
    void showTaskDone(const std::string& box);

    std::function<void()> callback_;
    std::shared_ptr<core::Loading> loading_;
    hall::NodeEventListeners listeners_;
    std::weak_ptr<redBag_activityRow> awardWaiting_;
};

}  // namespace rewards
