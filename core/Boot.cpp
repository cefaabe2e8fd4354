#include "core/Boot.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "client.pb.h"
#include "clientex.pb.h"
#include "core/App.h"
#include "core/ChannelDefinitions.h"
#include "core/ErrorReport.h"
#include "core/GameModuleRegistry.h"
#include "core/GlobalFunChannel.h"
#include "core/HostNamedCallbacks.h"
#include "core/HubStandIn.h"
#include "core/ScriptEntryImpl.h"
#include "core/SealingKey.h"
#include "core/StandInServices.h"
#include "core/UserInfo.h"
#include "core/eventConfig.h"
#include "core/fundInfoConfig.h"
#include "core/olvOtherConfig.h"
#include "core/olvconfig.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "friend.pb.h"
#include "gate.pb.h"
#include "hallclient.pb.h"
#include "host/Host.h"
#include "matchclient.pb.h"
#include "types.pb.h"

namespace core {
namespace {

constexpr float kDesignWidth = 1136;
constexpr float kDesignHeight = 640;
constexpr double kFitWidthRatio = 1.34;

// Hot-update folders under the writable folder, each put in front of the
// ones before it; the writable folder itself goes in front last.
constexpr const char* kHotUpdateFolders[] = {
    "srckel",
    "srckel/res",
    "srckel/res/logon",
    "srckel/res/proto",
    "srckel/res/match",
    "srckel/res/redBag_plaza",
    "srckel/res/redBag_plaza/ddz_ani",
};

// The generated pool knows a schema file only once its generated code is in
// the program; one message of each file keeps all seven linked.
void linkSchemas() {
    bs::types::UserBaseInfo::descriptor();
    bs::gate::TransferDataReq::descriptor();
    bs::client::LoginRsp::descriptor();
    bs::clientex::TaskSystemItem::descriptor();
    bs::hallclient::TitleMatchItem::descriptor();
    bs::matchclient::GameData::descriptor();
    bs::friends::FriendUser::descriptor();
}

}  // namespace

// ---- configuration ----

std::string BootConfig::buildOs() {
#if defined(_WIN32)
    return "windows";
#elif defined(__ANDROID__)
    return "android";
#elif defined(__APPLE__)
    return "mac";
#elif defined(__linux__)
    return "linux";
#else
    return "";
#endif
}

std::vector<std::string> BootConfig::defaultSchemaFiles() {
    return {"types.proto",  "hallclient.proto", "matchclient.proto", "gate.proto",
            "client.proto", "clientex.proto",   "friend.proto"};
}

Boot::Boot(App& app, ServiceFactories factories, BootConfig config)
    : app_(app), factories_(std::move(factories)), config_(std::move(config)) {}

// ---- the chain ----

bool Boot::run() {
    applyDesignResolution(engine::Director::getInstance());
    if (!engine::guarded("KelLoad", [this] { KelLoad(); })) return false;
    bool opened = false;
    engine::guarded("main", [&] {
        main();
        opened = true;
    });
    return opened;
}

void Boot::KelLoad() {
    GameModuleRegistry& modules = app_.lazy<GameModuleRegistry>();
    modules.addModuleFolder("src/");
    modules.addModuleFolder("src/srckel/");
    if (config_.gameModules) config_.gameModules(modules);

    Globals& g = app_.globals();
    g.platform = platformOf(config_.os);
    // The remote debugging hook of development builds has no counterpart:
    // the shipped client has none.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    reAddSearchPath(files);
    installSealingKey(host::current());
    g.path_front = "";
    g.global_nPosWhenQuitFromGame = 0;
    purgeModuleCache(modules, files);

    engine::logLine("platform = %s", g.platform.c_str());
    engine::logLine("load init");
    init();

    ErrorReport::install();
    app_.emplace<ScriptEntryImpl>(host::current(), *hub_);
    registerHostNoticeHandlers();
}

void Boot::init() {
    // The framework modules that a script start drops and reloads are
    // compiled in; there is nothing to reload.
    olvconfig::get();
    olvOtherConfig::get();
    fundInfoConfig::get();
    // The engine's packages, the protobuf runtime, the framework copies, the
    // command tables, the widget extension and the global function library
    // are linked in and need no loading; eventConfig is a module with state.
    eventConfig::get();
    createSlot(factories_.help, "help");
    ChannelDefinitions::read(host::current(), app_.globals());
    createServices();
}

void Boot::main() {
    // The script collector's tuning has no counterpart: memory is freed as
    // objects go.
    loadSchemas(config_.schemaFiles);
    hub_->onLogonStart();
}

// ---- services ----

void Boot::createServices() {
    createHub();
    app_.emplace<protoTrans>(protoTrans::GameKindMapper(&getTheTargetGameKind));
    createUserInfo();
    createSlot(factories_.UCE, "UCE");
    createSlot(factories_.updateSingleGame, "updateSingleGame");
    createSlot(factories_.redBag_UIglobal, "redBag_UIglobal");
    createSlot(factories_.NetSprite, "NetSprite");
    createPayInfo(IsAppStoreChannel());
    createSlot(factories_.SoundMangerDDZ, "SoundMangerDDZ");
    createSlot(factories_.Replay_Func, "Replay_Func");
    createSlot(factories_.Loading, "Loading");
    createSlot(factories_.mjhall_web, "mjhall_web");
}

void Boot::createHub() {
    if (!factories_.DataTrans) {
        StandInServices::get().add("DataTrans");
        hub_ = &app_.emplace<HubStandIn>();
        return;
    }
    hub_ = factories_.DataTrans(app_);
    if (!hub_) throw std::logic_error("the DataTrans factory gave no hub");
}

void Boot::createUserInfo() { UserInfo::getInstance().reset(); }

void Boot::createSlot(const std::function<void(App&)>& factory, const char* global) {
    if (factory) {
        factory(app_);
    } else {
        StandInServices::get().add(global);
    }
}

void Boot::createPayInfo(bool appStoreChannel) {
    if (factories_.PayInfo) {
        factories_.PayInfo(app_, appStoreChannel);
        return;
    }
    StandInServices& standIns = StandInServices::get();
    standIns.add("PayInfo");
    standIns.payItemStep = appStoreChannel ? "getIosPayItem" : "getAmountInfo";
}

// ---- steps ----

void Boot::applyDesignResolution(engine::Director& director) {
    const engine::Size& frame = director.getFrameSize();
    const double ratio = static_cast<double>(frame.width) / static_cast<double>(frame.height);
    const auto policy = ratio <= kFitWidthRatio ? engine::ResolutionPolicy::FIXED_WIDTH
                                                : engine::ResolutionPolicy::FIXED_HEIGHT;
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, policy);
}

std::string Boot::platformOf(std::string_view os) {
    std::string name(os);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "iphone" || name == "ipad") return "IOS";
    return name;
}

void Boot::reAddSearchPath(engine::FileUtils& files) {
    const std::string writable = files.getWritablePath();
    for (const char* folder : kHotUpdateFolders) files.addSearchPath(writable + folder, true);
    files.addSearchPath(writable, true);
}

const std::vector<std::string>& Boot::keptModulePatterns() {
    // The engine's own modules and the framework copies are never replaced
    // by files.
    static const std::vector<std::string> kept{"engine.", "loadex.", "DrawNodeEx"};
    return kept;
}

size_t Boot::purgeModuleCache(GameModuleRegistry& registry, const engine::FileUtils& files) {
    return registry.purgeStale(files, keptModulePatterns());
}

void Boot::loadSchemas(const std::vector<std::string>& files) {
    linkSchemas();
    const auto* pool = google::protobuf::DescriptorPool::generated_pool();
    for (const std::string& file : files) {
        if (!pool->FindFileByName(file))
            throw std::runtime_error("cannot load schema file " + file);
    }
}

}  // namespace core
