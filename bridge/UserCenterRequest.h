#pragma once
// One request to the user-centre web API before and after wrapping. The
// parameters are a flat table of texts and numbers holding `appId`; the
// request adds `sign` (the MD5 of "appid=<appId>&name=value...&appsecret=
// <secret>" over the non-empty parameters in byte order of their names),
// encodes the whole table as JSON and Base64, and the wire body carries
// the host's AES cipher text of that under a key cut from the app secret,
// followed by a trailer from which the user centre learns which cut it was.
//
// The sign base, the plain JSON and the per-request key are built here for
// one request and never logged or kept.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Value.h"

namespace bridge {

class UserCenterRequest {
  public:
    using Params = std::map<std::string, core::Value>;

    // The key offsets a request draws from.
    static constexpr int kMaxKeyOffset = 16;
    // Lengths of the app secret and the trailer constant.
    static constexpr std::size_t kSecretLength = 32;

    // A copy of the caller's parameters: the caller's table never gets `sign`.
    explicit UserCenterRequest(const Params& params);

    const Params& params() const { return params_; }
    // The request's own `appId` as decimal text.
    std::string appId() const;

    // Adds `sign`, made with the app secret.
    void sign(const std::string& appSecret);
    // Every parameter (empty ones included) as one JSON object.
    nlohmann::json toJson() const;
    // The Base64 text of toJson(): what the host enciphers.
    std::string plainText() const;

    // The 16 characters of the lower-cased secret that follow its first
    // `offset` characters. The secret must be 32 characters long.
    static std::string keyFor(const std::string& appSecret, int offset);
    // Characters 1-6 of the constant, the offset as two digits, characters
    // 7-21, the app id, characters 22-32.
    static std::string trailer(const std::string& trailerConstant, int offset,
                               const std::string& appId);
    // The JSON text {"data": cipher text followed by the trailer}.
    static std::string wireBody(const std::string& cipherText, const std::string& trailer);

  private:
    Params params_;
};

}  // namespace bridge
