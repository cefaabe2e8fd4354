#pragma once
// The fields of one request to the phone web API and its `sign`: the MD5 of
// the values of the other fields, ordered by name byte by byte, followed by
// the build's signing key. The caller fills the fields and signs; the client
// (sendMyHttpReq) sends them as they are.
//
//     core::SignedApiRequest request{{"userid", id}, {"phone", phone}};
//     request.sign();
//     core::sendMyHttpReq("sendmessage", request, "POST", onReply);
//
// On the wire every value is percent-encoded once, by this class, so that a
// "&" or "=" typed by the player cannot add or replace a field; the sign is
// taken over each value exactly as it is sent, the encoded text. Callers
// hand over free text as it was typed and never encode it themselves.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace core {

class SignedApiRequest {
  public:
    using Fields = std::map<std::string, Value>;

    // The build setting that holds the signing key.
    static constexpr const char* kSigningKeySetting = "phone_api_sign_key";

    SignedApiRequest() = default;
    SignedApiRequest(std::initializer_list<Fields::value_type> fields);

    // Sets a field; a later value of the same name replaces the earlier one.
    SignedApiRequest& set(const std::string& name, Value value);
    // A field that is sent but stays outside the sign.
    SignedApiRequest& setUnsigned(const std::string& name, Value value);
    const Fields& fields() const { return fields_; }

    // Fills `sign` under the build's signing key (MissingSetting without one).
    SignedApiRequest& sign();
    // The sign under that key, over every field but `sign` and the unsigned ones.
    std::string signWith(const std::string& key) const;
    // The sign of actions that sign a fixed order: the MD5 of the values
    // joined without separator, followed by the key. The values are taken
    // as given: a caller whose values travel encoded hands their wireText.
    static std::string signValues(const std::vector<std::string>& values, const std::string& key);
    // The build's signing key; throws MissingSetting when it is absent.
    static std::string signingKey();

    // A value as it stands: numbers in plain decimal form, texts as they
    // are, nothing as the empty text.
    static std::string valueText(const Value& value);
    // A value as it is signed and sent: valueText, percent-encoded.
    static std::string wireText(const Value& value);
    // The pairs "name=value" joined by "&", each value its wireText.
    std::string queryText() const;

    // The union id and the site id of a channel id ("164-2": "164" and "2");
    // a channel id without "-" is all union id.
    static std::pair<std::string, std::string> splitChannel(const std::string& channelId);

  private:
    Fields fields_;
    std::set<std::string> unsigned_;
};

}  // namespace core
