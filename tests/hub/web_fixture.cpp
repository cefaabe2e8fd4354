#include "tests/hub/web_fixture.h"

#include <algorithm>
#include <chrono>

#include "app/ResourceLookup.h"
#include "bridge/HelpCallTable.h"
#include "client.pb.h"
#include "core/WebApiCipher.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadQueue.h"
#include "engine/ResourceReader.h"
#include "engine/UserDefault.h"
#include "hub/DataTransWeb.h"
#include "tests/support/FormFields.h"
#include "tests/support/HttpWait.h"

namespace hub {
namespace {}  // namespace

std::set<HookOp> allHookOps() {
    std::set<HookOp> ops;
    for (int op = 0; op <= static_cast<int>(HookOp::showGetDdsTaskAwardNewAni); ++op)
        ops.insert(static_cast<HookOp>(op));
    return ops;
}

FakeHall::FakeHall() {
    setName("PlazaView");
    offered = allHookOps();
    screen->setName("redBagHall");
    screen->offered = allHookOps();
    addChild(screen);
}

std::optional<std::string> Seen::field(const std::string& name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return std::nullopt;
}

std::vector<std::string> Seen::names() const {
    std::vector<std::string> out;
    for (const auto& pair : fields) out.push_back(pair.first);
    return out;
}

std::string expectedSign(std::vector<std::pair<std::string, std::string>> fields,
                         const std::set<std::string>& unsignedNames) {
    std::sort(fields.begin(), fields.end());
    std::string base;
    for (const auto& [name, value] : fields)
        if (name != "sign" && !unsignedNames.count(name)) base += value;
    return engine::crypto::md5Hex(base + WebFixture::kSigningKey);
}

void WebFixture::SetUp() {
    HubFixture::SetUp();
    // Layouts are read through the search path, as the desktop app reads them.
    app::installResourceLookup();
    factories.DataTrans = [](core::App& app) {
        core::HubEntry* entry = createDataTrans(app);
        static_cast<DataTrans*>(entry)->setLogonLayerFactory(
            [] { return std::make_shared<QuietLogon>(); });
        return entry;
    };
    engine::HttpClient::destroyInstance();
    // 2019-05-01 08:00:00 in a zone 8 hours east of UTC.
    auto manual = std::make_unique<core::ManualClock>(0, 8 * 3600);
    manual->setLocalNow({2019, 5, 1, 8, 0, 0});
    clock_ = manual.get();
    app().add<core::Clock>(std::move(manual));
    for (const char* path : {"/do.aspx", "/userInfo.aspx", "/ip"}) {
        server.setHandler(path, [this](const testkit::RecordedRequest& request) {
            record(request);
            std::lock_guard<std::mutex> lock(mutex_);
            const std::string key =
                request.path == "/do.aspx" ? request.param("action").value_or("") : request.path;
            auto found = replies_.find(key);
            return found == replies_.end() ? testkit::HttpReply(404) : found->second;
        });
    }
}

void WebFixture::TearDown() {
    engine::HttpClient::destroyInstance();
    HubFixture::TearDown();
    engine::ResourceReader::setResolver(nullptr);
}

void WebFixture::bootOn(const std::string& os) {
    bootConfig.os = os;
    desktop_ = os == "windows";
    host::FakeHostScript& s = script();
    s.settings["phone_api_sign_key"] = kSigningKey;
    s.settings["phone_api_body_key"] = kBodyKey;
    s.desStr = [](const std::string& text) -> std::optional<std::string> {
        return testkit::desCipher(kDesktopKey, text);
    };
    const std::string helper(bridge::android::GameHelper);
    const std::string activity(bridge::android::AppActivity);
    s.androidAnswers[{helper, "getModelID"}] = kDevice;
    s.androidAnswers[{helper, "getVersionName"}] = kVersion;
    s.androidAnswers[{helper, "getOSVersion"}] = kOsVersion;
    s.androidAnswers[{activity, "getChanel"}] = kAndroidChannel;
    s.iosAnswers["getModelID"] = kDevice;
    s.iosAnswers["getVersionName"] = kVersion;
    s.iosAnswers["getOSVersion"] = kOsVersion;
    s.windowsAnswers[{"MsgManger", "getWin32MacAddress"}] = kDevice;
    s.windowsAnswers[{"UserDefault", "custom_versionname"}] = kVersion;
    s.macAddress = kDevice;
    engine::UserDefault::getInstance().setStringForKey("custom_versionname", kVersion);
    s.userId = kUser;
    bs::client::LoginRsp login;
    login.mutable_extra_info()->set_login_pass(kLoginPass);
    s.loginReply = login.SerializeAsString();

    ASSERT_TRUE(boot());
    advance(1.0 / 60);
    hub().setHallControllerFactory([this] {
        auto made = std::make_shared<FakeHall>();
        hall_ = made;
        return made;
    });
    hub().onPlazaStart();
    advance(1.0 / 60);
    ASSERT_NE(hall(), nullptr);
    user().setUserID(kUser);

    // The phone hosts' DES, under the body key they are handed.
    auto& cipher = core::WebApiCipher::get();
    cipher.EncryptByDES = [](const std::string& text, const std::string& key) {
        return host::BridgeValue(testkit::desCipher(key, text));
    };
    cipher.encryptUseDES = [](const host::BridgeDict& dict) {
        return host::BridgeValue(
            testkit::desCipher(dict.at("kAuthKey").toText(), dict.at("kPlainText").toText()));
    };
    DataTransWeb::getInstance().setRoots(
        {server.url("/do.aspx?"), server.url("/"), server.url("")});
}

void WebFixture::record(const testkit::RecordedRequest& request) {
    Seen s;
    s.method = request.method;
    s.path = request.path;
    s.action = request.param("action").value_or("");
    s.body = request.body;
    if (request.method == "POST") {
        const std::string key = desktop_ ? kDesktopKey : kBodyKey;
        if (auto plain = testkit::desPlain(key, request.body))
            s.fields = testkit::splitFormPairs(*plain);
    } else {
        for (const auto& pair : testkit::splitFormPairs(testkit::queryOf(request.target)))
            if (pair.first != "action") s.fields.push_back(pair);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.push_back(std::move(s));
}

void WebFixture::reply(const std::string& actionOrPath, testkit::HttpReply answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[actionOrPath] = std::move(answer);
}

::testing::AssertionResult WebFixture::settle(size_t n) {
    // A reply may send the next request; reply handlers run meanwhile.
    return testkit::awaitDelivered(server, n);
}

std::vector<Seen> WebFixture::seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

std::vector<Seen> WebFixture::seen(const std::string& actionOrPath) {
    std::vector<Seen> matching;
    for (const Seen& s : seen())
        if (s.action == actionOrPath || (s.action.empty() && s.path == actionOrPath))
            matching.push_back(s);
    return matching;
}

std::vector<std::string> WebFixture::tipTexts() {
    std::vector<std::string> texts;
    for (const TipRequest& request : tips().requests()) texts.push_back(request.text);
    return texts;
}

std::vector<std::string> WebFixture::toasts() { return tips().toasts(); }

std::vector<std::pair<int, int>> WebFixture::sendsSince(size_t from) const {
    std::vector<std::pair<int, int>> out;
    const auto records = sentRecords();
    for (size_t i = from; i < records.size(); ++i)
        out.emplace_back(records[i].kind_id, records[i].sub_id);
    return out;
}

RecordingTarget& WebFixture::addTarnRooms() {
    class Rooms : public engine::Layer, public RecordingTarget {
      public:
        bool offers(HookOp op) const override { return RecordingTarget::offers(op); }
    };
    auto view = engine::Node::create();
    view->setName("Kelgameview_tarnddz");
    auto rooms = std::make_shared<Rooms>();
    rooms->setName("roomsLayer_tarnddz");
    rooms->offered = allHookOps();
    view->addChild(rooms);
    engine::Director::getInstance().getRunningScene()->addChild(view);
    return *rooms;
}

}  // namespace hub
