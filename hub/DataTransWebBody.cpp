#include "hub/DataTransWebBody.h"

#include "hub/DataTransWebCommon.h"

namespace hub {

DataTransWebBody& DataTransWebBody::add(const std::string& name, core::Value value) {
    signed_.set(name, value);
    pairs_.emplace_back(name, std::move(value));
    return *this;
}

DataTransWebBody& DataTransWebBody::addUserIdentity() {
    return add("userid", DataTransWebCommon::userId())
        .add("password", DataTransWebCommon::password())
        .add("guid", DataTransWebCommon::guid());
}

DataTransWebBody& DataTransWebBody::addUnsigned(const std::string& name, core::Value value) {
    signed_.setUnsigned(name, value);
    pairs_.emplace_back(name, std::move(value));
    return *this;
}

DataTransWebBody& DataTransWebBody::sign() {
    std::string sign = signed_.signWith(core::SignedApiRequest::signingKey());
    pairs_.emplace_back("sign", sign);
    return *this;
}

std::string DataTransWebBody::text() const {
    std::string text;
    for (const auto& [name, value] : pairs_) {
        if (!text.empty()) text += '&';
        text += name;
        text += '=';
        text += core::SignedApiRequest::wireText(value);
    }
    return text;
}

std::string DataTransWebBody::value(const std::string& name) const {
    for (const auto& [n, v] : pairs_)
        if (n == name) return core::SignedApiRequest::wireText(v);
    return "";
}

}  // namespace hub
