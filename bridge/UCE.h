#pragma once
// `UCE`, the client of the user-centre web API. A request's parameters are
// signed with the app secret, encoded as JSON and Base64, enciphered by the
// host's AES under a key cut from the secret for this request alone, and
// posted as {"data": cipher text + trailer} to the user-centre root of the
// environment followed by a path. The decoded reply comes back on the main
// thread.
//
// A service of core::App, created once by the boot chain after the channel
// definitions are read: the app id and the secret are taken then and stay
// for the run. Only the request address is logged.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "bridge/UserCenterReply.h"
#include "bridge/UserCenterRequest.h"

namespace core {
class App;
}

namespace bridge {

class UCE {
  public:
    using Params = UserCenterRequest::Params;
    // Gets the whole decoded reply, whatever its code.
    using ReplyCallback = std::function<void(const UserCenterReply& reply)>;
    // Gets the reply's `data` (null when absent) and the whole reply.
    using DataCallback =
        std::function<void(const nlohmann::json& data, const UserCenterReply& reply)>;

    static constexpr const char* kDefaultPath = "v1/user/external/authorize";
    // The build setting of the trailer constant agreed with the user centre.
    static constexpr const char* kTrailerSetting = "user_centre_trailer";

    // Also offers its requests to the host-notice dispatcher
    // (core::NoticeTargets) and the bridge's body cipher to the phone web API.
    UCE();
    ~UCE();
    UCE(const UCE&) = delete;
    UCE& operator=(const UCE&) = delete;

    // The running App's client, created on first use.
    static UCE& getInstance();

    // The app id taken at load: what callers put into `appId`.
    const std::string& appId() const { return appId_; }

    // Posts the request; the callback hears of every decoded reply. A
    // transfer failure, a status other than 200 or a body that does not
    // decode ends the request without a callback.
    void sendUserCenterRequest(const Params& params, const std::string& method,
                               ReplyCallback callback = {}, const std::string& format = "json",
                               const std::string& path = kDefaultPath);
    // As sendUserCenterRequest, but a failure code is shown in the tip box
    // (or, when quiet, logged) as `msg` followed by `code`; the callback is
    // called after a success and a failure alike.
    void sendRequest(const std::string& path, const Params& params, const std::string& method,
                     DataCallback callback = {}, const std::string& format = "json",
                     bool quiet = false);

  private:
    void offerToNotices();
    void post(const std::string& path, const Params& params, const std::string& method,
              const std::string& format, ReplyCallback onReply);
    // The secret and the trailer constant, checked: a request cannot be
    // made without them.
    const std::string& checkedSecret() const;
    const std::string& checkedTrailer() const;

    core::App& app_;
    std::string appId_;
    std::string appSecret_;
    std::optional<std::string> trailerConstant_;
};

}  // namespace bridge
