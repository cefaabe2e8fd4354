#pragma once
// The JSON texts that analytics records carry. The analytics back end reads
// them in one fixed layout: members in a given order, each written as the
// quoted name, " : " and the quoted value, members joined by "," without a
// space. Values are escaped as JSON strings.
#include <string>
#include <utility>
#include <vector>

namespace bridge {

class ReportJson {
  public:
    using Members = std::vector<std::pair<std::string, std::string>>;

    static std::string build(const Members& members);
    // One value as a JSON string; bytes that are no UTF-8 become U+FFFD so
    // that the text stays valid JSON.
    static std::string quote(const std::string& value);
};

}  // namespace bridge
