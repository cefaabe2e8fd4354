/*
 * Carries one login through a small state machine that afterFrame moves on frame by frame: wait
 * for the logon buttons, post the account once, then watch for the hall, a refusal or the
 * deadline. The driver polls for the outcome, in the running scene, in the login reply the host
 * keeps and through the refusal function if one was set. The end states are final, since
 * afterFrame returns at once when finished() holds.
 */
#include "app/LoginDriver.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ClientOptions.h"
#include "client.pb.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "host/Host.h"

namespace app {
namespace {

constexpr const char* kLogonView = "KelLogonView";
constexpr const char* kHallView = "KelHallView";
constexpr const char* kLoginView = "loginView";

bool running(const engine::Director& director, const char* view) {
    const engine::ScenePtr& scene = director.getRunningScene();
    return scene && scene->getChildByName(view);
}

// The logon screen offers its login buttons: the network wait and the
// update of the hall resources are over.
bool offersLogin(const engine::Director& director) {
    const engine::ScenePtr& scene = director.getRunningScene();
    const engine::NodePtr view = scene ? scene->getChildByName(kLogonView) : nullptr;
    const engine::NodePtr buttons = view ? view->findChildByName(kLoginView) : nullptr;
    return buttons && buttons->isVisible();
}

std::optional<std::string> passwordInFile(const std::string& account, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // With exceptions off, a missing, empty or broken file gives a discarded value, which is no
    // object and so ends in the log line below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("accounts") || !doc["accounts"].is_array()) {
        engine::logLine("hall_client: no test accounts in %s", path.c_str());
        return std::nullopt;
    }
    for (const auto& entry : doc["accounts"]) {
        // The null default lets an entry without "account" compare unequal instead of throwing.
        if (!entry.is_object() || entry.value("account", nlohmann::json()) != account) continue;
        const auto password = entry.value("password", nlohmann::json());
        if (password.is_string() && !password.get<std::string>().empty())
            return password.get<std::string>();
        // The first entry of the account decides; a later duplicate is not tried.
        break;
    }
    engine::logLine("hall_client: the login account has no password in %s", path.c_str());
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LoginDriver::findPassword(const std::string& account,
                                                     const std::string& accountsFile) {
    if (const char* given = std::getenv(ClientOptions::kPasswordVariable)) {
        // A variable that is set but empty counts as not set.
        if (*given) return std::string(given);
    }
    if (!accountsFile.empty()) return passwordInFile(account, accountsFile);
    engine::logText(
        "hall_client: no password for the login: set HALL_TEST_PASSWORD or give --accounts FILE");
    return std::nullopt;
}

LoginDriver::LoginDriver(std::string account, std::string password,
                         std::chrono::milliseconds patience)
    : account_(std::move(account)),
      password_(std::move(password)),
      deadline_(std::chrono::steady_clock::now() + patience) {}

void LoginDriver::afterFrame(const engine::Director& director) {
    if (finished()) return;
    // The hall is tested first, so it wins over a refusal that could be seen in the same frame.
    if (running(director, kHallView)) {
        state_ = State::Hall;
    } else if (state_ == State::WaitingForLogon) {
        // Only frames that offer the buttons count, and a gap does not reset the count: the login
        // goes out on the 30th such frame. Refusals are looked at only after the post, from the
        // next frame on.
        if (offersLogin(director) && ++logonFrames_ >= kSettleFrames) post();
    } else if (refusedByServer()) {
        state_ = State::Refused;
    } else if (const auto why = hostRefusal_ ? hostRefusal_() : std::nullopt) {
        engine::logLine("hall_client: %s", why->c_str());
        state_ = State::Refused;
    }
    // Tested last, so a hall or refusal seen in the frame that passes the deadline still counts.
    if (!finished() && std::chrono::steady_clock::now() > deadline_) state_ = State::TimedOut;
    if (finished()) engine::logLine("hall_client: login %s", stateName(state_));
}

void LoginDriver::post() {
    engine::logText("hall_client: logging in");
    host::current().postLoginReq(account_, password_, 1);
    state_ = State::Posted;
}

bool LoginDriver::refusedByServer() const {
    // The host keeps the last login reply it could read.
    const std::string bytes = host::current().getUserInfo();
    bs::client::LoginRsp reply;
    // No reply yet, or an unreadable one, is no refusal: the driver goes on waiting until the
    // deadline.
    if (bytes.empty() || !reply.ParseFromString(bytes)) return false;
    // A success that names no user is refused by the client as well.
    const std::int64_t id = reply.base_info().user_id() > 0 ? reply.base_info().user_id()
                                                            : reply.extra_info().user_id();
    // With result 0, a base id of 0 and an extra id of 57 the login stands; with both ids at 0 it
    // is refused.
    return reply.login_result() != 0 || id <= 0;
}

const char* LoginDriver::stateName(State state) {
    switch (state) {
        case State::WaitingForLogon:
            return "waiting for the logon screen";
        case State::Posted:
            return "posted";
        case State::Hall:
            return "reached the hall";
        case State::Refused:
            return "refused by the server";
        case State::TimedOut:
            return "timed out before the hall";
    }
    return "?";
}

}  // namespace app
