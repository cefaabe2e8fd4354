#pragma once
// The key of every user-state map that is keyed by an id (plan, page,
// session, game kind, task, fund): the decimal text of the id, so that an id
// given as a number and the same id given as its text reach one entry.
// Texts are taken as they are; whole numbers print without a fraction.
#include <concepts>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace core {

class UserInfoKey {
  public:
    template <std::integral I>
    requires(!std::same_as<I, bool>) UserInfoKey(I id) : text_(std::to_string(id)) {}
    UserInfoKey(double id) : text_(formatNumber(id)) {}
    UserInfoKey(const char* id) : text_(id ? id : "") {}
    UserInfoKey(std::string id) : text_(std::move(id)) {}
    UserInfoKey(std::string_view id) : text_(id) {}
    UserInfoKey(const Value& id) : text_(id.toText()) {}

    const std::string& text() const { return text_; }
    operator const std::string&() const { return text_; }
    bool operator==(const UserInfoKey& other) const { return text_ == other.text_; }

  private:
    std::string text_;
};

}  // namespace core
