/*
 * Checks the reader that turns the text of a table constructor into nested values, without running
 * any code in it. Good input goes through TableText::parse and is read back by key, while
 * parameterised suites cover string escapes, numerals and malformed sources. Each bad source is
 * tried by two routes: parse must throw an error with a reason and an offset, and
 * core::stringToTable must hide the same failure behind an empty table. The last test fixes the
 * exact nesting depth at which parsing stops.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalFunTable.h"
#include "core/TableText.h"
#include "tests/support/CaseNames.h"

namespace {

using core::TableText;
using core::Value;

TEST(TableTextTest, ReadsNamedIndexedAndBracketedFields) {
    // Fields without a key are numbered from 1 in order, and keyed ones between them don't move
    // the count: 'first' is 1, false is 2, nil takes 3 and 7 is 4, although [10] stands among
    // them. Commas and semicolons both separate, and a trailing comma is allowed.
    auto t = TableText::parse(
        "{title_name = \"欢乐场\", 'first'; [\"key with space\"] = 3, [10] = true, false, nil, "
        "7,}");
    EXPECT_EQ(t->get(Value("title_name")).toText(), "欢乐场");
    EXPECT_EQ(t->get(Value(1)).toText(), "first");
    EXPECT_EQ(t->get(Value("key with space")).toText(), "3");
    EXPECT_EQ(t->get(Value(10)), Value(true));
    EXPECT_EQ(t->get(Value(2)), Value(false));
    EXPECT_FALSE(t->has(Value(3)));  // nil takes its index and stores nothing
    EXPECT_EQ(t->get(Value(4)).toText(), "7");
    // Four keyless or named pairs would be too few: the entries are title_name, "key with space",
    // 10, 1, 2 and 4, with nothing stored for nil.
    EXPECT_EQ(t->size(), 6u);
}

TEST(TableTextTest, ReadsNestedTablesAcrossLines) {
    auto t = TableText::parse(
        "{\n  rooms = {\n    {id = 1, name = 'a'},\n    {id = 2, name = 'b'}\n  },"
        "\r\n  limits = {min = -100, max = 1e6}\n}\n");
    auto rooms = t->get(Value("rooms")).table();
    ASSERT_TRUE(rooms);
    ASSERT_EQ(rooms->length(), 2u);
    EXPECT_EQ(rooms->get(Value(2)).table()->get(Value("name")).toText(), "b");
    auto limits = t->get(Value("limits")).table();
    EXPECT_EQ(limits->get(Value("min")).number(), -100);
    // A whole number is written out in full as text, without the exponent it had in the source.
    EXPECT_EQ(limits->get(Value("max")).toText(), "1000000");
}

// The expected text is a std::string because one case decodes to a single zero byte, which a C
// string would cut to nothing.
struct TextCase {
    const char* source;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the source instead of the raw
// bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.source; }

class TableTextStrings : public ::testing::TestWithParam<TextCase> {};

// The source is pasted in with its own quotes, so a case picks single or double ones. A decimal
// escape takes at most three digits: \0673 is character 67, "C", followed by a plain "3".
TEST_P(TableTextStrings, DecodesEscapes) {
    auto t = TableText::parse(std::string("{v = ") + GetParam().source + "}");
    EXPECT_EQ(t->get(Value("v")).text(), GetParam().text) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, TableTextStrings,
    ::testing::Values(TextCase{R"("a\"b")", "a\"b"}, TextCase{R"('it\'s')", "it's"},
                      TextCase{R"("say 'hi'")", "say 'hi'"},
                      TextCase{R"('say "hi"')", "say \"hi\""}, TextCase{R"("a\\b")", "a\\b"},
                      TextCase{R"("\n\t\r")", "\n\t\r"},
                      TextCase{R"("\65\066\0673")",
                               "AB"
                               "C3"},
                      TextCase{R"("\x41\x6a")", "Aj"}, TextCase{R"("\u{4E2D}")", "中"},
                      TextCase{"\"a\\\nb\"", "a\nb"}, TextCase{R"("\0")", std::string(1, '\0')},
                      TextCase{R"("")", ""}),
    testkit::IndexedName());

struct NumberCase {
    const char* source;
    double number;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.source; }

class TableTextNumbers : public ::testing::TestWithParam<NumberCase> {};

// The numeral stands alone in the table and so gets index 1. The type is asserted first, so
// number() is read only from a number. A minus may be apart from its digits, and it applies to hex
// as well: -0x10 is -16.
TEST_P(TableTextNumbers, ReadsNumerals) {
    auto t = TableText::parse(std::string("{") + GetParam().source + "}");
    ASSERT_TRUE(t->get(Value(1)).isNumber()) << GetParam().source;
    EXPECT_DOUBLE_EQ(t->get(Value(1)).number(), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Numerals, TableTextNumbers,
                         ::testing::Values(NumberCase{"0", 0}, NumberCase{"42", 42},
                                           NumberCase{"-7", -7}, NumberCase{"- 7", -7},
                                           NumberCase{"3.25", 3.25}, NumberCase{".5", 0.5},
                                           NumberCase{"1e-2", 0.01}, NumberCase{"2E+3", 2000},
                                           NumberCase{"0xff", 255}, NumberCase{"-0x10", -16}),
                         testkit::IndexedName());

// The second member is a piece of the expected message, not the whole of it, and also serves as
// the printed name of the case.
struct BadCase {
    const char* source;
    const char* why;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.why; }

class TableTextMalformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(TableTextMalformed, IsAClearErrorAndAnEmptyTableForCallers) {
    try {
        TableText::parse(GetParam().source);
        // FAIL returns from the test at once, so an accepted source is not tried on stringToTable
        // below.
        FAIL() << "accepted: " << GetParam().source;
    } catch (const core::TableTextError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().why), std::string::npos) << e.what();
        // The offset may equal the length, since an error can lie at the very end: for an empty
        // source both are 0.
        EXPECT_LE(e.offset(), std::string(GetParam().source).size());
    }
    // Callers get a table they can use without a null check, and no exception.
    EXPECT_TRUE(core::stringToTable(GetParam().source)->empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rejected, TableTextMalformed,
    ::testing::Values(
        BadCase{"", "expected '{'"}, BadCase{" {}", "expected '{'"},
        BadCase{"return {}", "expected '{'"}, BadCase{"{", "unfinished table"},
        BadCase{"{a = 1", "unfinished table"}, BadCase{"{a = 1 b = 2}", "expected ','"},
        BadCase{"{,}", "unexpected character"}, BadCase{"{1,,2}", "unexpected character"},
        BadCase{"{} x", "after the table"}, BadCase{"{}{}", "after the table"},
        BadCase{"{a = os.exit()}", "names and calls"}, BadCase{"{a = b}", "names and calls"},
        BadCase{"{print('x')}", "only allowed before '='"},
        BadCase{"{a = 1..2}", "malformed number"}, BadCase{"{a = 1 + 2}", "expected ','"},
        BadCase{"{a = function() end}", "names and calls"}, BadCase{"{end = 1}", "keyword"},
        BadCase{"{[nil] = 1}", "a key must be"}, BadCase{"{[{}] = 1}", "a key must be"},
        BadCase{"{a = \"open}", "unfinished text"}, BadCase{"{a = 'line\nbreak'}", "line break"},
        BadCase{"{a = '\\q'}", "invalid escape"}, BadCase{"{a = '\\300'}", "decimal escape"},
        BadCase{"{a = '\\xZ1'}", "\\x needs"}, BadCase{"{a = 12abc}", "malformed number"},
        BadCase{"{a = 0x}", "malformed number"}, BadCase{"{a = --[[c]] 1}", "comments"},
        BadCase{"{a = [[long]]}", "unexpected character"},
        BadCase{"{a = 1} -- note", "after the table"}),
    testkit::IndexedName());

TEST(TableTextTest, RefusesNestingBeyondTheLimit) {
    // The braces are balanced in both texts, so depth alone decides: kMaxDepth levels are accepted
    // and one more is refused.
    std::string deep(TableText::kMaxDepth + 1, '{');
    deep += std::string(TableText::kMaxDepth + 1, '}');
    EXPECT_THROW(TableText::parse(deep), core::TableTextError);
    std::string fine(TableText::kMaxDepth, '{');
    fine += std::string(TableText::kMaxDepth, '}');
    EXPECT_NO_THROW(TableText::parse(fine));
}

}  // namespace
