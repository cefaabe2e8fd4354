#pragma once
// The promoter screens that several screens open, each made with no
// parameters, named by the opener and added to the running scene once (a
// second tap finds the open one). `show` pops in the screens whose opener
// shows them.
#include <string>

#include "engine/Node.h"

namespace promoter {

class PromoterOpeners {
  public:
    // The share screen; on Windows the desktop placeholder under the same
    // name; without WeChat the toast and nothing.
    static engine::NodePtr openShare(const std::string& name, const std::string& noWeChatToast,
                                     bool show);
    static engine::NodePtr openUpgradeDetail(const std::string& name, bool show);
};

}  // namespace promoter
