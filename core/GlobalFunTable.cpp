/*
 * Turns tables into bytes or text and back, copies them and counts their entries. The functions
 * are independent of one another; deepcopy alone relies on a helper, copyWith, which carries the
 * map of finished copies through the recursion.
 */
#include "core/GlobalFunTable.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "core/TableText.h"

namespace core {

std::optional<std::string> Array_To_String(const Value& list) {
    if (!list.isTable()) return std::nullopt;
    const Table& t = *list.table();
    std::string bytes;
    size_t n = t.length();
    bytes.reserve(n);
    // List positions start at 1, so the last one read is n itself.
    for (size_t i = 1; i <= n; ++i) {
        auto b = t.get(Value(static_cast<double>(i))).toInteger();
        if (!b || *b < 0 || *b > 255)
            throw std::runtime_error("bad argument to 'char' (value out of range)");
        bytes += static_cast<char>(static_cast<unsigned char>(*b));
    }
    return bytes;
}

TablePtr stringToTable(std::string_view text) {
    if (text.empty() || text.front() != '{') return Table::make();
    try {
        return TableText::parse(text);
    } catch (const TableTextError&) {
        return Table::make();
    }
}

std::string tableToString(const TablePtr& table, std::string_view separator) {
    if (!table) throw std::runtime_error("table not exists");
    std::string out;
    // A flag rather than a test for empty output: the first value may be an empty text and still
    // needs a separator after it.
    bool first = true;
    for (const auto& [key, value] : table->entries()) {
        if (!first) out += separator;
        first = false;
        out += value.toText();
    }
    return out;
}

namespace {

Value copyWith(const Value& value, std::unordered_map<const Table*, TablePtr>& copies) {
    if (!value.isTable()) return value;
    const Table* source = value.table().get();
    if (auto found = copies.find(source); found != copies.end()) return Value(found->second);
    TablePtr copy = Table::make();
    // The copy is registered before its entries are filled in. Otherwise a table that contains
    // itself would recurse without end.
    copies.emplace(source, copy);
    for (const auto& [k, v] : source->entries())
        copy->set(copyWith(k, copies), copyWith(v, copies));
    return Value(copy);
}

}  // namespace

Value deepcopy(const Value& value) {
    // The map lives for one call, so sharing is kept within a copy but not between two copies.
    std::unordered_map<const Table*, TablePtr> copies;
    return copyWith(value, copies);
}

size_t table_leng(const TablePtr& table) {
    if (!table) throw std::runtime_error("table expected, got no value");
    return table->size();
}

}  // namespace core
