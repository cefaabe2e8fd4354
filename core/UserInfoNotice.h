#pragma once
// The helper table of a user-state field that carries a change notice: named
// helper functions that change the field (reached through
// UserInfo::changeData by field and helper name) and an optional notice that
// recomputes one red-dot flag and returns it.
//
// Helpers take and give values of any type, as the callers of changeData
// hand them over; UserInfoArgs reads them back.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace core {

using NoticeValues = std::vector<std::any>;
using NoticeHelper = std::function<NoticeValues(const NoticeValues& args)>;
using NoticeFunction = std::function<bool()>;

class UserInfoNotice {
  public:
    // The name under which the notice is reached like a helper.
    static constexpr const char* kNoticeName = "notice";

    void setHelper(const std::string& name, NoticeHelper helper);
    void setNotice(NoticeFunction notice) { notice_ = std::move(notice); }
    bool hasNotice() const { return static_cast<bool>(notice_); }
    // The helper of that name; "notice" names the notice. Nothing when the
    // table holds no function under the name.
    NoticeHelper find(const std::string& name) const;
    // Runs the notice; false when there is none.
    bool runNotice() const { return notice_ ? notice_() : false; }
    // Drops every helper and the notice.
    void clear();

  private:
    std::map<std::string, NoticeHelper> helpers_;
    NoticeFunction notice_;
};

}  // namespace core
