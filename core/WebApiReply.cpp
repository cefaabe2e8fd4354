#include "core/WebApiReply.h"

#include "core/Value.h"

namespace core {

WebApiReply WebApiReply::fromJson(nlohmann::json object) {
    WebApiReply reply;
    if (object.is_object()) reply.json_ = std::move(object);
    return reply;
}

WebApiReply WebApiReply::fromXml(std::shared_ptr<const pugi::xml_document> document) {
    WebApiReply reply;
    reply.document_ = std::move(document);
    return reply;
}

WebApiReply WebApiReply::failure(const std::string& message) {
    return fromJson({{"Result", "0"}, {"Message", message}});
}

pugi::xml_node WebApiReply::xml() const {
    if (!document_) return {};
    return document_->document_element();
}

std::optional<double> WebApiReply::result() const {
    auto it = json_.find("Result");
    if (it == json_.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return Value(it->get<std::string>()).toNumber();
    return std::nullopt;
}

std::string WebApiReply::message() const {
    auto it = json_.find("Message");
    if (it == json_.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return formatNumber(it->get<double>());
    return it->dump();
}

}  // namespace core
