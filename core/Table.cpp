#include "core/Table.h"

#include <cmath>
#include <stdexcept>

namespace core {

bool Table::KeyLess::operator()(const Value& a, const Value& b) const {
    if (a.kind() != b.kind()) return a.kind() < b.kind();
    switch (a.kind()) {
        case Value::Kind::Nil:
            return false;
        case Value::Kind::Boolean:
            return a.boolean() < b.boolean();
        case Value::Kind::Number:
            return a.number() < b.number();
        case Value::Kind::Text:
            return a.text() < b.text();
        case Value::Kind::Table:
            return a.table().get() < b.table().get();
    }
    return false;
}

void Table::set(const Value& key, Value value) {
    if (key.isNil()) throw std::invalid_argument("table index is nil");
    if (key.isNumber() && std::isnan(key.number()))
        throw std::invalid_argument("table index is NaN");
    auto found = index_.find(key);
    if (value.isNil()) {
        if (found == index_.end()) return;
        size_t at = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : index_)
            if (i > at) --i;
        return;
    }
    if (found != index_.end()) {
        entries_[found->second].second = std::move(value);
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

Value Table::get(const Value& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? Value() : entries_[found->second].second;
}

bool Table::has(const Value& key) const { return index_.count(key) != 0; }

size_t Table::length() const {
    size_t n = 0;
    while (index_.count(Value(static_cast<double>(n + 1)))) ++n;
    return n;
}

void Table::push(Value value) { set(Value(static_cast<double>(length() + 1)), std::move(value)); }

}  // namespace core
