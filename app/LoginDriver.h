#pragma once
// Logs the desktop client in with an account, the way a player does from
// the logon screen: once it offers its login buttons (after the network wait
// and any update of the hall resources) and has settled, the account and its
// password go to the host's login (postLoginReq, mode 1); the server's reply
// then takes the client's own road (reveDataFromC, the hub, the logon
// screen) to the hall. The driver only watches where that road ends:
//   Hall      the hall scene ("KelHallView") is running
//   Refused   the server's login reply says no (or names no user), or the
//             host saw the login fail (no gate, a refused certificate)
//   TimedOut  neither within the time the connection and the reply may take
// Neither the account nor the password is ever logged.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Director;
}

namespace app {

class LoginDriver {
  public:
    enum class State { WaitingForLogon, Posted, Hall, Refused, TimedOut };

    // Frames the logon scene runs before the login goes out, so that what
    // it shows has settled.
    static constexpr int kSettleFrames = 30;

    // The password of `account`: $HALL_TEST_PASSWORD when set, else the
    // account's entry in the test accounts file (JSON: {"accounts":
    // [{"account", "password"}, ...]}). Nothing, with a log line, when
    // neither gives one.
    static std::optional<std::string> findPassword(const std::string& account,
                                                   const std::string& accountsFile);

    // `patience`: from now until the driver gives up on the hall.
    LoginDriver(std::string account, std::string password, std::chrono::milliseconds patience);

    // The host's word that the login failed, with the text it shows.
    void setHostRefusal(std::function<std::optional<std::string>()> refusal) {
        hostRefusal_ = std::move(refusal);
    }

    // After each frame of the main loop (main thread).
    void afterFrame(const engine::Director& director);

    State state() const { return state_; }
    bool finished() const { return state_ >= State::Hall; }
    bool reachedHall() const { return state_ == State::Hall; }
    static const char* stateName(State state);

  private:
    void post();
    bool refusedByServer() const;

    std::string account_;
    std::string password_;
    std::function<std::optional<std::string>()> hostRefusal_;
    std::chrono::steady_clock::time_point deadline_;
    int logonFrames_ = 0;
    State state_ = State::WaitingForLogon;
};

}  // namespace app
