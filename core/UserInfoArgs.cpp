/*
 * Turns the type-erased arguments of a helper call into numbers, texts and lists. The indexed
 * readers fetch an argument through at, which gives null past the end, and hand it to toNumber or
 * toText. Those try one stored type after another, and an unmatched type gives an empty result
 * instead of an exception.
 */
#include "core/UserInfoArgs.h"

#include <cstdint>
#include <string_view>

#include "core/Value.h"

namespace core {
namespace {

// The pointer form of any_cast matches the exact type only and gives null otherwise, so a stored
// long is not found by asking for int.
template <class T>
bool readNumber(const std::any& value, std::optional<double>& out) {
    if (const T* v = std::any_cast<T>(&value)) {
        out = static_cast<double>(*v);
        return true;
    }
    return false;
}

// The fold over || stops at the first type that matches.
template <class... T>
std::optional<double> anyNumber(const std::any& value) {
    std::optional<double> out;
    (readNumber<T>(value, out) || ...);
    return out;
}

// True means the list type matched, even if the list was empty or no entry was numeric.
template <class T>
bool readList(const std::any& value, std::vector<double>& out) {
    const std::vector<T>* list = std::any_cast<std::vector<T>>(&value);
    if (!list) return false;
    for (const T& entry : *list) {
        if (auto n = UserInfoArgs::toNumber(std::any(entry))) out.push_back(*n);
    }
    return true;
}

}  // namespace

bool UserInfoArgs::has(size_t i) const {
    const std::any* a = at(i);
    if (!a || !a->has_value()) return false;
    // A nil Value still fills its std::any, so has_value alone would count it as given.
    const Value* v = std::any_cast<Value>(a);
    return !(v && v->isNil());
}

std::optional<double> UserInfoArgs::toNumber(const std::any& value) {
    if (auto n = anyNumber<int, long, long long, unsigned, unsigned long, unsigned long long, short,
                           unsigned short, double, float>(value)) {
        return n;
    }
    if (const Value* v = std::any_cast<Value>(&value)) return v->toNumber();
    if (const std::string* s = std::any_cast<std::string>(&value)) return parseNumeral(*s);
    if (const char* const* s = std::any_cast<const char*>(&value)) {
        // A null pointer must not reach parseNumeral as text.
        return *s ? parseNumeral(*s) : std::nullopt;
    }
    if (const std::string_view* s = std::any_cast<std::string_view>(&value)) {
        return parseNumeral(*s);
    }
    return std::nullopt;
}

std::optional<std::string> UserInfoArgs::toText(const std::any& value) {
    // Texts are tried before numbers so that "007" stays "007" and does not pass through a double.
    if (const std::string* s = std::any_cast<std::string>(&value)) return *s;
    if (const char* const* s = std::any_cast<const char*>(&value)) {
        return *s ? std::optional<std::string>(*s) : std::nullopt;
    }
    if (const std::string_view* s = std::any_cast<std::string_view>(&value)) {
        return std::string(*s);
    }
    if (const Value* v = std::any_cast<Value>(&value)) {
        if (v->isText() || v->isNumber()) return v->toText();
        return std::nullopt;
    }
    if (auto n = toNumber(value)) return formatNumber(*n);
    return std::nullopt;
}

std::optional<double> UserInfoArgs::number(size_t i) const {
    const std::any* a = at(i);
    return a ? toNumber(*a) : std::nullopt;
}

std::optional<std::string> UserInfoArgs::text(size_t i) const {
    const std::any* a = at(i);
    return a ? toText(*a) : std::nullopt;
}

std::vector<double> UserInfoArgs::numbers(size_t i) const {
    std::vector<double> out;
    const std::any* a = at(i);
    if (!a) return out;
    // The first matching vector type ends the chain, so an empty vector<int> gives an empty list
    // at once.
    if (readList<int>(*a, out) || readList<long>(*a, out) || readList<long long>(*a, out) ||
        readList<double>(*a, out) || readList<std::string>(*a, out) || readList<Value>(*a, out)) {
        return out;
    }
    if (auto n = toNumber(*a)) out.push_back(*n);
    return out;
}

}  // namespace core
