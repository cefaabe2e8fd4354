#pragma once
// Table and byte-string functions of the global library.
#include <optional>
#include <string>
#include <string_view>

#include "core/Table.h"
#include "core/Value.h"

namespace core {

// The bytes of a list of byte values (0..255), in list order; nothing for a
// value that is not a table. A list entry that is not a byte value is an
// error.
std::optional<std::string> Array_To_String(const Value& list);
// The table a text in table notation describes (TableText); an empty table
// for a text that does not start with "{" or breaks the notation anywhere.
TablePtr stringToTable(std::string_view text);
// The table's values as texts joined by the separator. A missing table is the
// error "table not exists".
std::string tableToString(const TablePtr& table, std::string_view separator = "|");
// A deep copy: keys and values copied; a table reached twice, or in a cycle,
// is copied once and the copy keeps that sharing.
Value deepcopy(const Value& value);
// Number of entries.
size_t table_leng(const TablePtr& table);

}  // namespace core
