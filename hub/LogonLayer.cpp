/*
 * Runs the logon screen from its creation to the login reply. onCreate builds the widgets and
 * wires their taps; onEnter starts a repeating network check, which asks the hot updater for news
 * once the device is online. The updater answers through the delegate methods, and unless new
 * resources are loaded the path ends in enterLoginView, which fetches the notices and shows the
 * login buttons. A tap or the automatic login starts a login, whose reply reaches onClientMessage.
 * bFirstLogin lets login replies through until one succeeds, and that one moves on through
 * DataTrans::onPlazaStart.
 */
#include "hub/LogonLayer.h"

#include "bridge/help.h"
#include "client.pb.h"
#include "core/App.h"
#include "core/Clock.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunTime.h"
#include "core/GlobalFunView.h"
#include "core/Loading.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "core/olvOtherConfig.h"
#include "core/protoTrans.h"
#include "core/sendMyHttpReq.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UnusedSpriteFrames.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"
#include "hub/KelLogonView.h"
#include "hub/LogonLayerAccounts.h"
#include "hub/LogonLayerMarquee.h"
#include "hub/LogonLayerParts.h"
#include "hub/LogonLayerUpdateTips.h"
#include "hub/LogonUI.h"
#include "hub/RegisterUI.h"

namespace hub {
namespace {

// schedule, unschedule and hallUpdateHandle must all use this one key, or the wait could not be
// found and stopped.
constexpr const char* kNetworkWaitKey = "checkNetWork";
constexpr int kTopZOrder = 10000;
constexpr int kReviewHiddenTags[] = {126, 128};
// enterLoginView hides all of these before it picks the ones to show; a button left out of the
// list would keep its earlier visibility.
constexpr const char* kLoginButtons[] = {"btn_brimo_login", "btn_wx_login", "btn_u8_login",
                                         "btn_yk_login", "btn_other"};

core::Globals& globals() { return core::App::get().globals(); }
core::olvOtherConfig& config() { return core::olvOtherConfig::get(); }
bridge::help& help() { return bridge::help::getInstance(); }
engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
DataTrans& hub() { return DataTrans::getInstance(); }
engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

bool reviewMode() { return core::isHostReviewFlag(); }
bool ownAccountPanel() { return config().global_enable_kel_login == 1; }

bool isU8Logon() { return help().getU8LogonType().toText() == "u8logon"; }

// Called when a login is started; onClientMessage records the matching end time when the reply
// arrives.
void recordLoginStart() { help().ITEvent_login_start_time = core::Clock::current().nowMs(); }

// A null name stands for a button without a click event, such as btn_u8_login, and gives a null
// record.
const core::EventRecord* record(const char* name) {
    return name ? core::eventConfig::get().record(name) : nullptr;
}

// The version stored under the updater's key or, while none is stored, the one the app was shipped
// with.
std::string hallResourceVersion() {
    return store().getStringForKey(bridge::updateSingleGame::kHallVersionKey,
                                   globals().MarkKelResVersion);
}

// Both texts must convert to a number: two malformed texts do not match, even when they are
// identical.
bool sameNumber(const std::string& a, const std::string& b) {
    auto x = core::Value(a).toNumber();
    auto y = core::Value(b).toNumber();
    return x && y && *x == *y;
}

// A neighbour's web call: one that cannot be made (a setting missing from
// the deployment) is reported like any script error and the screen goes on.
void webCall(const char* what, const std::function<void()>& call) { engine::guarded(what, call); }

// A notice time reduced to its digits: separators and blanks go.
std::string compactTime(const nlohmann::json& value) {
    // dump would leave the quotes round a JSON string, and the loop below does not strip them, so
    // strings are read directly. "12:30" becomes "1230"; a JSON number is dumped as it is.
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    std::string digits;
    for (char c : text) {
        if (c != '-' && c != '/' && c != ':' && c != ' ') digits += c;
    }
    return digits;
}

std::string jsonText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::shared_ptr<LogonLayer> LogonLayer::create() {
    auto layer = core::CXUiViewBase::create<LogonLayer>("");
    layer->setName(kNodeName);
    return layer;
}

// Needs a shared_ptr that already owns the layer, so it cannot be used in a constructor. Callbacks
// keep this weak form and lock it when they run: a tap or web reply that comes after the screen is
// gone does nothing, and a button does not keep its own screen alive.
std::weak_ptr<LogonLayer> LogonLayer::weakSelf() {
    return std::static_pointer_cast<LogonLayer>(shared_from_this());
}

// Null when the login view or the named child is absent, so code that touches the node tests it
// first.
engine::NodePtr LogonLayer::loginChild(const std::string& name) const {
    return loginView ? loginView->findChildByName(name) : nullptr;
}

// True while the screen still waits for a network; checkHallUpdate, enterLoginView and onExit end
// that wait.
bool LogonLayer::hallUpdateHandle() const { return isScheduled(kNetworkWaitKey); }

// ---- creation ----

void LogonLayer::onCreate() {
    webCall("LogonLayer checkChannelIsCheck",
            [] { DataTransWeb::getInstance().checkChannelIsCheck(); });
    addLoginArt();
    wireLoginButtons();
    wireAgreement();
    hideUntilOnline();
    ShowAppBottomInfo();
    onResigterKeyBoardEvent();
    enableAdaptImageBgFor1024();
    // Must exist before the network check can run: checkHallUpdate, enterLoginView and getNotice
    // use loading without a null test.
    loading = core::Loading::create();
    addChild(loading, kTopZOrder);
    bFirstLogin = true;
    addPanels();
    placeLogos();
    wireCustomerService();
    // The marquee may be null. It stays hidden until getNoticeSuccess has a notice to roll.
    marqueetxt = LogonLayerParts::get().MarqueeText();
    if (marqueetxt) {
        marqueetxt->setVisible(false);
        addChild(marqueetxt, kTopZOrder);
    }
}

void LogonLayer::addLoginArt() {
    if (!Panel_Container) return;
    const engine::Size box = Panel_Container->getContentSize();
    // For a box of 1280 by 720 the first animation sits at (640, 360) and the second 100 below it
    // at (640, 260); on adapted screens both are 30 lower.
    const float lower = core::DeviceIsAdapter() ? 30.0f : 0.0f;
    const engine::Vec2 centre{box.width / 2, box.height / 2 - lower};
    core::addBoneAnimation(Panel_Container, 0, 1, centre, std::string("dt_jiemian_dr"));
    core::addBoneAnimation(Panel_Container, 0, 1, engine::Vec2{centre.x, centre.y - 100},
                           std::string("dt_jiemian_dr_Gy"));
}

void LogonLayer::wireLoginButtons() {
    wireLoginButton("btn_wx_login", "global_EventId_dl_Wxdl");
    wireLoginButton("btn_brimo_login", "global_EventId_dl_brimodl");
    wireLoginButton("btn_u8_login", nullptr);
    wireLoginButton("btn_yk_login", nullptr);
    wireLoginButton("btn_other", "global_EventId_dl_other_login");
    wireLoginButton("hall_btn_weibodenglu", "global_EventId_dl_sina_login");
    wireLoginButton("hall_btn_zfbdenglu", "global_EventId_dl_ali_login");
    if (auto guest = loginChild("btn_yk_login")) guest->setVisible(false);
    if (auto other = loginChild("node_other")) other->setVisible(false);
    // Taps on the two panels only feed the click count.
    for (const engine::NodePtr& panel : {loginView, Panel_Bottom}) {
        if (auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(panel))
            widget->addClickEventListener([this](engine::ui::Widget*) { tongJiClickCount(); });
    }
}

// What depends on the update check starts hidden: onProgress later shows the update view,
// enterLoginView the login view.
void LogonLayer::hideUntilOnline() {
    if (loginView) loginView->setVisible(false);
    if (updateView) updateView->setVisible(false);
    if (Text_1) Text_1->setString(kLoadingText);
    if (!reviewMode() || !Panel_Bottom) return;
    for (int tag : kReviewHiddenTags) {
        if (auto child = Panel_Bottom->getChildByTag(tag)) child->setVisible(false);
    }
}

void LogonLayer::addPanels() {
    logonui = core::CXUiViewBase::create<LogonUI>("");
    logonui->setVisible(false);
    addChild(logonui);
    registerui = core::CXUiViewBase::create<RegisterUI>("");
    registerui->setName(RegisterUI::kNodeName);
    registerui->setVisible(false);
    addChild(registerui);
}

// The event name is resolved to its record once, at wiring time. The tap itself goes to
// onTouchLoginEvent, which chooses the login by the name of the pressed button, so a renamed
// widget needs a change there too.
void LogonLayer::wireLoginButton(const std::string& name, const char* event) {
    auto button = std::dynamic_pointer_cast<engine::ui::Widget>(loginChild(name));
    std::weak_ptr<LogonLayer> self = weakSelf();
    core::onCustomTouch(
        button,
        [self](engine::ui::Widget& pressed) {
            if (auto screen = self.lock()) screen->onTouchLoginEvent(pressed);
        },
        true, record(event));
}

void LogonLayer::wireAgreement() {
    auto box = std::dynamic_pointer_cast<engine::ui::CheckBox>(loginChild("checkbox_agree"));
    if (!box) return;
    // The last choice is read back, false when none was stored. Flag and box are set together
    // because onTouchLoginEvent tests the flag, not the box.
    bCheckBoxSelected = store().getBoolForKey(kSelectedServiceKey, false);
    box->setSelected(bCheckBoxSelected);
    box->addEventListener(
        [this](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) { onCheckBox(type); });
    const std::pair<const char*, std::pair<const char*, const char*>> links[] = {
        {"open_sevice", {LogonLayerParts::kServiceAgreementSetting, "global_EventId_dl_service"}},
        {"open_privacy", {LogonLayerParts::kPrivacyPolicySetting, "global_EventId_dl_privacy"}},
    };
    for (const auto& [name, page] : links) {
        // The lambda takes the pointer itself, since the links array is local and gone by the time
        // of a tap.
        const char* setting = page.first;
        core::onCustomTouch(
            box->getChildByName<engine::ui::Widget>(name),
            [setting](engine::ui::Widget&) { LogonLayerParts::get().openPage(setting); }, true,
            record(page.second));
    }
}

void LogonLayer::placeLogos() {
    // Both special logos start hidden. The tests below are independent, so the edition logo and a
    // channel logo can both apply.
    for (const char* name : {"Image_2", "Image_ddzMatch_Logo"}) {
        if (auto node = loginChild(name)) node->setVisible(false);
    }
    const core::Value tarn = globals().Global_ENABLE_TARNDDZ
                                 ? core::Value(*globals().Global_ENABLE_TARNDDZ)
                                 : core::Value();
    if (tarn.toNumber() == 1.0) {
        if (auto edition = loginChild("Image_2")) edition->setVisible(true);
        if (logo) logo->setVisible(false);
    }
    // Union 34 counts only together with site 100, while union 236 counts with any site.
    const auto [union_id, site_id] = core::SignedApiRequest::splitChannel(core::getAppChannel());
    if (sameNumber(union_id, "34") && sameNumber(site_id, "100")) {
        if (logo) logo->setVisible(false);
        auto vemo = engine::Sprite::create(kVemoLogo);
        // The sprite takes the place of the logo just hidden; without a logo it keeps its default
        // position.
        if (logo) vemo->setPosition(logo->getPosition());
        addChild(vemo);
    }
    if (sameNumber(union_id, "236")) {
        if (logo) logo->setVisible(false);
        if (auto portal = loginChild("Image_ddzMatch_Logo")) portal->setVisible(true);
    }
    if (core::DeviceIsAdapter()) {
        // The two nodes move in opposite directions: a zone of 40 takes Image_2 from x 100 to 140
        // and Button_kefu from x 1200 to 1160.
        const float zone = static_cast<float>(config().global_phone_adapter_zone);
        if (auto edition = loginChild("Image_2"))
            edition->setPositionX(edition->getPositionX() + zone);
        if (auto kefu = loginChild("Button_kefu")) kefu->setPositionX(kefu->getPositionX() - zone);
    }
}

void LogonLayer::wireCustomerService() {
    auto kefu = std::dynamic_pointer_cast<engine::ui::Widget>(loginChild("Button_kefu"));
    std::weak_ptr<LogonLayer> self = weakSelf();
    core::onCustomTouch(
        kefu,
        [self](engine::ui::Widget&) {
            auto screen = self.lock();
            if (!screen) return;
            LogonLayerParts& parts = LogonLayerParts::get();
            std::string address =
                LogonLayerParts::pageAddress(LogonLayerParts::kCustomerServiceSetting);
            // Without an address the tap ends here, before a browser or a web view is opened.
            if (address.empty()) return;
            if (globals().isWindows()) {
                if (parts.openURL) parts.openURL(address);
                return;
            }
            // The parameter joins an existing query or starts one: "page" becomes "page?s=1" and
            // "page?a=2" becomes "page?a=2&s=1". The Windows branch above opens the address
            // without it.
            address += address.find('?') == std::string::npos ? "?s=1" : "&s=1";
            if (!parts.mjhall_web) return;
            if (engine::NodePtr web = parts.mjhall_web("kefu", address))
                screen->addChild(web, kTopZOrder);
        },
        true, record("global_EventId_dl_kefu"));
}

void LogonLayer::ShowAppBottomInfo() {
    const engine::Size win = winSize();
    // Review mode shows just this text; otherwise the version name, the channel and the resource
    // version replace it.
    std::string text = "1.0";
    if (!reviewMode()) {
        text = help().getVersionName().toText() + " " + core::getAppChannel() +
               " res:" + hallResourceVersion();
    }
    versionLabel = engine::Label::createWithSystemFont(text, "", 20);
    versionLabel->setOpacity(130);
    // Anchored at its right edge, so a longer text grows to the left: in a window 1280 wide it
    // ends at x 1270, or at 1230 on adapted screens.
    versionLabel->setAnchorPoint({1, 0.5f});
    const float margin = core::DeviceIsAdapter() ? 50.0f : 10.0f;
    versionLabel->setPosition(win.width - margin, 80);
    addChild(versionLabel);
}

void LogonLayer::onResigterKeyBoardEvent() {
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
        // Other keys are ignored. The key only raises the tip; endApp is run by the tip's
        // callback.
        if (key != engine::KeyCode::KEY_ESCAPE) return;
        hub().onTip(kLeaveTip, 2, [] {
            LogonLayerParts::get().endApp(0);
            return true;
        });
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);
}

// ---- entry and the network wait ----

void LogonLayer::onEnter() {
    core::CXUiViewBase::onEnter();
    webCall("LogonLayer getPhoneIP", [] { DataTransWeb::getInstance().getPhoneIP(); });
    // Each entry is a new login: replies are accepted again, and the earlier user's data is
    // cleared before the check starts.
    bFirstLogin = true;
    core::UserInfo::getInstance().reset();
    checkNetWork();
    core::setEventPage("LogonLayer");
}

void LogonLayer::onExit() {
    // A check still waiting for a network must not open the login view on a screen that has been
    // left.
    unschedule(kNetworkWaitKey);
    for (const core::PageRecord& page : core::eventConfig::get().g_page_config) {
        if (page.filename == kNodeName) help().pageDisappearWithName(page.value);
    }
    core::CXUiViewBase::onExit();
}

void LogonLayer::checkNetWork() {
    schedule([this](float) { checkHallUpdate(); }, kNetworkWaitSeconds, kNetworkWaitKey);
}

// global_enable_kel_login decides whether the account panel is the hub's LogonUI or the host's
// own, and only the one in use is told to close. openAccountLogin makes the same choice when it
// opens the panel.
void LogonLayer::hideLoginPanels() {
    if (ownAccountPanel()) {
        if (logonui) logonui->hideAction();
    } else {
        host::current().popLogonUI(false);
    }
}

// One pass of the wait. While there is no network it closes the account panel and returns, leaving
// the schedule to try again.
void LogonLayer::checkHallUpdate() {
    hideLoginPanels();
    // Other platforms count as online. Android is offline when the kind is empty or reads "NULL";
    // iOS asks hasInternetConnection and counts as online when that function is not set.
    bool network = true;
    if (globals().isAndroid()) {
        const std::string kind = help().sdkbrimo_getNetType().toText();
        network = !kind.empty() && kind != "NULL";
    } else if (globals().isIOS()) {
        const auto& reachable = LogonLayerParts::get().hasInternetConnection;
        network = !reachable || reachable();
    }
    if (!network) return;
    // Stopped before the updater is asked, so one wait leads to one update check.
    unschedule(kNetworkWaitKey);
    bridge::updateSingleGame& updater = bridge::updateSingleGame::getInstance();
    // An updater already at work is not started again and gets no new delegate; the login view
    // opens directly.
    if (updater.getWorkingState()) return enterLoginView();
    // Shown before the check starts: an updater that answers at once hides it again.
    loading->setText(kCheckingText);
    loading->show();
    updater.setHallDelegate(std::static_pointer_cast<bridge::HallUpdateDelegate>(
        std::static_pointer_cast<LogonLayer>(shared_from_this())));
    updater.getHallRomoteVersionFile();
}

// ---- hot-update delegate ----

void LogonLayer::onProgress(int percent) {
    // Zero and negative values change nothing, so the checking overlay stays until real progress
    // arrives. From 1 on, the update view takes the place of the login view.
    if (percent <= 0) return;
    loading->hide();
    if (Text_1) Text_1->setString(kLoadingText);
    if (updateView) updateView->setVisible(true);
    if (loginView) loginView->setVisible(false);
    if (!updateView) return;
    if (auto text = updateView->getChildByName<engine::ui::Text>("textPercent"))
        text->setString(std::to_string(percent) + "%");
    if (auto bar = updateView->getChildByName<engine::ui::LoadingBar>("loadingBar"))
        bar->setPercent(static_cast<float>(percent));
}

void LogonLayer::onNoNewVersion() { enterLoginView(); }

// Same path as for no new version: a failed update check does not keep the player from logging in.
void LogonLayer::onError() { enterLoginView(); }

void LogonLayer::onSuccess() {
    // The frames no node shows go now: the new resources may replace them.
    // The host starts the scripts again with the new resources once the
    // logon scene is gone; the boot scene lies below it.
    engine::ui::removeUnusedSpriteFrames();
    engine::Director::getInstance().popScene();
}

void LogonLayer::onBusy() { hub().onTipToast(kBusyToast); }

void LogonLayer::showUpdate(const nlohmann::json& info, const std::string& source) {
    // The name marks the dialog as open, so a repeated call while it is up does not stack a second
    // one.
    if (getChildByName(kUpdateTipsName)) return;
    const auto& make = LogonLayerParts::get().common_update_tips;
    engine::NodePtr dialog = make ? make() : nullptr;
    if (!dialog) return;
    dialog->setName(kUpdateTipsName);
    addChild(dialog);
    // A dialog of another type is still shown, only without the update details.
    if (auto* tips = dynamic_cast<LogonLayerUpdateTips*>(dialog.get()))
        tips->showUpdateInfo(info, source);
}

// ---- the login view ----

void LogonLayer::enterLoginView() {
    // Hidden before getNotice, which shows the same overlay for its own request; in the other
    // order the notice's loading text would vanish at once.
    loading->hide();
    unschedule(kNetworkWaitKey);
    getNotice();
    webCall("LogonLayer checkChannelIsCheck",
            [] { DataTransWeb::getInstance().checkChannelIsCheck(); });
    const bool u8 = isU8Logon();
    if (u8) host::current().u8IsGameCheck();
    // Starts from a blank screen, because onProgress or an earlier pass may have left nodes
    // visible.
    for (const engine::NodePtr& node : {updateView, loginView, Image_bg})
        if (node) node->setVisible(false);
    if (Text_1) Text_1->setVisible(false);
    for (const char* name : kLoginButtons) {
        if (auto button = loginChild(name)) button->setVisible(false);
    }
    if (!loginView) return;
    // Review mode and the u8 channel offer btn_u8_login alone; the button layout, the restart tip
    // and the automatic login are passed over.
    if (reviewMode() || u8) {
        loginView->setVisible(true);
        if (auto u8Button = loginChild("btn_u8_login")) u8Button->setVisible(true);
        return;
    }
    loginView->setVisible(true);
    layoutButtons();
    restartApp();
    if (globals().isAndroid()) autoLogin();
}

void LogonLayer::layoutButtons() {
    std::vector<engine::NodePtr> offered;
    if (auto brand = loginChild("btn_brimo_login")) offered.push_back(brand);
    // Android answers with a boolean, the other hosts with 1.
    const host::BridgeValue wx = help().CheckIsWXAppInstalled();
    if (wx.asBool().value_or(false) || wx.toNumber() == 1.0) {
        if (auto wx = loginChild("btn_wx_login")) offered.push_back(wx);
    }
    if (config().g_third_visible == 1 && globals().isAndroid()) {
        if (auto more = loginChild("btn_other")) offered.push_back(more);
    }
    const float n = static_cast<float>(offered.size());
    const float width = loginView->getContentSize().width;
    // Neighbours stand two gaps apart, centred on the view. One button sits in the middle; two
    // have a gap of 190 and stand at -190 and +190 from it; three have a gap of 150 and stand at
    // -300, 0 and +300. The floor of 140 would take effect from four buttons on.
    const float gap = std::max(140.0f, 150.0f + (3.0f - n) * 40.0f);
    for (size_t i = 0; i < offered.size(); ++i) {
        offered[i]->setPositionX(width / 2 - (n - 1) * gap + 2 * gap * static_cast<float>(i));
        offered[i]->setVisible(true);
    }
}

void LogonLayer::onTouchLoginEvent(engine::ui::Widget& button) {
    if (!button.getParent()) return;
    // The agreement is tested here, for taps; autoLogin calls callLoginByBtnName directly.
    if (!bCheckBoxSelected) {
        hub().onTip(kAgreementTip, 1);
        return;
    }
    callLoginByBtnName(button.getName());
}

void LogonLayer::callLoginByBtnName(const std::string& name) {
    // The layer must be a direct child of the host's KelLogonView. Under another parent no login
    // starts and the tip says so.
    auto* view = dynamic_cast<KelLogonView*>(getParent());
    if (!view) {
        hub().onTip(kNoHostViewTip, 1);
        return;
    }
    core::UserInfo& user = core::UserInfo::getInstance();
    host::NativeHost& native = host::current();
    engine::NodePtr other = loginChild("node_other");
    auto openAccountLogin = [this, &native] {
        if (ownAccountPanel()) {
            if (logonui) logonui->showAction();
        } else {
            native.popLogonUI(true);
        }
    };
    if (name == "btn_wx_login") {
        if (other) other->setVisible(false);
        if (globals().isWindows()) {
            native.LoginByWXQRCodeScan();
        } else {
            help().weixinLoginBySelf();
        }
        recordLoginStart();
        // These numbers are not the ones autoLogin reads from the store: this login is 6 here and
        // 4 there, and btn_brimo_login is 11 here and 0 there.
        user.setLoginType(6);
    } else if (name == "btn_brimo_login") {
        if (other) other->setVisible(false);
        openAccountLogin();
        user.setLoginType(11);
    } else if (name == "btn_u8_login") {
        // In review mode the button opens the account panel instead, and the early return leaves
        // the login type and the click count alone.
        if (reviewMode()) return openAccountLogin();
        help().weixinLogin();
        user.setLoginType(12);
    } else if (name == "btn_other") {
        // The button works as a switch: one tap unfolds the further logins, the next hides them.
        // Without a timeline they appear with no motion.
        if (other && !other->isVisible()) {
            auto timeline = engine::LayoutLoader::createTimeline(kMoreLoginsTimeline);
            if (timeline) {
                other->runAction(timeline);
                timeline->gotoFrameAndPlay(0, false);
            }
            other->setVisible(true);
        } else if (other) {
            other->setVisible(false);
        }
    } else if (name == "hall_btn_weibodenglu") {
        help().SinaLogin();
        user.setLoginType(13);
    } else if (name == "hall_btn_zfbdenglu") {
        help().AliLogin();
        user.setLoginType(14);
    }
    tongJiClickCount();
}

void LogonLayer::onCheckBox(engine::ui::CheckBox::EventType event) {
    bCheckBoxSelected = event == engine::ui::CheckBox::EventType::SELECTED;
    // Flushed at once, so wireAgreement finds the choice when the screen is next created.
    store().setBoolForKey(kSelectedServiceKey, bCheckBoxSelected);
    store().flush();
    tongJiClickCount();
}

// ---- automatic login ----

void LogonLayer::autoLogin() {
    // The flag is lowered before the attempt, so a later pass through enterLoginView does not log
    // in by itself again unless the flag is raised anew.
    if (!config().g_is_open_auto_login) return;
    config().g_is_open_auto_login = false;
    // The stored number is the host's nLoginType, written by onLoginSucceeded. With nothing stored
    // the default 0 tries the saved account, and a number without a case starts nothing.
    switch (store().getIntegerForKey(kLastLoginTypeKey, 0)) {
        case 0: {
            core::UserInfo::getInstance().setLoginType(11);
            if (auto* view = dynamic_cast<KelLogonView*>(getParent())) postSavedAccount(*view);
            break;
        }
        case 4:
            callLoginByBtnName("btn_wx_login");
            break;
        case 6:
            callLoginByBtnName("hall_btn_weibodenglu");
            break;
        case 7:
            callLoginByBtnName("hall_btn_zfbdenglu");
            break;
        default:
            break;
    }
}

void LogonLayer::postSavedAccount(KelLogonView&) {
    const std::string account = store().getStringForKey(kAccountKey);
    const std::string password = store().getSealedStringForKey(kPasswordKey);
    // Both parts are needed; otherwise no request is sent and no start time is recorded.
    if (account.empty() || password.empty()) return;
    recordLoginStart();
    host::current().postLoginReq(account, password, 1);
}

// ---- restart rule ----

void LogonLayer::restartApp() {
    const std::string done = store().getStringForKey(kRestartVersionKey);
    const std::string doneFlag = store().getStringForKey(kRestartDoneKey);
    const std::string current = hallResourceVersion();
    const std::string& shipped = globals().MarkKelResVersion;
    // Example: shipped with 10, now on 12, and 12 is listed: the tip is shown, unless a stored
    // mark says it was already accepted. Had the app been shipped with 12, the search would end
    // without a tip. At most one tip is raised per call.
    for (const std::string& version : config().global_restart_version) {
        // The app was shipped with that version: nothing to restart for.
        if (sameNumber(shipped, version)) return;
        if (!sameNumber(current, version) || done == version || doneFlag == "1") continue;
        hub().onTip(kRestartTip, 1, [current] {
            // Both marks are flushed before endApp, as the process may not get to write them
            // afterwards; the next start reads them and raises no tip for this version.
            store().setStringForKey(kRestartVersionKey, current);
            store().flush();
            store().setStringForKey(kRestartDoneKey, "1");
            store().flush();
            LogonLayerParts::get().endApp(0);
            return true;
        });
        return;
    }
}

// ---- maintenance notice ----

core::SignedApiRequest LogonLayer::noticeRequest(int type) {
    const auto [union_id, site_id] = core::SignedApiRequest::splitChannel(core::getAppChannel());
    core::SignedApiRequest request{
        {"gameid", globals().global_game_id},          {"siteid", site_id}, {"unionid", union_id},
        {"version", help().getVersionName().toText()}, {"type", type},
    };
    // Sorted by name the fields sign as the action wants: gameid, siteid,
    // type, unionid, version.
    request.sign();
    return request;
}

void LogonLayer::getNotice(int type) {
    webCall("LogonLayer getNotice", [this, type] {
        // Built before the overlay is shown: if this throws, webCall ends the block and no overlay
        // is left waiting for a reply.
        core::SignedApiRequest request = noticeRequest(type);
        loading->setText(kNoticeLoadingText);
        loading->show();
        std::weak_ptr<LogonLayer> self = weakSelf();
        core::sendMyHttpReq("getnoticenew", request, "POST",
                            [self](const core::WebApiReply& reply) {
                                if (auto screen = self.lock()) screen->getNoticeSuccess(reply);
                            });
    });
}

// Null when there is no marquee or when its node is of another type; notices are then still
// checked but not shown.
LogonLayerMarquee* LogonLayer::marquee() const {
    return dynamic_cast<LogonLayerMarquee*>(marqueetxt.get());
}

void LogonLayer::getNoticeSuccess(const core::WebApiReply& reply) {
    // Hidden before the result is looked at, so a failed reply frees the screen as well.
    loading->hide();
    if (!reply.succeeded()) return;
    LogonLayerMarquee* bar = marquee();
    const nlohmann::json& body = reply.json();
    const auto notices = body.find("NoticeArray");
    // A missing or null field, an empty text and an empty array all mean that there are no
    // notices, and the bar is hidden. Another value that is not an array leaves the bar as it was.
    const bool none = notices == body.end() || notices->is_null() ||
                      (notices->is_string() && notices->get<std::string>().empty()) ||
                      (notices->is_array() && notices->empty());
    if (none) {
        if (bar) bar->hide();
        return;
    }
    if (!notices->is_array()) return;
    for (const nlohmann::json& notice : *notices) {
        // An incomplete entry is skipped and the list goes on, unlike one outside its time window.
        if (!notice.is_object() || !notice.contains("body") || !notice.contains("time") ||
            !notice.contains("endTime"))
            continue;
        // The first notice outside its window ends the list.
        if (core::isTimeOut(core::Value(compactTime(notice["time"])),
                            core::Value(compactTime(notice["endTime"]))))
            return;
        if (!bar) continue;
        marqueetxt->setVisible(true);
        bar->addRollMsg(kNoticePrefix + jsonText(notice["time"]) + "到" +
                        jsonText(notice["endTime"]) + "\t" + jsonText(notice["body"]));
        marqueetxt->setPositionY(winSize().height / 2 - 50);
    }
}

// ---- the login reply ----

namespace {

constexpr const char* kNoUserTip = "登录失败，请稍后再试";

// The user the reply logs in: the base record's id, else the extra record's.
int64_t loginUserId(const bs::client::LoginRsp& reply) {
    const int64_t id = reply.base_info().user_id();
    return id > 0 ? id : reply.extra_info().user_id();
}

}  // namespace

void LogonLayer::onClientMessage(int, int, int subid, const std::string& data, int64_t) {
    // A failed login leaves bFirstLogin true, so the reply to the next attempt is still handled;
    // after a success further login replies are dropped.
    if (subid != core::cmd::CMDID_Client::IDLoginRsp || !bFirstLogin) return;
    if (logonui) logonui->loginAnswered();
    const auto reply = core::protoTrans::parseAs<bs::client::LoginRsp>(data);
    bridge::help& report = help();
    // The report fields are filled before the outcome is examined, so they are in place for
    // getITEventServerInfo in each branch that reaches it.
    report.ITEvent_describe = reply.login_info();
    report.ITEvent_sim_provider = reply.session_info().sim();
    report.ITEvent_login_end_time = core::Clock::current().nowMs();
    report.ITEvent_eventID = "0";
    report.ITEvent_state = "2";
    if (reply.login_result() == 0 && loginUserId(reply) > 0) {
        // False means the account was already listed; the handling stops and getITEventServerInfo
        // is not called.
        if (!onLoginSucceeded()) return;
    } else if (reply.login_result() == 0) {
        // A success without a user would start a session that sends every
        // request for user 0: it is a failed login.
        engine::logText("logon: a login reply without a user id, taken as failed");
        hub().onTip(reply.login_info().empty() ? kNoUserTip : reply.login_info(), 1);
    } else {
        hub().onTip(reply.login_info(), 1);
    }
    report.getITEventServerInfo();
}

bool LogonLayer::onLoginSucceeded() {
    if (ownAccountPanel()) {
        if (logonui) logonui->hideAction();
    } else {
        host::current().popLogonUI(false);
    }
    hub().onPlazaStart();
    // onEnter raises the flag again when the logon screen is next entered.
    bFirstLogin = false;
    const auto kind = host::current().getChannelDef("nLoginType");
    // A missing setting or one that is not an integer counts as 0, the account login, which is
    // also autoLogin's default.
    const int loginType = static_cast<int>(kind ? core::Value(*kind).toInteger().value_or(0) : 0);
    store().setIntegerForKey(kLastLoginTypeKey, loginType);
    store().flush();
    // Saves the account only for kind 0, with the automatic login flag down and an account held by
    // LogonUI. The save comes before LogonLayerAccounts::add, so autoLogin finds the latest
    // account and password even when add reports a known one and the method returns early.
    if (loginType == 0 && !config().g_is_open_auto_login && logonui && !logonui->strAcc.empty()) {
        store().setStringForKey(kAccountKey, logonui->strAcc);
        store().setSealedStringForKey(kPasswordKey, logonui->strPwd);
        store().flush();
        // A known account: its entry stays, and the handling ends here.
        if (!LogonLayerAccounts::add(logonui->strAcc, logonui->strPwd)) return false;
    }
    help().reportLogonInWithType(1, 1);
    return true;
}

}  // namespace hub
