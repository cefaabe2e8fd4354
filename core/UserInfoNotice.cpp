/*
 * Keeps the helpers in a map and serves the notice through the same lookup, wrapped as a helper
 * that gives one bool.
 */
#include "core/UserInfoNotice.h"

namespace core {

void UserInfoNotice::setHelper(const std::string& name, NoticeHelper helper) {
    helpers_[name] = std::move(helper);
}

NoticeHelper UserInfoNotice::find(const std::string& name) const {
    if (name == kNoticeName) {
        if (!notice_) return {};
        // The lambda owns this copy, so a helper already handed out still works after clear or
        // setNotice.
        NoticeFunction notice = notice_;
        return [notice](const NoticeValues&) { return NoticeValues{std::any(notice())}; };
    }
    auto it = helpers_.find(name);
    return it == helpers_.end() ? NoticeHelper{} : it->second;
}

void UserInfoNotice::clear() {
    helpers_.clear();
    notice_ = {};
}

}  // namespace core
