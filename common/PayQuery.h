#pragma once
// The query of a payment request: "name=value" pairs in the order the web
// API lists them, joined by "&". Values are percent-encoded unless the
// caller has encoded them already, so that a value from a reply cannot add
// or replace a field.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace common {

class PayQuery {
  public:
    PayQuery& add(const std::string& name, const std::string& value);
    // A value that is already encoded (encodeUrl) goes as it is.
    PayQuery& addEncoded(const std::string& name, const std::string& value);
    std::string text() const;

    // A price with two decimals ("6.00"); nothing when it is no number.
    static std::optional<std::string> twoDecimals(const core::Value& price);
    // Percent escapes back to bytes, "+" to a blank.
    static std::string urlDecode(std::string_view text);
    // Every byte but letters, digits and "-_.~" as %XX.
    static std::string escape(std::string_view text);

  private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace common
