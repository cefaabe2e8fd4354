#pragma once
// The personal centre's way to the phone web API: each dialog fills the
// fields of its action, and this signs them (SignedApiRequest: the values
// ordered by field name, then the signing key) and posts them through the
// common client. The values the logged-on player's requests share (device
// id, version, user id, login password hash) come from here too.
//
// A service of core::App, created on first use. Tests point it at a
// loopback server with setRoot; the client leaves the root empty and the
// request goes to the web-API root of the environment.
#include <string>

#include "core/SignedApiRequest.h"
#include "core/sendMyHttpReq.h"

namespace common {

class PhoneWebApi {
  public:
    static PhoneWebApi& get();

    // A root ending in "?"; empty: the environment's root.
    void setRoot(std::string root) { root_ = std::move(root); }

    // Signs the fields and posts the action; the reply reaches the callback
    // only with HTTP status 200 (sendMyHttpReq).
    void post(const std::string& action, core::SignedApiRequest fields,
              core::WebApiCallback callback, const std::string& format = "json") const;

    // `getModelID` of the bridge: the device id sent as "guid".
    static std::string deviceId();
    static std::string versionName();
    // The logged-on player's id as text.
    static std::string userIdText();
    // The login password hash of the logon reply.
    static std::string loginPasswordHash();
    // A password typed into a form, in the same form as the login password
    // hash: its lower-case hex MD5 below 32 characters, else as typed.
    static std::string typedPasswordHash(const std::string& typed);

  private:
    std::string root_;
};

}  // namespace common
