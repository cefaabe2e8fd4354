#pragma once
// The reader of XML property-list files, the format of the hall's game
// lists (the shipped default list and the one fetched from the hall's web
// root). The root value and everything below it become JSON: dict an object
// (a later key of the same name wins), array an array, string, date and
// data a text, integer and real a number, true and false a boolean.
//
// The text comes from outside, so it is read strictly: an unknown element,
// a dict key without a value, a number that does not read, or nesting
// deeper than kMaxDepth makes the whole file unreadable.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace hall {

class PropertyList {
  public:
    static constexpr size_t kMaxDepth = 64;

    // The root value of the file; nothing when the text is no property list.
    static std::optional<nlohmann::json> parse(std::string_view text);
};

}  // namespace hall
