#pragma once
// The strict reader of "table text": the key = value tables that servers send
// to configure tiles and rooms, such as {title_name = "...", [3] = 1, {1, 2}}.
// The text is read as data and never run. Braces hold fields separated by ","
// or ";" (a trailing separator is allowed); a field is `name = value`,
// `[key] = value` or a bare value (numbered from 1); values are texts in
// double or single quotes with backslash escapes, numbers (decimal with an
// optional sign, fraction and exponent, or hexadecimal), true, false, nil and
// nested tables. White space between items is ignored. Anything else —
// variables, calls, operators, comments, text after the closing brace — is an
// error.
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Table.h"

namespace core {

class TableTextError : public std::runtime_error {
  public:
    TableTextError(const std::string& what, size_t offset);
    // Byte offset in the text at which reading stopped.
    size_t offset() const { return offset_; }

  private:
    size_t offset_;
};

class TableText {
  public:
    // Deeper nesting than this is refused, so that hostile input cannot
    // exhaust the stack.
    static constexpr size_t kMaxDepth = 100;

    // The table the text describes. Throws TableTextError naming what is
    // wrong and where.
    static TablePtr parse(std::string_view text);
};

}  // namespace core
