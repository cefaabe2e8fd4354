#include "bridge/UserCenterReply.h"

#include "core/Value.h"

namespace bridge {

std::optional<UserCenterReply> UserCenterReply::decode(const std::string& body,
                                                       const std::string& format) {
    if (format == "xml") {
        auto document = std::make_shared<pugi::xml_document>();
        if (!document->load_buffer(body.data(), body.size()) || !document->document_element())
            return std::nullopt;
        UserCenterReply reply;
        reply.document_ = std::move(document);
        return reply;
    }
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    return UserCenterReply(std::move(parsed));
}

UserCenterReply::UserCenterReply(nlohmann::json body) : body_(std::move(body)) {
    if (!body_.is_object()) body_ = nlohmann::json::object();
}

pugi::xml_node UserCenterReply::xml() const {
    return document_ ? document_->document_element() : pugi::xml_node();
}

std::string UserCenterReply::code() const { return member("code"); }

std::string UserCenterReply::msg() const { return member("msg"); }

const nlohmann::json& UserCenterReply::data() const {
    static const nlohmann::json none;
    auto it = body_.find("data");
    return it == body_.end() ? none : *it;
}

std::string UserCenterReply::member(const char* name) const {
    auto it = body_.find(name);
    if (it == body_.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    // A number written by a sloppy server still reads as its decimal text.
    if (it->is_number()) return core::formatNumber(it->get<double>());
    return it->dump();
}

}  // namespace bridge
