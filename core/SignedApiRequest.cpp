#include "core/SignedApiRequest.h"

#include "core/RequiredSetting.h"
#include "engine/Crypto.h"

namespace core {

SignedApiRequest::SignedApiRequest(std::initializer_list<Fields::value_type> fields)
    : fields_(fields) {}

SignedApiRequest& SignedApiRequest::set(const std::string& name, Value value) {
    fields_[name] = std::move(value);
    unsigned_.erase(name);
    return *this;
}

SignedApiRequest& SignedApiRequest::setUnsigned(const std::string& name, Value value) {
    fields_[name] = std::move(value);
    unsigned_.insert(name);
    return *this;
}

SignedApiRequest& SignedApiRequest::sign() {
    std::string key = signingKey();
    fields_["sign"] = signWith(key);
    return *this;
}

std::string SignedApiRequest::signWith(const std::string& key) const {
    // std::map orders names by their bytes, which is the order of the rule.
    std::vector<std::string> values;
    for (const auto& [name, value] : fields_) {
        if (name == "sign" || unsigned_.count(name)) continue;
        values.push_back(wireText(value));
    }
    return signValues(values, key);
}

std::string SignedApiRequest::signValues(const std::vector<std::string>& values,
                                         const std::string& key) {
    std::string base;
    for (const std::string& value : values) base += value;
    base += key;
    return engine::crypto::md5Hex(base);
}

std::string SignedApiRequest::signingKey() { return requiredSetting(kSigningKeySetting); }

std::string SignedApiRequest::valueText(const Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

std::string SignedApiRequest::wireText(const Value& value) {
    return engine::crypto::urlEncode(valueText(value));
}

std::string SignedApiRequest::queryText() const {
    std::string query;
    for (const auto& [name, value] : fields_) {
        if (!query.empty()) query += '&';
        query += name;
        query += '=';
        query += wireText(value);
    }
    return query;
}

std::pair<std::string, std::string> SignedApiRequest::splitChannel(const std::string& channelId) {
    auto dash = channelId.find('-');
    if (dash == std::string::npos) return {channelId, ""};
    return {channelId.substr(0, dash), channelId.substr(dash + 1)};
}

}  // namespace core
