#pragma once
// A table of loosely typed values: entries keyed by numbers, texts, booleans
// or tables (by identity). Entries keep the order in which their keys were
// first set, so walking a table is deterministic. Tables are shared by handle
// (TablePtr): one table can be reached twice, from several places.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace core {

class Table {
  public:
    using Entry = std::pair<Value, Value>;

    static TablePtr make() { return std::make_shared<Table>(); }

    // Setting nil removes the key. A nil key, or a number that is not a
    // number (NaN), is an error (std::invalid_argument).
    void set(const Value& key, Value value);
    // nil for a key that is not there.
    Value get(const Value& key) const;
    bool has(const Value& key) const;

    // Number of entries, whatever their keys.
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // The length of the sequence 1..n: the largest n such that the keys 1 to
    // n are all present.
    size_t length() const;
    // Sets the value at length() + 1.
    void push(Value value);

    const std::vector<Entry>& entries() const { return entries_; }

  private:
    struct KeyLess {
        bool operator()(const Value& a, const Value& b) const;
    };
    std::vector<Entry> entries_;
    std::map<Value, size_t, KeyLess> index_;
};

}  // namespace core
