#pragma once
// Reads back the arguments that callers hand to a user-state helper through
// changeData. Numbers come as any integer or floating type, as a core::Value
// or as a numeral text, the way the script world converts them; id lists
// come as a vector of any of those.
#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/UserInfoNotice.h"

namespace core {

class UserInfoArgs {
  public:
    explicit UserInfoArgs(const NoticeValues& args) : args_(args) {}

    size_t size() const { return args_.size(); }
    // Whether argument i was given (and is not nil).
    bool has(size_t i) const;
    const std::any* at(size_t i) const { return i < args_.size() ? &args_[i] : nullptr; }

    // Argument i as a number; nothing when it is missing or not numeric.
    std::optional<double> number(size_t i) const;
    // Argument i as text: texts as they are, numbers as numerals.
    std::optional<std::string> text(size_t i) const;
    // Argument i as a list of numbers (entries that are not numeric are left
    // out); a single number counts as a list of one.
    std::vector<double> numbers(size_t i) const;
    // Argument i when it holds exactly a T.
    template <class T>
    const T* as(size_t i) const {
        const std::any* a = at(i);
        return a ? std::any_cast<T>(a) : nullptr;
    }

    // The same readings of one value.
    static std::optional<double> toNumber(const std::any& value);
    static std::optional<std::string> toText(const std::any& value);

  private:
    const NoticeValues& args_;
};

}  // namespace core
