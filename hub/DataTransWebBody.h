#pragma once
// The body of a phone web-API request that the hub builds itself, with its
// pairs in a fixed order (the actions whose server reads them in order).
// The sign follows the one signing rule of the web API (SignedApiRequest):
// the values of the signed fields by name order, then the signing key.
//
//     DataTransWebBody body;
//     body.add("userid", id).add("password", hash).add("guid", guid).sign();
//     std::string plain = body.text();   // "userid=...&password=...&guid=...&sign=..."
//
// Values are percent-encoded once on the wire, as the common client does
// it, so that a "&" or "=" inside a value cannot add or replace a field; the
// sign is taken over the values as they are sent, encoded. The plain text holds the password hash
// and the sign: it is enciphered before it leaves and is never logged.
#include <string>
#include <utility>
#include <vector>

#include "core/SignedApiRequest.h"
#include "core/Value.h"

namespace hub {

class DataTransWebBody {
  public:
    DataTransWebBody& add(const std::string& name, core::Value value);
    // The signed-in user as every web body names them: "userid", "password"
    // (the web password hash) and "guid" (the device id), in that order.
    DataTransWebBody& addUserIdentity();
    // Sent, but outside the sign.
    DataTransWebBody& addUnsigned(const std::string& name, core::Value value);
    // Appends "sign" made over the fields added so far (MissingSetting
    // without a signing key).
    DataTransWebBody& sign();

    // The pairs "name=value" in the order added, joined by "&".
    std::string text() const;
    // The value of a field as it is sent; empty when absent.
    std::string value(const std::string& name) const;

  private:
    std::vector<std::pair<std::string, core::Value>> pairs_;
    core::SignedApiRequest signed_;
};

}  // namespace hub
