#pragma once
// Fields of the hall's tile and room records (the game list's JSON): the
// server writes numbers either as numbers or as their text, and texts may
// be missing or of another type.
#include <nlohmann/json.hpp>
#include <string>

#include "core/Value.h"

namespace hall {

// The field as a number: a number, or a text holding one; 0 otherwise.
inline double numberOf(const nlohmann::json& record, const char* field) {
    const auto it = record.find(field);
    if (it == record.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return core::Value(it->get<std::string>()).toNumber().value_or(0);
    return 0;
}

// The field as a text: a text as it is, anything else as its JSON; "" when
// missing or null.
inline std::string textOf(const nlohmann::json& record, const char* field) {
    const auto it = record.find(field);
    if (it == record.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace hall
