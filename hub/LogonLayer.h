#pragma once
// LogonLayer, the start and login screen: the only content of the logon
// scene, inside the host view KelLogonView. On each entry it waits for a
// network, lets the hot update of the hall resources run with itself as the
// update's hall delegate, then offers the login buttons (WeChat, the brand
// account, a channel SDK, and behind "more" Weibo and Alipay), requests the
// maintenance notice, applies the restart rule and, on Android, runs the
// run's one automatic login. It owns the account panel (LogonUI) and the
// registration panel (RegisterUI) as hidden children, receives the server's
// login reply from the hub and starts the hall on the first success of each
// visit, remembering the login kind and the last five brand accounts.
//
// The hub makes it with LogonLayer::create() (node name "LogonLayer").
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bridge/updateSingleGame.h"
#include "core/CXUiViewBase.h"
#include "core/SignedApiRequest.h"
#include "core/WebApiReply.h"
#include "engine/Label.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hub/LogonScreen.h"

namespace core {
class Loading;
}

namespace hub {

class KelLogonView;
class LogonLayerMarquee;
class LogonUI;
class RegisterUI;

class LogonLayer : public core::CXUiViewBase,
                   public LogonScreen,
                   public bridge::HallUpdateDelegate {
  public:
    const char* RESOURCE_FILENAME = "hall_new/login/hall_new_login.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Panel_Container", core::bindVar("Panel_Container", Panel_Container)},
        {"logo", core::bindVar("logo", logo)},
        {"Panel_Bottom", core::bindVar("Panel_Bottom", Panel_Bottom)},
        {"loginView", core::bindVar("loginView", loginView)},
        {"updateView", core::bindVar("updateView", updateView)},
        {"Text_1", core::bindVar("Text_1", Text_1)},
        {"Image_wenzi", core::bindVar("Image_wenzi", Image_wenzi)},
        {"Image_bg", core::bindVar("Image_bg", Image_bg)},
    };

    static constexpr const char* kNodeName = "LogonLayer";
    static constexpr const char* kLoadingText = "正在加载资源中 ~";
    static constexpr const char* kCheckingText = "检测版本更新中...";
    static constexpr const char* kNoticeLoadingText = "正在请求维护公告";
    static constexpr const char* kAgreementTip = "温馨提示：非常抱歉，同意用户使用协议方可登陆。";
    static constexpr const char* kNoHostViewTip = "您的账号存在登陆异常，请您联系客服解决，谢谢！";
    static constexpr const char* kRestartTip = "亲爱的玩家!本次重大更新需要您重启App";
    static constexpr const char* kLeaveTip = "您确定离开游戏？";
    static constexpr const char* kBusyToast = "正在拼命更新游戏中...请您耐心等待";
    static constexpr const char* kNoticePrefix = "尊敬的各位玩家!游戏例行维护时间:从";
    static constexpr const char* kMoreLoginsTimeline = "hall_new/login/hall_new_tc.csb";
    static constexpr const char* kUpdateTipsName = "common_update_tips";
    static constexpr const char* kVemoLogo = "hall_new/res/logo_VEMODDZ.png";
    static constexpr double kNetworkWaitSeconds = 0.5;

    static constexpr const char* kSelectedServiceKey = "IS_SELECTED_SEVICE";
    static constexpr const char* kLastLoginTypeKey = "LastLoginType";
    static constexpr const char* kAccountKey = "Account";
    static constexpr const char* kPasswordKey = "Password";
    static constexpr const char* kRestartVersionKey = "kel_need_restart_version";
    static constexpr const char* kRestartDoneKey = "kel_need_restart_version_isrestart";

    // The screen as the hub places it in the logon scene.
    static std::shared_ptr<LogonLayer> create();
    LogonLayer() { isNeedDoLayerOut = true; }
    const char* getDescription() const override { return "LogonLayer"; }

    void onCreate();
    void onEnter() override;
    void onExit() override;

    // ---- the hub's calls ----

    // Client sub id 2 (the login reply); every other sub id is ignored.
    void onClientMessage(int apptype, int appid, int subid, const std::string& data,
                         int64_t session) override;
    // The app-version check's update dialog, shown once.
    void showUpdate(const nlohmann::json& info, const std::string& source);
    // The run's one automatic login.
    void autoLogin();
    // Starts the login of the named button without the agreement test.
    void callLoginByBtnName(const std::string& name);

    // ---- hot-update delegate ----

    void onNoNewVersion() override;
    void onError() override;
    void onProgress(int percent) override;
    void onSuccess() override;
    // The game-delegate operations; the updater uses this screen only as
    // its hall delegate.
    void onBusy();
    void waitingQuene() {}

    // ---- internal operations, open to the tests ----

    void checkNetWork();
    void checkHallUpdate();
    void enterLoginView();
    void onTouchLoginEvent(engine::ui::Widget& button);
    void onCheckBox(engine::ui::CheckBox::EventType event);
    void restartApp();
    void ShowAppBottomInfo();
    void onResigterKeyBoardEvent();
    void getNotice(int type = 1);
    void getNoticeSuccess(const core::WebApiReply& reply);
    // The click-count hook; it counts nothing.
    void tongJiClickCount() {}
    // The maintenance-notice request's fields, signed.
    static core::SignedApiRequest noticeRequest(int type);

    // ---- bound children ----
    engine::NodePtr Panel_Container;
    engine::NodePtr logo;
    engine::NodePtr Panel_Bottom;
    engine::NodePtr loginView;
    engine::NodePtr updateView;
    std::shared_ptr<engine::ui::Text> Text_1;
    engine::NodePtr Image_wenzi;
    engine::NodePtr Image_bg;

    // ---- fields ----
    // The agreement box is ticked.
    bool bCheckBoxSelected = false;
    // A login reply is awaited: true at creation and at every entry.
    bool bFirstLogin = true;
    // The network-wait timer runs.
    bool hallUpdateHandle() const;
    std::shared_ptr<LogonUI> logonui;
    std::shared_ptr<RegisterUI> registerui;
    std::shared_ptr<core::Loading> loading;
    engine::NodePtr marqueetxt;
    // The version label (ShowAppBottomInfo).
    std::shared_ptr<engine::Label> versionLabel;

  private:
    engine::NodePtr loginChild(const std::string& name) const;
    void addLoginArt();
    void wireLoginButtons();
    void hideUntilOnline();
    void addPanels();
    void wireLoginButton(const std::string& name, const char* record);
    void wireAgreement();
    void placeLogos();
    void wireCustomerService();
    void layoutButtons();
    void hideLoginPanels();
    void postSavedAccount(KelLogonView& view);
    // False when the handling of the reply ends with it.
    bool onLoginSucceeded();
    LogonLayerMarquee* marquee() const;
    std::weak_ptr<LogonLayer> weakSelf();
};

}  // namespace hub
