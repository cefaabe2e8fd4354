// The script-world conversions of bridge values: wrappers turn answers into
// texts and numbers with them, so a wrong ".0" or a lax number parse would
// leak into requests and comparisons.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "host/BridgeValue.h"
#include "tests/support/CaseNames.h"

namespace {

using host::BridgeValue;

struct ConvCase {
    BridgeValue value;
    std::string text;
    std::optional<double> number;
};

void PrintTo(const ConvCase& c, std::ostream* os) { *os << c.value; }

class BridgeValueConversion : public ::testing::TestWithParam<ConvCase> {};

TEST_P(BridgeValueConversion, TextAndNumber) {
    const auto& c = GetParam();
    EXPECT_EQ(c.value.toText(), c.text) << c.value;
    EXPECT_EQ(c.value.toNumber(), c.number) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeValueConversion,
    ::testing::Values(ConvCase{BridgeValue(), "", std::nullopt},
                      ConvCase{true, "true", std::nullopt}, ConvCase{42, "42", 42.0},
                      ConvCase{3.0, "3", 3.0}, ConvCase{0.5, "0.5", 0.5},
                      ConvCase{"511", "511", 511.0}, ConvCase{"-1.25", "-1.25", -1.25},
                      ConvCase{"", "", std::nullopt}, ConvCase{"-", "-", std::nullopt},
                      ConvCase{" 1", " 1", std::nullopt}, ConvCase{"1e3", "1e3", std::nullopt},
                      ConvCase{"0x10", "0x10", std::nullopt}, ConvCase{"nan", "nan", std::nullopt},
                      ConvCase{"1.2.3", "1.2.3", std::nullopt}),
    testkit::IndexedName());

TEST(BridgeValueEquality, TypeAndValueMustBothMatch) {
    EXPECT_EQ(BridgeValue(1), BridgeValue(std::int64_t{1}));
    EXPECT_NE(BridgeValue(1), BridgeValue(1.0));
    EXPECT_NE(BridgeValue(1), BridgeValue("1"));
    EXPECT_NE(BridgeValue(false), BridgeValue());
    // A literal text is a text, not a bool.
    EXPECT_TRUE(BridgeValue("x").isString());
    EXPECT_EQ(BridgeValue("x").describe(), "\"x\"");
    EXPECT_EQ(BridgeValue().describe(), "nil");
}

}  // namespace
