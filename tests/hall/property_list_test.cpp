// The reader of the game lists' property-list files, and the least hall
// screen's memory of the game list.
#include <gtest/gtest.h>

#include <string>

#include "hall/PropertyList.h"
#include "tests/support/CaseNames.h"

namespace hall {
namespace {

using nlohmann::json;

// Gives PropertyList::parse small texts and compares the outcome: a good file must become the
// equal JSON value, and a bad one must give an empty optional instead of a partial result. wrap
// supplies the XML declaration and the plist element, so most cases differ only in the body.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

TEST(PropertyListTest, ReadsNestedValuesOfEveryKind) {
    const auto list = PropertyList::parse(wrap(R"(
        <dict>
          <!-- the games -->
          <key>gamekinds</key>
          <array>
            <dict>
              <key>gameid</key><integer>519</integer>
              <key>name</key><string>二人斗地主</string>
              <key>rate</key><real>0.5</real>
              <key>hot</key><true/>
              <key>new</key><false/>
            </dict>
          </array>
          <key>gameid</key><integer>1</integer>
          <key>gameid</key><integer>2</integer>
        </dict>)"));
    ASSERT_TRUE(list.has_value());
    // The repeated gameid key shows that the later value wins: 1 is replaced by 2. JSON objects
    // compare without regard to key order.
    EXPECT_EQ(*list, json::parse(R"({"gamekinds":[{"gameid":519,"name":"二人斗地主","rate":0.5,
        "hot":true,"new":false}],"gameid":2})"));
}

class PropertyListRefusalTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PropertyListRefusalTest, RefusesTheWholeFile) {
    EXPECT_FALSE(PropertyList::parse(GetParam()).has_value());
}

// The 200 arrays are all closed again, so the text is well-formed and its depth is the only reason
// to refuse it.
std::string deeplyNested() {
    std::string body;
    for (int i = 0; i < 200; ++i) body += "<array>";
    for (int i = 0; i < 200; ++i) body += "</array>";
    return wrap(body);
}

// The rows cover missing structure, a key without a value, a value without a key, an unknown
// element and bad integers. An integer must be used up to its last character, so 12abc and 1.5 are
// refused rather than cut to 12 and 1.
INSTANTIATE_TEST_SUITE_P(BadFiles, PropertyListRefusalTest,
                         ::testing::Values(std::string("not xml at all"),
                                           std::string("<dict></dict>"), wrap(""),
                                           wrap("<dict><key>a</key></dict>"),
                                           wrap("<dict><string>no key</string></dict>"),
                                           wrap("<array><object/></array>"),
                                           wrap("<integer>12abc</integer>"),
                                           wrap("<integer>1.5</integer>"), deeplyNested()),
                         testkit::IndexedName());

}  // namespace
}  // namespace hall
