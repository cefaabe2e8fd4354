// The desktop client. Boots the client on the offline host and runs the
// main loop: in a window when a display is there, else headless for a
// number of frames, optionally saving the last frame as a PNG.
//
//     hall_client [--headless] [--frames N] [--png out.png]
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/ClientAssembly.h"
#include "app/OfflineHost.h"
#include "core/App.h"
#include "core/Boot.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/Window.h"
#include "host/Host.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 60;

struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::string png;
};

void usage() {
    std::fprintf(stderr, "usage: hall_client [--headless] [--frames N] [--png out.png]\n");
}

std::optional<int> frameCount(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            options.frames = frameCount(argv[++i]);
            if (!options.frames) return std::nullopt;
        } else if (arg == "--png" && hasValue) {
            options.png = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    return options;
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

int runHeadless(const Options& options) {
    engine::Director& director = engine::Director::getInstance();
    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    for (int i = 0; i < frames; ++i) director.mainLoop(kFrame);
    if (!options.png.empty() && !savePng(options.png)) return 1;
    return 0;
}

int runWindow(engine::render::Window& window, const Options& options) {
    engine::Director& director = engine::Director::getInstance();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!window.pollEvents(director)) break;
        const auto now = Clock::now();
        director.mainLoop(std::chrono::duration<double>(now - last).count());
        last = now;
        window.present(director);
        std::this_thread::sleep_until(now + std::chrono::duration<double>(kFrame));
    }
    if (!options.png.empty() && !savePng(options.png)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        usage();
        return 2;
    }

    // The window first: it gives the Director the frame size that the
    // design resolution of the boot chain is fitted to.
    engine::render::Window window;
    const bool headless = options->headless || !engine::render::SdlRuntime::displayAvailable();
    if (!headless && !window.open(engine::Director::getInstance())) {
        engine::logLine("hall_client: no window, running headless");
    }

    const std::string resources = engine::FileUtils::getInstance().getDefaultResourceRootPath();
    host::OfflineHost offline(resources + "config/channel.json");
    host::Host installed(offline);
    int status = 0;
    {
        core::App app;
        core::ServiceFactories factories;
        core::BootConfig config;
        // The desktop client takes the desktop paths of the client.
        config.os = "windows";
        core::assembleClient(factories, config);
        if (!core::Boot(app, factories, config).run()) {
            engine::logLine("hall_client: the boot chain stopped");
            status = 1;
        } else {
            status = window.isOpen() ? runWindow(window, *options) : runHeadless(*options);
        }
        // The scenes leave while the services they use still exist.
        engine::Director::getInstance().end();
        engine::Director::getInstance().mainLoop(0);
    }
    window.close();
    return status;
}
