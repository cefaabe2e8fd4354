#include "bridge/ReportJson.h"

#include <nlohmann/json.hpp>

namespace bridge {

std::string ReportJson::quote(const std::string& value) {
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ReportJson::build(const Members& members) {
    std::string out = "{";
    for (size_t i = 0; i < members.size(); ++i) {
        if (i) out += ",";
        out += quote(members[i].first) + " : " + quote(members[i].second);
    }
    return out + "}";
}

}  // namespace bridge
