// Feeds arbitrary bytes to the client as the server's stream: the bytes are
// cut into frames as the desktop host cuts the socket stream (a bad length
// ends the stream there), each frame goes to the client's receive entry
// (reveDataFromC), the hub reads the envelope (Kel_PostData) and routes it by
// command kind to the logon screen, the hall, the match entry or a game, and
// a frame of the main loop runs after each message. One input is one
// connection, so message sequences (a login reply, then what the hall does
// with the next one) are reached; each input gets a freshly booted client,
// as the desktop app boots it, on a fake host, so that a finding replays on
// its own. A message the client cannot read is a script error, which the
// error boundary takes; anything else (a crash, a sanitizer report, an
// escaped exception, a hang) is a fault.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "app/ClientAssembly.h"
#include "app/ResourceLookup.h"
#include "core/App.h"
#include "core/Boot.h"
#include "core/SealingKey.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/UserDefault.h"
#include "host/DesktopHostConfig.h"
#include "host/FakeHost.h"
#include "host/FrameCodec.h"
#include "host/Host.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxFrameBytes = 1 << 20;  // the desktop host's default
constexpr double kFrame = 1.0 / 60.0;
// Virtual time after the last message, for the timers it started.
constexpr double kSettleSeconds = 1.0;

struct Setup {
    fs::path folder;
    std::map<std::string, std::string> channelDefs;
    std::map<std::string, std::string> settings;
};
Setup* setup = nullptr;

// The shipped build settings with every web host moved to a closed port of
// the loopback: the client's web requests fail at once instead of waiting on
// name lookups, and nothing leaves the machine.
std::map<std::string, std::string> offlineSettings() {
    std::ifstream in(std::string(HALL_RES_DIR) + "/config/settings.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const std::regex webHost(R"([A-Za-z0-9.-]+\.invalid|192\.168\.[0-9.]+)");
    std::map<std::string, std::string> out;
    if (!doc.is_object()) return out;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string())
            out[key] = std::regex_replace(value.get<std::string>(), webHost, "127.0.0.1:9");
    }
    return out;
}

void resetEngine() {
    engine::HttpClient::destroyInstance();
    engine::MainThreadQueue::instance().clear();
    engine::Director::resetForTests();
    engine::UserDefault::resetForTests();
    engine::FileUtils::resetForTests();
}

// One booted client in an empty writable folder, torn down at the end.
class Client {
  public:
    Client() {
        std::error_code ec;
        fs::remove_all(setup->folder, ec);
        fs::create_directories(setup->folder, ec);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setWritablePath(setup->folder.string());
        core::Boot::reAddSearchPath(files);
        host_.script().channelDefs = setup->channelDefs;
        host_.script().settings = setup->settings;
        host_.script().settings[core::kSealingKeySetting] = std::string(64, 'a');
        installed_ = std::make_unique<host::Host>(host_);
        app_ = std::make_unique<core::App>();
        core::ServiceFactories factories;
        core::BootConfig config;
        config.os = "windows";
        core::assembleClient(factories, config);
        booted_ = core::Boot(*app_, factories, config).run();
    }
    ~Client() {
        // The scenes first, while the services their nodes use still exist.
        engine::Director::resetForTests();
        app_.reset();
        installed_.reset();
        engine::setErrorHandler(nullptr);
        resetEngine();
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool booted() const { return booted_; }

    void receive(std::string frame) {
        host_.injectServerMessage(std::move(frame));
        engine::Director::getInstance().mainLoop(kFrame);
    }
    void settle() { engine::Director::getInstance().mainLoop(kSettleSeconds); }

  private:
    host::FakeHost host_;
    std::unique_ptr<host::Host> installed_;
    std::unique_ptr<core::App> app_;
    bool booted_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    // Protobuf's own complaints about bad fields, a line per message, would
    // cost more than the message.
    google::protobuf::SetLogHandler(nullptr);
    core::installResourceLookup();
    setup = new Setup;
    // The store syncs what it writes; in memory that costs nothing, which
    // makes the fuzzer several times faster.
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "envelope_fuzz.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    setup->folder = fs::path(pattern) / "writable";
    setup->channelDefs = host::DesktopHostConfig::loadFrom(HALL_RES_DIR).channelDefs;
    setup->settings = offlineSettings();
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(setup->folder.parent_path(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Client client;
    if (!client.booted()) std::abort();  // the client must boot for every input
    host::FrameCodec stream(kMaxFrameBytes);
    stream.feed(std::string_view(reinterpret_cast<const char*>(data), size));
    while (std::optional<std::string> frame = stream.next()) client.receive(std::move(*frame));
    client.settle();
    return 0;
}
