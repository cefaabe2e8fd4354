#pragma once
// The boot chain: what the client runs once when the host starts it. First
// the start configuration (the design resolution), then KelLoad (platform,
// search paths, module purge, init, error handler and host entry points),
// then main (schemas, logon scene). init reads the configuration modules and
// the host's channel definitions and creates the global services in their
// fixed order, each from the factory the assembler gave or, when it gave
// none, from a least stand-in (StandInServices, HubStandIn).
//
//     core::App app;
//     core::Boot boot(app, factories);   // against host::current()
//     boot.run();
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ServiceFactories.h"

namespace engine {
class Director;
class FileUtils;
}  // namespace engine

namespace core {

class App;
class GameModuleRegistry;
class HubEntry;

struct BootConfig {
    // The operating system as the engine names it ("windows", "linux",
    // "mac", "android", "iphone", "ipad", ...); platform is derived from it.
    std::string os = buildOs();
    // The schema files main loads; every one must be compiled in.
    std::vector<std::string> schemaFiles = defaultSchemaFiles();
    // Registers the compiled-in game modules ("game519.src.GameClient").
    std::function<void(GameModuleRegistry&)> gameModules;

    static std::string buildOs();
    static std::vector<std::string> defaultSchemaFiles();
};

class Boot {
  public:
    Boot(App& app, ServiceFactories factories, BootConfig config = {});

    // Start configuration, KelLoad, then main. A script error on the way
    // ends the chain at that point (main's reach the error handler); true
    // when main got as far as opening the logon scene.
    bool run();

    void KelLoad();
    void init();
    void main();

    // 1136 x 640 fitted to the frame's height, or to its width on frames of
    // about 4:3 (width / height at most 1.34).
    static void applyDesignResolution(engine::Director& director);
    // "iphone" and "ipad" give "IOS", every other name its lower case.
    static std::string platformOf(std::string_view os);
    // Puts the writable folder and its hot-update folders at the front of
    // the file search path, the writable folder itself first.
    static void reAddSearchPath(engine::FileUtils& files);
    // Forgets cached modules that a file on the search path may replace;
    // the engine's own and the framework's modules stay.
    static size_t purgeModuleCache(GameModuleRegistry& registry, const engine::FileUtils& files);
    static const std::vector<std::string>& keptModulePatterns();
    // Throws (a script error) naming the first file that is not compiled in.
    static void loadSchemas(const std::vector<std::string>& files);

  private:
    void createServices();
    void createHub();
    void createUserInfo();
    void createSlot(const std::function<void(App&)>& factory, const char* global);
    void createPayInfo(bool appStoreChannel);

    App& app_;
    ServiceFactories factories_;
    BootConfig config_;
    HubEntry* hub_ = nullptr;
};

}  // namespace core
