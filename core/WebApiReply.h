#pragma once
// What a phone web-API action answers: a JSON object with `Result` (10000
// means success; a number or a numeric text) and `Message` (shown to the
// player), plus the action's own fields; or, for the few XML actions, the
// first element of the reply document.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace core {

class WebApiReply {
  public:
    static constexpr double kSuccess = 10000;

    // A decoded JSON object.
    static WebApiReply fromJson(nlohmann::json object);
    // A parsed XML document; the reply is its first element.
    static WebApiReply fromXml(std::shared_ptr<const pugi::xml_document> document);
    // A reply made by the client itself: `Result` "0" and the message.
    static WebApiReply failure(const std::string& message);

    bool isXml() const { return document_ != nullptr; }
    // The JSON object (empty for an XML reply).
    const nlohmann::json& json() const { return json_; }
    // The first element of the XML document (an empty node for a JSON reply).
    pugi::xml_node xml() const;

    // `Result` read as a number; nothing when absent or not numeric.
    std::optional<double> result() const;
    bool succeeded() const { return result() == kSuccess; }
    // `Message` as text; empty when absent.
    std::string message() const;

  private:
    nlohmann::json json_ = nlohmann::json::object();
    std::shared_ptr<const pugi::xml_document> document_;
};

}  // namespace core
