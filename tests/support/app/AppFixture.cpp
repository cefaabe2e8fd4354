#include "tests/support/app/AppFixture.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/ClientAssembly.h"
#include "app/ResourceLookup.h"
#include "core/SealingKey.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/FileUtils.h"
#include "engine/MainThreadQueue.h"
#include "engine/ResourceReader.h"
#include "engine/UserDefault.h"
#include "gate.pb.h"
#include "tests/support/EngineReset.h"
#include "tests/support/Touch.h"

namespace testkit {
namespace {

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

namespace {

// The shipped build settings with every web host moved to 127.0.0.1:9.
std::map<std::string, std::string> offlineWebHosts() {
    std::ifstream in(std::string(HALL_RES_DIR) + "/config/settings.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const std::regex webHost(R"([A-Za-z0-9.-]+\.invalid|192\.168\.[0-9.]+)");
    std::map<std::string, std::string> out;
    if (!doc.is_object()) return out;
    for (const auto& [key, value] : doc.items())
        if (value.is_string())
            out[key] = std::regex_replace(value.get<std::string>(), webHost, "127.0.0.1:9");
    return out;
}

}  // namespace

void AppFixture::SetUp() {
    log_.emplace();
    testkit::resetEngine(dir_.str());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    core::Boot::reAddSearchPath(files);
    // Layouts and images are found on the search path, as in the client.
    app::installResourceLookup();

    // A test device key, so protected values are sealed as on a phone.
    host_.script().settings[core::kSealingKeySetting] =
        "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    // Web hosts point at a closed loopback port: a request that a test does
    // not answer itself fails at once instead of waiting on a name lookup.
    for (const auto& [key, value] : offlineWebHosts()) host_.script().settings.emplace(key, value);
    // Test values of the secrets a deployment's host supplies.
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"phone_api_sign_key", "0123456789abcdef0123456789abcdef"},
             {"phone_api_body_key", "testkey8"},
             {"user_centre_trailer", "0123456789ABCDEF0123456789ABCDEF"},
             {"user_centre_secret_100005", "00000000000000000000000000100005"},
             {"user_centre_secret_100007", "00000000000000000000000000100007"},
             {"user_centre_secret_100047", "00000000000000000000000000100047"},
             {"promoter_app_secret", "test-promoter-secret"},
             {"gate_list_key", "0123456789abcdef"},
             {"pay_page_sign_key", "test-pay-page-key"}})
        host_.script().settings.emplace(key, value);
    hostScope_ = std::make_unique<host::Host>(host_);
    app_ = std::make_unique<core::App>();
    app::assembleClient(factories, bootConfig);
}

void AppFixture::TearDown() {
    // The scenes first, while the services their nodes use still exist;
    // then the App, whose services detach from the host and the engine.
    engine::Director::destroyInstance();
    app_.reset();
    hostScope_.reset();
    engine::setErrorHandler(nullptr);
    engine::ResourceReader::setResolver({});
    testkit::resetEngine();
    log_.reset();
}

bool AppFixture::boot() { return core::Boot(*app_, factories, bootConfig).run(); }

void AppFixture::deliver(int kind, int sub, const google::protobuf::Message& message,
                         std::int64_t session, Sender from) {
    deliverBytes(kind, sub, message.SerializeAsString(), session, from);
}

void AppFixture::deliverBytes(int kind, int sub, const std::string& data, std::int64_t session,
                              Sender from) {
    deliverEnvelope(envelopeBytes(kind, sub, data, session, from));
}

std::string AppFixture::envelopeBytes(int kind, int sub, const std::string& data,
                                      std::int64_t session, Sender from) {
    bs::gate::TransferDataReq envelope;
    envelope.set_data(data);
    envelope.set_att_apptype(from.appType);
    envelope.set_att_appid(from.appId);
    envelope.set_data_cmd_kind(kind);
    envelope.set_data_cmd_subid(sub);
    envelope.set_att_sessionid(session);
    return envelope.SerializeAsString();
}

void AppFixture::deliverEnvelope(const std::string& envelope) {
    host_.injectServerMessage(envelope);
    engine::MainThreadQueue::instance().drain();
}

void AppFixture::advance(double seconds) {
    engine::Director& director = engine::Director::getInstance();
    const long frames = static_cast<long>(std::floor(seconds / kFrame + 1e-9));
    for (long i = 0; i < frames; ++i) director.mainLoop(kFrame);
    const double rest = seconds - static_cast<double>(frames) * kFrame;
    if (rest > 1e-9) director.mainLoop(rest);
}

bool AppFixture::tap(const std::string& namePath) { return testkit::tap(namePath); }

bool AppFixture::drag(const std::string& namePath, const engine::Vec2& delta, int steps) {
    return testkit::drag(namePath, delta, steps);
}

std::vector<std::string> AppFixture::logLines() const {
    return log_ ? log_->lines() : std::vector<std::string>{};
}

std::vector<std::string> AppFixture::errorMessages() const {
    std::vector<std::string> messages;
    for (const host::HostCall& call : host_.callsNamed("buglyReportKelException")) {
        messages.push_back(call.args.empty() ? "" : call.args[0].toText());
    }
    return messages;
}

}  // namespace testkit
