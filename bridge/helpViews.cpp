// Web views, brand SDK panels, the channel SDK, share, clipboard, screen,
// other apps and the push service.
#include "bridge/BridgeRunner.h"
#include "bridge/HelpCallTable.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/Table.h"
#include "engine/Director.h"

namespace bridge {
namespace {

const core::Globals& globals() { return core::App::get().globals(); }

host::BridgeValue toBridge(const core::Value& v) {
    switch (v.kind()) {
        case core::Value::Kind::Boolean:
            return v.boolean();
        case core::Value::Kind::Number:
            if (auto whole = v.toInteger()) return *whole;
            return v.number();
        case core::Value::Kind::Text:
            return v.text();
        default:
            return {};
    }
}

core::Value field(const core::Value& record, const char* name) {
    return record.isTable() && record.table() ? record.table()->get(name) : core::Value();
}

// The web views tell the host which edition opens them: the hall is game 2
// on Android and 1 on iOS, the Tarn edition 4 and 3.
int webViewGameId(bool android) {
    const auto& tarn = globals().Global_ENABLE_TARNDDZ;
    bool tarnEdition = tarn && core::Value(*tarn).toNumber() == 1.0;
    if (android) return tarnEdition ? 4 : 2;
    return tarnEdition ? 3 : 1;
}

}  // namespace

// --- Web views ---

void help::openOriginWebView(const Value& url, const Value& mode, const Value& param,
                             const Value& filter, const Value& hideButton, const Value& turnScreen,
                             const Value& safeZone) {
    const core::Globals& g = globals();
    if (!g.isAndroid() && !g.isIOS()) return;
    std::string fullUrl = url.toText() + "&gameId=" + std::to_string(webViewGameId(g.isAndroid()));
    if (g.isAndroid()) {
        run("openOriginWebView", {fullUrl, hideButton.toText(), turnScreen.toText()});
        return;
    }
    Value openMode = mode.isNil() ? Value(1) : mode;
    Value zone = safeZone.isNil() ? Value("1") : safeZone;
    bool fresh = openMode.toNumber() == 1.0;
    const HelpCall& call = HelpCallTable::find("openOriginWebView", fresh ? "" : "refresh");
    run(call, {}, {fullUrl, param, filter, hideButton, turnScreen.toText(), zone.toText()});
}

void help::openCommonWebView(const Value& url) { run("openCommonWebView", {url}); }
void help::closeMyWebView(const Value&) { run("closeMyWebView"); }

// --- Brand SDK panels ---

void help::showInfo() { run("showInfo"); }
void help::showBrimoMenu() { run("showBrimoMenu", {100}); }
void help::showSDK(const Value& height, const Value& animate) { run("showSDK", {height, animate}); }
void help::showBrimoTeam() { run("showBrimoTeam"); }

void help::showService() {
    // During a host review the online service replaces the service centre.
    bool review = globals().ShenHeState == "1";
    if (globals().isAndroid() && review) {
        runVariant("showService", "online");
        return;
    }
    run("showService");
}

void help::showShare() { run("showShare"); }
void help::showActivity() { run("showActivity"); }
void help::showPlutus() { run("showPlutus"); }
void help::showMessage() { run("showMessage"); }
void help::showSet() { run("showSet"); }
void help::showGameTask() { run("showGameTask"); }
void help::showSafebox() { run("showSafebox"); }

void help::setSafeboxResult(const Value& code, const Value& gameScore, const Value& bankScore,
                            const Value& message) {
    run("setSafeboxResult", {code, gameScore, bankScore, message});
}

void help::setSubGameID(const Value& id) { run("setSubGameID", {id}); }
help::Value help::isVisiblySDK() { return run("isVisiblySDK"); }
void help::backSDK() { run("backSDK"); }
void help::finishSDK() { run("finishSDK"); }

void help::shareBrimoImage(const Value& kind, const Value& a, const Value& b) {
    run("shareBrimoImage", {kind, a, b});
}

help::Value help::isPackSetup(const Value& package) {
    Value answer = run("isPackSetup", {package});
    if (globals().isAndroid()) return answer.asBool().value_or(false) ? 1 : 0;
    return answer;
}

void help::installApk(const Value& path) { run("installApk", {path}); }

void help::setPayCenterVisible(bool visible) { run("setPayCenterVisible", {visible}); }
void help::setSetVisible(bool visible) { run("setSetVisible", {visible}); }
void help::setMessageVisible(bool visible) { run("setMessageVisible", {visible}); }
void help::setSafeboxVisible(bool visible) { run("setSafeboxVisible", {visible}); }
void help::setTaskVisible(bool visible) { run("setTaskVisible", {visible}); }
void help::setActivityVisible(bool visible) { run("setActivityVisible", {visible}); }
void help::setCommuneVisible(bool visible) { run("setCommuneVisible", {visible}); }
void help::setShareVisible(bool visible) { run("setShareVisible", {visible}); }
void help::setServiceVisible(bool visible) { run("setServiceVisible", {visible}); }
void help::setMyInfoVisible(bool visible) { run("setMyInfoVisible", {visible}); }

// --- Channel SDK ---

void help::exitSdk() { run("exitSdk"); }
void help::logoutSdk() { run("logoutSdk"); }
help::Value help::getMetaDataSdk(const Value& key) { return run("getMetaDataSdk", {key}); }

// --- Share and clipboard ---

void help::sharewebpagetowx(const Value& title, const Value& message, const Value& url,
                            const Value& scene) {
    run("sharewebpagetowx", {title, message, url, scene});
}

void help::shareimgtowx(const Value& file, const Value& scene) {
    run("shareimgtowx", {file, scene});
}

void help::inviteFriendsPlayTogether(const Value& platform, const Value& title, const Value& text,
                                     const Value& type, const Value& thumb, const Value& param,
                                     const Value& backType) {
    run("inviteFriendsPlayTogether", {platform, title, text, type, thumb, param, backType});
}

void help::copyToPasteBoard(const Value& text) { run("copyToPasteBoard", {text}); }

// --- Screen and process ---

void help::changeScreen(const Value& orientation) {
    const core::Globals& g = globals();
    if (g.isIOS()) {
        run("changeScreen", {orientation});
        return;
    }
    if (!g.isAndroid() && !g.isWindows()) return;
    int wanted = static_cast<int>(orientation.toNumber().value_or(0));
    if (nScreen == wanted) return;
    nScreen = wanted;
    // Turning the screen swaps the sides of the frame and of the design area.
    engine::Director& director = engine::Director::getInstance();
    engine::Size visible = director.getVisibleSize();
    engine::Size frame = director.getFrameSize();
    director.setFrameSize(frame.height, frame.width);
    director.setDesignResolutionSize(visible.height, visible.width,
                                     engine::ResolutionPolicy::EXACT_FIT);
    if (g.isAndroid()) run("changeScreen", {wanted});
}

void help::gotoAppGame(const core::Value& app, const core::Value& params) {
    const core::Globals& g = globals();
    if (g.isIOS()) {
        run("gotoAppGame", {toBridge(app), toBridge(params)});
        return;
    }
    if (!g.isAndroid()) return;
    runVariant("gotoAppGame", "ComponentName", {toBridge(field(app, "processid"))});
    // The launched app reads these six elements in this order.
    static const std::pair<const char*, bool> kElements[] = {
        {"UserID", true},   {"accounts", false}, {"password", false},
        {"usertype", true}, {"RoomIP", true},    {"RoomPort", true}};
    for (const auto& [name, whole] : kElements)
        runVariant("gotoAppGame", whole ? "pushElement(int)" : "pushElement(text)",
                   {name, toBridge(field(params, name))});
    runVariant("gotoAppGame", "startFish");
}

void help::downloadGame(const Value& url) { run("downloadGame", {url}); }
void help::updateApp(const Value& appName, const Value& url) { run("updateApp", {appName, url}); }
void help::cleanCachesAtPath(const Value& path) { run("cleanCachesAtPath", {path}); }
void help::setFishGameId(const Value& id) { run("setFishGameId", {id}); }

void help::MessageBox(const Value& message, const Value& title, const Value&) {
    run("MessageBox", {title, message});
}

help::Value help::IsOpen() { return run("IsOpen"); }
void help::jumpStartInterface() { run("jumpStartInterface"); }
void help::setUmengActionWhenExitApp() { run("setUmengActionWhenExitApp"); }

// --- Push service ---

void help::setUserIdentifier_JG(const Value& userId) {
    // App-Store builds carry no push binding.
    if (globals().isIOS() && core::IsAppStoreChannel()) return;
    run("setUserIdentifier_JG", {userId.toText()});
}

help::Value help::checkNotifySetting_JG() {
    if (globals().isIOS() && core::IsAppStoreChannel()) return Value();
    return run("checkNotifySetting_JG");
}

void help::startSetting_JG() { run("startSetting_JG"); }

}  // namespace bridge
