/*
 * Boots the client against a loopback web server and lets a test script the answers and read back
 * what was asked. Requests arrive on the server's thread, where the /do.aspx handler turns them
 * into Seen records and looks up the reply for the action, while tests read and script from their
 * own thread; one mutex guards both the records and the replies. A test sets itemsXml first, then
 * calls bootOn, which waits for the boot's traffic and clears the records. Counts given to settle
 * therefore start at zero after bootOn and add up over the whole test.
 */
#include "tests/shop/ShopFixture.h"

#include <chrono>

#include "app/ResourceLookup.h"
#include "bridge/HelpCallTable.h"
#include "client.pb.h"
#include "common/Pay.h"
#include "core/WebApiCipher.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadQueue.h"
#include "engine/ui/WebView.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"
#include "tests/support/FormFields.h"
#include "tests/support/HttpWait.h"

namespace shop {

std::string Seen::field(const std::string& name) const {
    for (const auto& [n, v] : query)
        if (n == name) return v;
    return "<none>";
}

std::vector<std::string> Seen::names() const {
    std::vector<std::string> out;
    for (const auto& pair : query) out.push_back(pair.first);
    return out;
}

std::string Seen::bodyField(const std::string& name) const {
    for (const auto& [n, v] : body)
        if (n == name) return v;
    return "<none>";
}

std::vector<std::string> Seen::bodyNames() const {
    std::vector<std::string> out;
    for (const auto& pair : body) out.push_back(pair.first);
    return out;
}

// Values are pasted in unescaped, so callers pass text that is already valid inside an XML
// attribute. The map sorts attributes by name: {id: 1, a: 2} gives <item a="2" id="1"/>. An empty
// vector still gives a successful reply with an empty list.
std::string itemsReply(const std::vector<std::map<std::string, std::string>>& items) {
    std::string xml = "<root><result Result=\"1\" message=\"ok\"/><list>";
    for (const auto& item : items) {
        xml += "<item";
        for (const auto& [name, value] : item) xml += " " + name + "=\"" + value + "\"";
        xml += "/>";
    }
    return xml + "</list></root>";
}

void ShopFixture::SetUp() {
    AppFixture::SetUp();
    app::installResourceLookup();
    engine::HttpClient::destroyInstance();
    server.setHandler("/do.aspx", [this](const testkit::RecordedRequest& request) {
        Seen s;
        s.action = request.param("action").value_or("");
        for (const auto& pair : request.query)
            if (pair.first != "action") s.query.push_back(pair);
        if (!request.body.empty()) s.body = testkit::splitFormPairs(plain(request.body));
        // Parsing happens before the lock; the reply is copied out while it is held, so a test can
        // replace an answer between two requests. An action without a reply gets a 404 but is
        // recorded all the same.
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(s);
        auto found = replies_.find(s.action);
        return found == replies_.end() ? testkit::HttpReply(404) : found->second;
    });
    engine::ui::WebView::setUrlHandler([this](const std::string& url) { browser.push_back(url); });
    // The hub's own web calls at boot stay on the loopback server too.
    hub::DataTransWeb::getInstance().setRoots(
        {server.url("/do.aspx?"), server.url("/"), server.url("")});
    // Must be saved before the assignment below, or it would hold the fixture's own factory.
    assembledPayInfo = factories.PayInfo;
    // The boot's own list load goes to the loopback server too.
    factories.PayInfo = [this](core::App& app, bool appStore) {
        app.lazy<common::Pay>().setRoots(
            {server.url("/do.aspx?"), "https://pay-page.test/", "https://pay-desk.test"});
        // Registered before createGlobal so that the list request finds an answer instead of a
        // 404. itemsXml is read here, during the boot, so later changes to it have no effect on
        // this reply.
        reply(appStore ? "getpayitemnew2" : "getpayitemnew", {200, itemsXml, "text/xml"});
        common::Pay::createGlobal(app, appStore);
    };
}

void ShopFixture::TearDown() {
    // The handler captures this fixture, so it is taken out before the fixture goes away.
    engine::ui::WebView::setUrlHandler(nullptr);
    engine::HttpClient::destroyInstance();
    AppFixture::TearDown();
}

void ShopFixture::bootOn(const std::string& os) {
    bootConfig.os = os;
    host::FakeHostScript& s = script();
    s.settings["phone_api_sign_key"] = kSigningKey;
    s.settings[common::Pay::kPayPageSignKeySetting] = kPayPageKey;
    s.settings["mobile_help_host"] = "help.test";
    s.desStr = [](const std::string& text) -> std::optional<std::string> {
        return "DES(" + text + ")";
    };
    s.desWebStr = s.desStr;
    const std::string activity(bridge::android::AppActivity);
    s.androidAnswers[{activity, "getChanel"}] = kAndroidChannel;
    s.userId = kUser;
    bs::client::LoginRsp login;
    login.mutable_base_info()->set_user_id(kUser);
    login.mutable_extra_info()->set_login_pass(kLoginPass);
    s.loginReply = login.SerializeAsString();
    ASSERT_TRUE(boot());
    // The web calls of the boot (the list load among them) are done with
    // before a test begins: their replies are handled until none is left.
    const bool appStore = script().channelDefs.count("channel_ios") != 0;
    const std::string listAction = appStore ? "getpayitemnew2" : "getpayitemnew";
    ASSERT_TRUE(testkit::runUntil([&] { return !seen(listAction).empty(); },
                                  "the boot's " + listAction + " request"));
    // Zero requests are already there, so this call just waits for the replies of those that
    // arrived.
    ASSERT_TRUE(settle(0));
    advance(1.0 / 60);
    // Installed after the boot, so tips shown during the boot are not in the log that tests read.
    hub::DataTrans::getInstance().setTipPresenter(std::make_unique<hub::TipLog>());
    server.clearRequests();
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.clear();
}

void ShopFixture::cipherBodies() {
    script().settings["phone_api_body_key"] = "Bk7Qx2Lm";
    auto& cipher = core::WebApiCipher::get();
    cipher.EncryptByDES = [](const std::string& text, const std::string&) {
        return host::BridgeValue("DES(" + text + ")");
    };
    cipher.encryptUseDES = [](const host::BridgeDict& dict) {
        return host::BridgeValue("DES(" + dict.at("kPlainText").toText() + ")");
    };
}

void ShopFixture::reply(const std::string& action, testkit::HttpReply answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[action] = std::move(answer);
}

::testing::AssertionResult ShopFixture::settle(size_t n) {
    // A second request of a chain leaves only once the main thread has
    // handled the first reply, so reply handlers run while waiting; then
    // the replies of everything that has arrived are handled.
    auto arrived = testkit::runUntil([&] { return seen().size() >= n; },
                                     std::to_string(n) + " requests of the web API");
    if (!arrived) return arrived << " (" << seen().size() << " arrived)";
    return testkit::awaitAllDelivered(server);
}

std::vector<Seen> ShopFixture::seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

// Takes no lock itself: seen() locks the mutex, which is not recursive, and returns a copy to
// filter.
std::vector<Seen> ShopFixture::seen(const std::string& action) {
    std::vector<Seen> out;
    for (const Seen& s : seen())
        if (s.action == action) out.push_back(s);
    return out;
}

// The cast throws std::bad_cast while another presenter is installed, so call this after bootOn
// has finished.
hub::TipLog& ShopFixture::tips() {
    return dynamic_cast<hub::TipLog&>(hub::DataTrans::getInstance().tipPresenter());
}

std::vector<host::BridgeCall> ShopFixture::bridgeCallsNamed(const std::string& method) const {
    std::vector<host::BridgeCall> out;
    for (const host::BridgeCall& call : const_cast<ShopFixture*>(this)->host().bridgeCalls())
        if (call.method == method) out.push_back(call);
    return out;
}

std::string ShopFixture::plain(const std::string& cipher) {
    // An empty string fails the prefix test first, so back() is never called on it. "DES(a=1)" has
    // 8 characters, and substr(4, 3) gives "a=1"; text in another form gives an empty string.
    if (cipher.rfind("DES(", 0) != 0 || cipher.back() != ')') return "";
    return cipher.substr(4, cipher.size() - 5);
}

}  // namespace shop
