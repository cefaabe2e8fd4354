#include "bridge/help.h"

#include <algorithm>

#include "bridge/BridgeRunner.h"
#include "bridge/HelpCallTable.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/HelpHooks.h"

namespace bridge {
namespace {

const core::Globals& globals() { return core::App::get().globals(); }

}  // namespace

help::help() : app_(core::App::get()) { installHooks(); }

help::~help() {
    // The hooks live in the same App and may outlive this service there.
    if (auto* hooks = app_.find<core::HelpHooks>()) *hooks = core::HelpHooks{};
}

help& help::getInstance() { return core::App::get().lazy<help>(); }

void help::installHooks() {
    core::HelpHooks& hooks = app_.lazy<core::HelpHooks>();
    hooks.isPGInCheck = [this] { return isPGInCheck(); };
    hooks.getCustomChannel = [this] { return getCustomChannel().toText(); };
    hooks.getChanel = [this] { return getChanel().toText(); };
    hooks.pageAppearWithName = [this](const std::string& name) { pageAppearWithName(name); };
    hooks.pageDisappearWithName = [this](const std::string& name) { pageDisappearWithName(name); };
    hooks.eventWithId_Ex = [this](core::EventRecord* record) { eventWithId_Ex(record); };
}

help::Value help::run(const HelpCall& call, const host::BridgeArgs& androidArgs,
                      const host::BridgeArgs& iosValues) {
    const core::Globals& g = globals();
    if (g.isAndroid())
        return call.android ? BridgeRunner::android(*call.android, androidArgs) : Value();
    if (g.isIOS()) return call.ios ? BridgeRunner::ios(*call.ios, iosValues) : call.iosAnswer;
    if (g.isWindows())
        return call.windows ? BridgeRunner::windows(*call.windows, androidArgs)
                            : call.windowsAnswer;
    return call.otherAnswer;
}

help::Value help::run(std::string_view wrapper, const host::BridgeArgs& args) {
    return run(HelpCallTable::find(wrapper), args, args);
}

help::Value help::runVariant(std::string_view wrapper, std::string_view variant,
                             const host::BridgeArgs& args) {
    return run(HelpCallTable::find(wrapper, variant), args, args);
}

// --- Device data ---

help::Value help::getVersionName() {
    Value version = run("getVersionName");
    // The desktop host writes its version into the store; an empty or
    // missing one reads as the first release.
    if (globals().isWindows() && version.toText().empty()) return "1.0.0";
    return version;
}

help::Value help::getOSVersion() { return run("getOSVersion"); }
help::Value help::getVersionCode() { return run("getVersionCode"); }

std::string help::getModelID() {
    Value answer = run("getModelID");
    std::string id = answer.asString().value_or("");
    // iOS identifiers come as 36-character UUIDs; the web APIs take the 32
    // characters without the dashes.
    if (globals().isIOS() && id.size() > 32) std::erase(id, '-');
    return id;
}

help::Value help::getChanel() { return run("getChanel"); }
help::Value help::getCustomChannel() { return run("getCustomChannel"); }
help::Value help::getEnvironment() { return run("getEnvironment"); }

help::Value help::getIPAddress() {
    // App-Store builds must not ask the host for addresses; the hub fetches
    // the public one into PhoneIP instead.
    if (globals().isIOS() && core::IsAppStoreChannel()) return PhoneIP;
    return run("getIPAddress", {"1"});
}

help::Value help::getIsPad() {
    if (globals().isIOS()) return padTarget_;
    return run("getIsPad");
}

help::Value help::isVivo() { return run("isVivo"); }
help::Value help::sdkbrimo_getNetType() { return run("sdkbrimo_getNetType"); }

help::Value help::get_talkingdata_DeviceId() {
    if (globals().USE_TALKING_DATA == "0") return Value();
    return run("get_talkingdata_DeviceId");
}

help::Value help::pingUpdateUrlAvailable(const Value& url) {
    return run("pingUpdateUrlAvailable", {url});
}

void help::printKelLog(const Value& text) { run("printKelLog", {text}); }

// --- Ciphers ---

help::Value help::EncryptByDES(const Value& text, const Value& key) {
    return run("EncryptByDES", {text, key});
}

help::Value help::encryptUseDES(const host::BridgeDict& dict, const Value&) {
    const HelpCall& call = HelpCallTable::find("encryptUseDES");
    if (!globals().isIOS()) return Value();
    return BridgeRunner::iosDict(*call.ios, dict);
}

help::Value help::EncryptByAES(const Value& text, const Value& key) {
    return run("EncryptByAES", {text, key});
}

help::Value help::DecryptByAES(const Value& text, const Value& key) {
    return run("DecryptByAES", {text, key});
}

}  // namespace bridge
