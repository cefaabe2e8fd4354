#pragma once
// The decoded reply of the user-centre web API: a JSON object with `code`
// (a text; "10000" is success), `msg` for the player and `data`, the
// request's result. Callers compare the code with the texts below, never
// as a number. A request made with the format "xml" carries the root
// element of its document instead, and no code.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace bridge {

class UserCenterReply {
  public:
    static constexpr const char* kSuccess = "10000";
    static constexpr const char* kTokenExpired = "30012";
    static constexpr const char* kAlreadyBound = "30050";

    // The body decoded as JSON ("json") or XML ("xml"); nothing when it does
    // not decode (for JSON: when it is no object).
    static std::optional<UserCenterReply> decode(const std::string& body,
                                                 const std::string& format);
    explicit UserCenterReply(nlohmann::json body);

    // The whole decoded object (empty for an XML reply).
    const nlohmann::json& body() const { return body_; }
    // The root element of an XML reply (an empty node for JSON).
    pugi::xml_node xml() const;

    // `code` as text; empty when absent.
    std::string code() const;
    // `msg`; empty when absent.
    std::string msg() const;
    // `data`; null when absent.
    const nlohmann::json& data() const;
    bool hasData() const { return !data().is_null(); }

    bool isSuccess() const { return code() == kSuccess; }
    bool isTokenExpired() const { return code() == kTokenExpired; }
    // What the player is shown on a failure: `msg` directly followed by `code`.
    std::string failureText() const { return msg() + code(); }

  private:
    UserCenterReply() = default;
    std::string member(const char* name) const;

    nlohmann::json body_ = nlohmann::json::object();
    std::shared_ptr<const pugi::xml_document> document_;
};

}  // namespace bridge
