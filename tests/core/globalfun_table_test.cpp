/*
 * Checks the helpers that turn script-style tables into text and back, copy them and count their
 * entries. Tables are shared through pointers and indexed from 1, so the copy test has to deal
 * with shared and cyclic references. Wrong input is answered in different ways: an empty optional,
 * an empty table or an exception.
 */
#include <gtest/gtest.h>

#include "core/GlobalFunTable.h"

namespace {

using core::Table;
using core::Value;

core::TablePtr list(std::initializer_list<Value> values) {
    auto t = Table::make();
    for (const Value& v : values) t->push(v);
    return t;
}

TEST(TableFunTest, ArrayToStringMakesBytesInOrder) {
    // The explicit length 4 is needed because the expected text holds a zero byte, at which a
    // plain literal would end.
    EXPECT_EQ(core::Array_To_String(Value(list({72, 105, 0, 255}))), std::string("Hi\0\xFF", 4));
    EXPECT_EQ(core::Array_To_String(Value(list({}))), "");
    EXPECT_EQ(core::Array_To_String(Value("not a list")), std::nullopt);
    EXPECT_EQ(core::Array_To_String(Value()), std::nullopt);
    EXPECT_THROW(core::Array_To_String(Value(list({256}))), std::runtime_error);
    EXPECT_THROW(core::Array_To_String(Value(list({Value("x")}))), std::runtime_error);
}

TEST(TableFunTest, StringToTableReadsDataAndNeverRunsIt) {
    auto t = core::stringToTable("{title_name = \"欢乐场\", [2] = 5}");
    EXPECT_EQ(t->get(Value("title_name")).toText(), "欢乐场");
    EXPECT_EQ(t->get(Value(2)).toText(), "5");
    // A call, a bare name, text without braces and empty text each give an empty table and not a
    // null pointer, so the result can be used without a check.
    EXPECT_TRUE(core::stringToTable("{a = os.execute('rm -rf /')}")->empty());
    EXPECT_TRUE(core::stringToTable("{a = secret}")->empty());
    EXPECT_TRUE(core::stringToTable("title_name = 1")->empty());
    EXPECT_TRUE(core::stringToTable("")->empty());
}

TEST(TableFunTest, TableToStringJoinsValues) {
    EXPECT_EQ(core::tableToString(list({1, "b", 2.5})), "1|b|2.5");
    EXPECT_EQ(core::tableToString(list({1, 2}), ","), "1,2");
    EXPECT_EQ(core::tableToString(list({})), "");
    try {
        core::tableToString(nullptr);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "table not exists");
    }
}

TEST(TableFunTest, DeepCopyKeepsSharingAndCycles) {
    auto shared = list({1, 2});
    auto root = Table::make();
    root->set(Value("a"), Value(shared));
    root->set(Value("b"), Value(shared));
    root->set(Value("self"), Value(root));

    Value copy = core::deepcopy(Value(root));
    auto c = copy.table();
    // Stops the test here if the root came back uncopied, since the later steps would then change
    // the original.
    ASSERT_NE(c, root);
    auto a = c->get(Value("a")).table();
    EXPECT_NE(a, shared);
    EXPECT_EQ(a, c->get(Value("b")).table());     // reached twice, copied once
    EXPECT_EQ(c->get(Value("self")).table(), c);  // the cycle points at the copy
    // Writes through the copy; the source must still hold 1 at the same index, which proves the
    // nested list was copied too.
    a->set(Value(1), Value(99));
    EXPECT_EQ(shared->get(Value(1)).toText(), "1");
    EXPECT_EQ(core::deepcopy(Value("x")).toText(), "x");

    // Break the cycles so that both tables are freed.
    root->set(Value("self"), Value());
    c->set(Value("self"), Value());
}

TEST(TableFunTest, TableLengCountsEveryEntry) {
    auto t = list({1, 2});
    t->set(Value("k"), Value(true));
    t->set(Value(10), Value(3));
    // Two listed values, the text key and index 10 make 4. The gap from 3 to 9 neither ends the
    // count nor adds to it.
    EXPECT_EQ(core::table_leng(t), 4u);
    EXPECT_EQ(core::table_leng(Table::make()), 0u);
}

}  // namespace
