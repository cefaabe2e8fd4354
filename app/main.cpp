// The desktop client. Boots the client on the desktop host (a real TCP
// connection to the game server of its config, or of --server) and runs the
// main loop: in a window when a display is there, else headless. With
// --login it logs in with that account and ends with 0 only when the hall
// was reached; with --autoplay as well it then plays one round through the
// screens' buttons and ends with 0 only when the road was played to the end
// with the server's balance shown. Headless without --frames, or with
// --autoplay in a window, it ends on its own once the driver is done.
//
//     hall_client [--headless] [--frames N] [--png out.png] [--png-dir DIR]
//                 [--server HOST:PORT] [--server-ca FILE]
//                 [--login ACCOUNT [--accounts FILE]] [--autoplay]
//                 [--pointer-presses]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "app/AutoplayDriver.h"
#include "app/ClientAssembly.h"
#include "app/ClientOptions.h"
#include "app/LoginDriver.h"
#include "app/ResourceLookup.h"
#include "app/ScenePictures.h"
#include "core/App.h"
#include "core/Boot.h"
#include "core/SealingKey.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/render/ImageCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/Window.h"
#include "host/ConnectionBar.h"
#include "host/DesktopHost.h"
#include "host/DesktopHostConfig.h"
#include "host/DeviceKey.h"
#include "host/Host.h"

namespace {

using app::ClientOptions;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kWebCaFileSetting = "web_ca_file";
constexpr int kDefaultHeadlessFrames = 60;
// Beyond the connection's own time limits, for the frames around them.
constexpr std::chrono::milliseconds kLoginSlack{3000};
// What one step of the autoplay road may take: a screen to come, the server
// to answer a decision (its bot and the table's animations included).
constexpr std::chrono::milliseconds kAutoplayStep{30000};

// What one run of the main loop works with.
struct Run {
    const ClientOptions& options;
    engine::render::Window& window;
    host::DesktopHost& desktop;
    app::LoginDriver* login = nullptr;
    app::AutoplayDriver* autoplay = nullptr;
    app::ScenePictures* pictures = nullptr;
    // Frames run so far, over every start of the scripts.
    int framesRun = 0;
};

// The host's own scene at the bottom of the scene stack, below the logon
// scene. When the scripts pop the logon scene after a finished update of
// the hall resources, this scene runs again: the host then starts the
// scripts afresh, so that they run over the new resources.
class HostBootScene {
  public:
    HostBootScene() : scene_(engine::Scene::create()) {
        scene_->setName("KelBootScene");
        engine::Director::getInstance().pushScene(scene_);
    }
    // After a frame: the scripts' scenes have come and gone again.
    bool uncovered() {
        const engine::Director& director = engine::Director::getInstance();
        if (director.isInTransition()) return false;
        if (director.getRunningScene() != scene_) {
            covered_ = covered_ || director.getRunningScene() != nullptr;
            return false;
        }
        return covered_ && director.getSceneStackDepth() == 1;
    }

  private:
    engine::ScenePtr scene_;
    bool covered_ = false;
};

host::DesktopHostConfig hostConfig(const ClientOptions& options) {
    const std::string resources = engine::FileUtils::getInstance().getDefaultResourceRootPath();
    host::DesktopHostConfig config = host::DesktopHostConfig::loadFrom(resources);
    if (options.server) config.liveGates = config.testGates = {*options.server};
    if (!options.serverCa.empty()) {
        config.connection.tls.caFile = options.serverCa;
        config.connection.tls.onLoopback = true;
    }
    // Without a device key protected values are not stored; the client still runs.
    host::DeviceKey::provide(config, core::kSealingKeySetting);
    return config;
}

// A deployment (the loopback test world) may name the certificates its web
// peers are verified against; peers are verified either way.
void trustWebCertificates(host::DesktopHost& desktop) {
    const auto caFile = desktop.setting(kWebCaFileSetting);
    if (!caFile || caFile->empty()) return;
    engine::HttpClient::Settings settings = engine::HttpClient::getInstance().settings();
    settings.caFile = *caFile;
    engine::HttpClient::getInstance().setSettings(settings);
}

// How long a login may take: every gate may use its connect time, then the
// reply its own.
std::chrono::milliseconds loginPatience(const host::DesktopHostConfig& config) {
    const auto gates = std::max<std::size_t>({1, config.liveGates.size(), config.testGates.size()});
    return config.connection.connectTimeout * static_cast<long>(gates) + config.replyTimeout +
           kLoginSlack;
}

// The running scene as the last frame showed it.
bool savePng(const std::string& path) {
    engine::Director& director = engine::Director::getInstance();
    const engine::ScenePtr& scene = director.getRunningScene();
    if (!scene) {
        engine::logLine("hall_client: no running scene to save");
        return false;
    }
    const engine::Size size = director.getWinSize();
    return engine::render::renderToPng(*scene, path, static_cast<int>(size.width),
                                       static_cast<int>(size.height));
}

// Headless without a frame count: the default frames, or, with a login,
// until it has ended and the scene it ended on has settled.
bool headlessDone(const Run& run, int framesRun, int& framesSinceLogin) {
    if (!run.login) return framesRun >= kDefaultHeadlessFrames;
    if (!run.login->finished()) return false;
    if (run.autoplay && run.login->reachedHall() && !run.autoplay->finished()) return false;
    return ++framesSinceLogin > app::ScenePictures::kSettleFrames;
}

// Runs frames until the run ends (true) or the scripts are to start again
// (false).
bool runFrames(Run& run, HostBootScene& boot) {
    engine::Director& director = engine::Director::getInstance();
    const bool windowed = run.window.isOpen();
    auto last = Clock::now();
    int framesSinceLogin = 0;
    host::ConnectionBar bar;
    for (; !run.options.frames || run.framesRun < *run.options.frames; ++run.framesRun) {
        const int frame = run.framesRun;
        const auto start = Clock::now();
        if (windowed && !run.window.pollEvents(director)) break;
        // Headless frames are of fixed length; real time still passes
        // between them, for the network.
        director.mainLoop(windowed ? std::chrono::duration<double>(start - last).count() : kFrame);
        last = start;
        bar.update(director, run.desktop.connectionStatus());
        if (windowed) run.window.present(director);
        if (run.pictures) run.pictures->afterFrame(director);
        if (run.login) run.login->afterFrame(director);
        if (run.autoplay && run.login && run.login->reachedHall())
            run.autoplay->afterFrame(director);
        // A window stays for the person at it, unless the road was asked
        // for: that run ends with its road, as a headless one does.
        if ((!windowed || run.autoplay) && !run.options.frames &&
            headlessDone(run, frame + 1, framesSinceLogin))
            break;
        if (boot.uncovered()) {
            ++run.framesRun;
            return false;
        }
        std::this_thread::sleep_until(start + std::chrono::duration<double>(kFrame));
    }
    return true;
}

int finishRun(const Run& run) {
    int status = 0;
    if (run.pictures) {
        run.pictures->finish();
        if (!run.pictures->ok()) status = 1;
    }
    if (!run.options.png.empty() && !savePng(run.options.png)) status = 1;
    if (run.login && !run.login->reachedHall()) {
        engine::logLine("hall_client: login %s", app::LoginDriver::stateName(run.login->state()));
        status = 1;
    }
    if (run.autoplay && !run.autoplay->succeeded()) {
        engine::logLine("hall_client: autoplay did not finish (%s)",
                        run.autoplay->failure().empty()
                            ? app::AutoplayDriver::stepName(run.autoplay->step())
                            : run.autoplay->failure().c_str());
        status = 1;
    }
    return status;
}

// What one start of the scripts leaves behind goes before the next start:
// queued replies and timers of the services that are gone, requests in
// flight, and the pictures and frames of the old resources.
void clearForRestart(host::DesktopHost& desktop) {
    // The HTTP worker ends first: what it hands over meanwhile is cleared too.
    engine::HttpClient::destroyInstance();
    engine::MainThreadQueue::instance().clear();
    engine::Director::getInstance().getScheduler().unscheduleAll();
    trustWebCertificates(desktop);
    engine::SpriteFrameCache::instance().removeAll();
    engine::render::ImageCache::shared().clear();
}

// One start of the scripts; true when they asked to be started again.
bool startScripts(host::DesktopHost& desktop, Run& run, int& status) {
    HostBootScene bootScene;
    core::App app;
    core::ServiceFactories factories;
    core::BootConfig config;
    config.os = desktop.platform();
    app::assembleClient(factories, config);
    bool again = false;
    status = 1;
    if (core::Boot(app, factories, config).run()) {
        again = !runFrames(run, bootScene);
        if (!again) status = finishRun(run);
    } else {
        engine::logLine("hall_client: the boot chain stopped");
    }
    // The scenes leave while the services they use still exist.
    engine::Director::getInstance().end();
    engine::Director::getInstance().mainLoop(0);
    return again;
}

int boot(host::DesktopHost& desktop, Run run) {
    int status = 1;
    while (startScripts(desktop, run, status)) {
        engine::logText("hall_client: the hall resources were updated, the scripts start again");
        clearForRestart(desktop);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<ClientOptions> options = ClientOptions::parse(argc, argv);
    if (!options) {
        std::fputs(ClientOptions::usage(), stderr);
        return 2;
    }
    std::optional<std::string> password;
    if (!options->login.empty()) {
        password = app::LoginDriver::findPassword(options->login, options->accountsFile);
        if (!password) return 2;
    }

    // The engine's singletons in their order; they end after the App.
    core::App::createEngine();
    // The window next: it gives the Director the frame size that the
    // design resolution of the boot chain is fitted to.
    engine::render::Window window;
    const bool headless = options->headless || !engine::render::SdlRuntime::displayAvailable();
    if (!headless && !window.open(engine::Director::getInstance())) {
        engine::logLine("hall_client: no window, running headless");
    }
    if (options->pointerPresses && !window.isOpen()) {
        // Nobody could make the presses the road asks for.
        engine::logLine("hall_client: --pointer-presses needs a window");
        core::App::destroyEngine();
        return 2;
    }
    // Sound plays in a window; headless runs keep the recording output.
    if (!headless && !engine::AudioEngine::getInstance().useSdlMixer()) {
        engine::logLine("hall_client: no sound output");
    }

    app::installResourceLookup();
    host::DesktopHostConfig config = hostConfig(*options);
    const auto patience = loginPatience(config);
    host::DesktopHost desktop(std::move(config));
    host::Host installed(desktop);
    trustWebCertificates(desktop);

    Run run{*options, window, desktop};
    std::optional<app::LoginDriver> login;
    if (password) {
        run.login = &login.emplace(options->login, std::move(*password), patience);
        // A login the host saw fail ends the wait at once.
        login->setHostRefusal([&desktop] {
            const host::ConnectionStatus status = desktop.connectionStatus();
            return status.kind == host::ConnectionStatus::Kind::LoginFailed
                       ? std::optional<std::string>(host::ConnectionBar::textOf(status))
                       : std::nullopt;
        });
    }
    std::optional<app::AutoplayDriver> autoplay;
    if (options->autoplay)
        run.autoplay = &autoplay.emplace(
            kAutoplayStep, options->autoplayMatch ? app::AutoplayDriver::matchRoad()
                           : options->friendRoom
                               ? app::AutoplayDriver::friendRoomNames(*options->friendRoom)
                               : app::AutoplayDriver::Names());
    if (autoplay) autoplay->playRoads(options->rounds);
    std::optional<app::ScenePictures> pictures;
    if (!options->pngDir.empty()) run.pictures = &pictures.emplace(options->pngDir);
    if (autoplay && pictures)
        autoplay->onMoment([&pictures](const std::string& moment) { pictures->moment(moment); });
    if (autoplay && options->pointerPresses) {
        autoplay->pressWith([](int x, int y, const char* what) {
            engine::logLine("autoplay: click %d %d \"%s\"", x, y, what);
        });
    }

    const int status = boot(desktop, run);
    window.close();
    // The HTTP worker ends before the process does (the TLS library's
    // per-thread state is freed only while the library is still up), and
    // with it the rest of the engine, in reverse order of creation.
    core::App::destroyEngine();
    return status;
}
