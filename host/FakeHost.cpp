/*
 * Operations the client calls are appended to calls_ before their answer is looked up in script_,
 * so a test sees a request even when nothing was scripted for it. Queries such as callsNamed and
 * sends copy matching entries out and leave the list as it was. Notices wait in their own deque
 * until getReceiveMsg takes them. Injected messages and global calls go through relay_ instead and
 * reach the client only when the main thread queue is drained. calls_ and notices_ have no lock.
 */
#include "host/FakeHost.h"

namespace host {
namespace {

// Returns a pointer into the map, so a missing answer (null) stays distinct from a stored nil
// value. The pointer holds only while the entry stays in the map; recordBridge copies the value
// before returning.
template <class Map, class Key>
const BridgeValue* answerFor(const Map& answers, const Key& key) {
    auto it = answers.find(key);
    return it == answers.end() ? nullptr : &it->second;
}

}  // namespace

void FakeHost::queueNotice(std::string json) { notices_.push_back(std::move(json)); }

void FakeHost::injectServerMessage(std::string bytes) {
    relay_.postServerMessage(std::move(bytes));
}

void FakeHost::injectGlobalCall(std::string name, BridgeArgs args) {
    relay_.postGlobalCall(std::move(name), std::move(args));
}

// Matches the whole name exactly. The result is a copy, so it outlives clear() and does not grow
// with later calls, unlike the reference from calls().
std::vector<HostCall> FakeHost::callsNamed(std::string_view name) const {
    std::vector<HostCall> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

// Only send_msg fills the record member, so testing it finds the sends without comparing names.
std::vector<MobileBase> FakeHost::sends() const {
    std::vector<MobileBase> out;
    for (const auto& c : calls_)
        if (c.record) out.push_back(*c.record);
    return out;
}

// Searches from the newest call backwards: after send A, send B and getUserID, it skips getUserID
// and returns B.
std::optional<MobileBase> FakeHost::lastSend() const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->record) return it->record;
    return std::nullopt;
}

std::vector<BridgeCall> FakeHost::bridgeCalls() const {
    std::vector<BridgeCall> out;
    for (const auto& c : calls_)
        if (c.bridge) out.push_back(*c.bridge);
    return out;
}

// Each call is built in place member by member (as record(name) does): a
// call made as HostCall{} first zeroes the whole record, the sent message and
// bridge call included.
void FakeHost::record(std::string name, BridgeArgs args) {
    // HostCall has no constructor, so the four values fill its members in declaration order: name,
    // args, record, bridge. Reordering the struct means changing every emplace_back here.
    calls_.emplace_back(std::move(name), std::move(args), std::nullopt, std::nullopt);
}

BridgeValue FakeHost::recordBridge(BridgeCall call, const BridgeValue* answer) {
    // Indexed by the numeric value of call.platform, so the order must match the enumerators of
    // BridgePlatform, and a new platform needs a name here.
    static const char* const names[] = {"callAndroidStatic", "callIosKelHelp", "callWindows"};
    // The call is moved from only inside emplace_back, after the name has been built from
    // call.platform, so using both in one expression is well defined.
    calls_.emplace_back(std::string(names[static_cast<int>(call.platform)]), BridgeArgs(),
                        std::nullopt, std::move(call));
    return answer ? *answer : BridgeValue();
}

// --- Logon view ---

std::string FakeHost::getReceiveMsg() {
    // Recorded before the empty check, so idle polls count too. With two notices queued, three
    // polls leave three entries and return the first, the second and the empty text.
    record("getReceiveMsg");
    if (notices_.empty()) return "";
    // The text must be moved out first, because pop_front destroys the element.
    std::string next = std::move(notices_.front());
    notices_.pop_front();
    return next;
}

void FakeHost::postLoginReq(const std::string& account, const std::string& password, int n) {
    record("postLoginReq", {account, password, n});
}

void FakeHost::popLogonUI(bool show) { record("popLogonUI", {show}); }
void FakeHost::LoginByWXQRCodeScan() { record("LoginByWXQRCodeScan"); }
void FakeHost::changeTestEnvironment(bool test) { record("changeTestEnvironment", {test}); }
void FakeHost::u8IsGameCheck() { record("u8IsGameCheck"); }
void FakeHost::postToken(const std::string& token, int kind) { record("postToken", {token, kind}); }
// Gates are not collected anywhere; a test reads them back as one entry per gate, ahead of the
// postSaveIpAndPort entry.
void FakeHost::postIpAndPort(const std::string& ip, int port) {
    record("postIpAndPort", {ip, port});
}
void FakeHost::postSaveIpAndPort() { record("postSaveIpAndPort"); }

// --- MsgManger ---

void FakeHost::send_msg(const MobileBase& rec) {
    // The record is stored as given, without checking nSize against buff.
    calls_.emplace_back(std::string("send_msg"), BridgeArgs(), rec, std::nullopt);
}

std::int64_t FakeHost::getUserID() {
    record("getUserID");
    return script_.userId;
}

std::string FakeHost::getUserInfo() {
    record("getUserInfo");
    return script_.loginReply;
}

std::optional<std::string> FakeHost::getChannelDef(const std::string& key) {
    record("getChannelDef", {key});
    auto it = script_.channelDefs.find(key);
    // A key scripted with an empty text still returns a value; only an absent key gives nothing.
    if (it == script_.channelDefs.end()) return std::nullopt;
    return it->second;
}

int FakeHost::ChangeUsePublishMode() {
    record("ChangeUsePublishMode");
    return script_.publishMode;
}

bool FakeHost::offers(OptionalOp op) const { return script_.offered.count(op) != 0; }

// Recorded whether or not the operation is offered, so a client that skips the offers() probe
// shows up in the calls.
void FakeHost::setPublishMode(int mode) { record("setPublishMode", {mode}); }

std::optional<std::string> FakeHost::getDesStr(const std::string& text) {
    record("getDesStr", {text});
    // Calling an empty std::function throws std::bad_function_call, hence the test before the
    // call.
    return script_.desStr ? script_.desStr(text) : std::nullopt;
}

std::optional<std::string> FakeHost::getDesWebStr(const std::string& text) {
    record("getDesWebStr", {text});
    return script_.desWebStr ? script_.desWebStr(text) : std::nullopt;
}

std::string FakeHost::getWin32MacAddress() {
    record("getWin32MacAddress");
    return script_.macAddress;
}

int FakeHost::getMillisecond() {
    record("getMillisecond");
    return script_.millisecond;
}

void FakeHost::MessageBox(const std::string& title, const std::string& text) {
    record("MessageBox", {title, text});
}

void FakeHost::another_login() { record("another_login"); }

void FakeHost::PushGameScene(const BridgeValue& a, const BridgeValue& b) {
    record("PushGameScene", {a, b});
}

engine::render::QrCode FakeHost::getQRCode(const std::string& url) {
    record("getQRCode", {url});
    return script_.qrCode;
}

std::optional<std::string> FakeHost::getITEventServerInfo() {
    record("getITEventServerInfo");
    // A scripted value alone is not enough: with itEventServerInfo set but the operation missing
    // from offered, the answer is nothing.
    return ifOffered(OptionalOp::getITEventServerInfo, script_.itEventServerInfo);
}

std::optional<std::int64_t> FakeHost::getITEventStartTime() {
    record("getITEventStartTime");
    return ifOffered(OptionalOp::getITEventStartTime, script_.itEventStartTime);
}

std::optional<std::int64_t> FakeHost::getITEventEndTime() {
    record("getITEventEndTime");
    return ifOffered(OptionalOp::getITEventEndTime, script_.itEventEndTime);
}

void FakeHost::connectVintoro() { record("connectVintoro"); }

void FakeHost::saveInfosForBeatZombies(std::int64_t matchId, std::int64_t groupId,
                                       std::int64_t appId, std::int64_t minimum,
                                       std::int64_t moneyType) {
    record("saveInfosForBeatZombies", {matchId, groupId, appId, minimum, moneyType});
}

// --- AesTool, crash reporter, path conversion ---

std::string FakeHost::EncryptionAES(const std::string& text, const std::string& key) {
    record("EncryptionAES", {text, key});
    // An unset cipher and one that returns an empty text look the same to the client.
    return script_.aesEncrypt ? script_.aesEncrypt(text, key) : std::string();
}

std::string FakeHost::DecryptionAES(const std::string& text, const std::string& key) {
    record("DecryptionAES", {text, key});
    return script_.aesDecrypt ? script_.aesDecrypt(text, key) : std::string();
}

void FakeHost::buglyReportKelException(const std::string& message, const std::string& traceback) {
    record("buglyReportKelException", {message, traceback});
}

std::string FakeHost::TGBK(const std::string& path) {
    record("TGBK", {path});
    return script_.gbkPath ? script_.gbkPath(path) : path;
}

// --- Bridges and settings ---

BridgeValue FakeHost::callAndroidStatic(const std::string& className, const std::string& method,
                                        const std::string& descriptor, const BridgeArgs& args) {
    // The lookup key is class then method. The descriptor is recorded but not part of the key, so
    // overloads of one method share an answer.
    return recordBridge(
        {BridgePlatform::android, className, method, descriptor, args, std::nullopt},
        answerFor(script_.androidAnswers, std::pair(className, method)));
}

BridgeValue FakeHost::callIosKelHelp(const std::string& method,
                                     const std::optional<BridgeDict>& dict) {
    // The class is fixed, so answers are keyed by method alone. The dictionary goes in the last
    // field and args stay empty.
    return recordBridge({BridgePlatform::ios, "KelHelp", method, "", {}, dict},
                        answerFor(script_.iosAnswers, method));
}

BridgeValue FakeHost::callWindows(const std::string& object, const std::string& method,
                                  const BridgeArgs& args) {
    return recordBridge({BridgePlatform::windows, object, method, "", args, std::nullopt},
                        answerFor(script_.windowsAnswers, std::pair(object, method)));
}

std::optional<std::string> FakeHost::setting(const std::string& key) {
    // Only the key is recorded, so the setting's value does not appear in calls().
    record("setting", {key});
    auto it = script_.settings.find(key);
    if (it == script_.settings.end()) return std::nullopt;
    return it->second;
}

}  // namespace host
