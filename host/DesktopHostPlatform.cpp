// DesktopHost: settings, ciphers, device data, crash reports and the calls
// that have no desktop counterpart.
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "host/DesktopHost.h"

namespace host {
namespace {

// Takes a copy because it upper-cases in place, so "utf-8" and "Utf8" match as well.
bool isUtf8(std::string codePage) {
    std::transform(codePage.begin(), codePage.end(), codePage.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return codePage == "UTF-8" || codePage == "UTF8";
}

// Converts UTF-8 text to codePage, or gives nothing when iconv does not know the code page or
// cannot convert the text.
std::optional<std::string> convert(const std::string& text, const std::string& codePage) {
    // iconv_open takes the target encoding first and the source second.
    iconv_t cd = iconv_open(codePage.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* o = out.data();
    size_t outLeft = out.size();
    // iconv advances the pointers and counts down what is left. The handle is closed before the
    // result is examined, so the failure path releases it too.
    const size_t done = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return std::nullopt;
    // Cuts off the unused tail: 6 input bytes get a buffer of 28, and if 24 are left over, 4 bytes
    // are kept.
    out.resize(out.size() - outLeft);
    return out;
}

std::string localTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // localtime_r fills the caller's own struct, so no static buffer is shared between threads.
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// "AA-BB-CC-DD-EE-FF" as the Windows tools write a MAC address.
std::string windowsStyle(std::string mac) {
    for (char& c : mac)
        c = c == ':' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return mac;
}

}  // namespace

// --- Settings and ciphers ---

std::optional<std::string> DesktopHost::setting(const std::string& key) {
    return settings_.find(key);
}

std::optional<std::string> DesktopHost::getDesStr(const std::string& text) {
    return cipher_.desBody(text);
}

std::optional<std::string> DesktopHost::getDesWebStr(const std::string& text) {
    return cipher_.desWeb(text);
}

std::string DesktopHost::EncryptionAES(const std::string& text, const std::string& key) {
    return cipher_.aesEncrypt(text, key);
}

std::string DesktopHost::DecryptionAES(const std::string& text, const std::string& key) {
    return cipher_.aesDecrypt(text, key);
}

// --- Channel, publish mode and connection report ---

std::optional<std::string> DesktopHost::getChannelDef(const std::string& key) {
    // The login kind is the host's own knowledge: it tells how the last
    // login was made (0 account, 6 Weibo, 7 Alipay).
    if (key == "nLoginType" && loginType_) return std::to_string(*loginType_);
    // While loginType_ is empty, a request for nLoginType is also answered from the configured
    // definitions.
    auto it = config_.channelDefs.find(key);
    if (it == config_.channelDefs.end()) return std::nullopt;
    return it->second;
}

// Only reports the current mode, despite the name; setPublishMode changes it.
int DesktopHost::ChangeUsePublishMode() { return publishMode_; }

bool DesktopHost::offers(OptionalOp op) const {
    switch (op) {
        case OptionalOp::setPublishMode:  // the desktop has no login view of its own
        case OptionalOp::getITEventServerInfo:
        case OptionalOp::getITEventStartTime:
        case OptionalOp::getITEventEndTime:
            return true;
    }
    // Reached for any operation not listed above, so a new one counts as not offered until it gets
    // a case.
    return false;
}

void DesktopHost::setPublishMode(int mode) { publishMode_ = mode; }

std::optional<std::string> DesktopHost::getITEventServerInfo() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!serverGate_) return std::nullopt;
    return serverGate_->ip + "|" + std::to_string(serverGate_->port);
}

std::optional<std::int64_t> DesktopHost::getITEventStartTime() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied out under the mutex that also covers the gate; an unset value stays empty.
    return connectStartMs_;
}

std::optional<std::int64_t> DesktopHost::getITEventEndTime() {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectEndMs_;
}

// --- Device data ---

std::string DesktopHost::getWin32MacAddress() {
    namespace fs = std::filesystem;
    std::vector<fs::path> interfaces;
    std::error_code ec;
    // With the error code passed, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the result is then "".
    for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) {
        interfaces.push_back(entry.path());
    }
    // Sorted, so that the same machine always gives the same id.
    std::sort(interfaces.begin(), interfaces.end());
    for (const auto& path : interfaces) {
        if (path.filename() == "lo") continue;
        std::ifstream in(path / "address");
        std::string mac;
        // The first interface to pass wins. 17 characters are six hex pairs with five separators;
        // an unreadable address file fails the extraction, and the search moves on to the next
        // interface.
        if (in >> mac && mac.size() == 17 && mac != "00:00:00:00:00:00") return windowsStyle(mac);
    }
    return "";
}

int DesktopHost::getMillisecond() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The remainder is taken before narrowing, since the full count since the epoch does not fit
    // an int: 1700000000123 gives 123.
    return static_cast<int>(ms % 1000);
}

engine::render::QrCode DesktopHost::getQRCode(const std::string& url) {
    return engine::render::QrCode::encode(url);
}

// Returns a path in every case: unchanged when the code page is UTF-8 already, and also unchanged,
// with a log line, when conversion fails.
std::string DesktopHost::TGBK(const std::string& path) {
    if (isUtf8(config_.pathCodePage)) return path;
    if (auto converted = convert(path, config_.pathCodePage)) return *converted;
    engine::logLine("desktop host: a path could not be written in %s, kept as UTF-8",
                    config_.pathCodePage.c_str());
    return path;
}

// --- Crash reports ---

std::string DesktopHost::crashLogPath() const {
    // Testing for empty first keeps front() from being called on an empty string. An absolute path
    // is used as given.
    if (config_.crashLog.empty() || config_.crashLog.front() == '/') return config_.crashLog;
    std::string folder = engine::FileUtils::getInstance().getWritablePath();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // A writable folder "/data" and the name "crash.log" give "/data/crash.log".
    return folder + config_.crashLog;
}

void DesktopHost::buglyReportKelException(const std::string& message,
                                          const std::string& traceback) {
    const std::string path = crashLogPath();
    // Append mode keeps the earlier reports.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << "[" << localTimestamp() << "] " << message << "\n" << traceback << "\n\n";
    // Buffered write errors may surface only on the flush, so it must precede the check. A failed
    // open leaves the stream in error too, so one test covers opening, writing and flushing.
    out.flush();
    if (!out) engine::logLine("desktop host: crash report not written to %s", path.c_str());
}

// --- Calls without a desktop counterpart ---

void DesktopHost::notOnDesktop(const char* what) {
    engine::logLine("desktop host: %s is not available on the desktop", what);
}

void DesktopHost::popLogonUI(bool show) {
    // The desktop has no login view of its own; the client's panel serves.
    if (show) notOnDesktop("the host's login view");
}

void DesktopHost::LoginByWXQRCodeScan() { notOnDesktop("the WeChat QR-code login"); }
// Does nothing and, unlike its neighbours, logs nothing.
void DesktopHost::u8IsGameCheck() {}

void DesktopHost::MessageBox(const std::string& title, const std::string& text) {
    // Opens no window and waits for no answer. The text is joined into one string for logText;
    // used as a logLine format, a % in it would be read as a conversion.
    engine::logText("desktop host: message box " + title + ": " + text);
}

void DesktopHost::PushGameScene(const BridgeValue&, const BridgeValue&) {
    notOnDesktop("PushGameScene");
}

void DesktopHost::connectVintoro() { notOnDesktop("connectVintoro"); }

void DesktopHost::saveInfosForBeatZombies(std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                                          std::int64_t) {
    // The five values are dropped; just the call itself is logged.
    notOnDesktop("the host-run game of kind 725");
}

BridgeValue DesktopHost::callAndroidStatic(const std::string& className, const std::string& method,
                                           const std::string&, const BridgeArgs&) {
    engine::logText("desktop host: no Android bridge for " + className + "." + method);
    // The caller gets a default-constructed BridgeValue, not an exception. The log names the class
    // and method but leaves out the arguments.
    return {};
}

BridgeValue DesktopHost::callIosKelHelp(const std::string& method,
                                        const std::optional<BridgeDict>&) {
    engine::logText("desktop host: no iOS bridge for KelHelp." + method);
    return {};
}

// Answers like the Android and iOS bridges above: one log line, then a default-constructed value.
BridgeValue DesktopHost::callWindows(const std::string& object, const std::string& method,
                                     const BridgeArgs&) {
    engine::logText("desktop host: no desktop object " + object + "." + method);
    return {};
}

}  // namespace host
