#pragma once
// The compact bind-phone dialog that other screens open when an action needs
// a bound phone (prize claims, the forgotten safe-box or login password, the
// phone task). Made with no parameters and added by its opener; it pops in
// as it enters, pops out and removes itself on "btn_close", and removes
// itself at once after a successful bind. The opener's action is not resumed.
#include <functional>
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"

namespace common {

class redBag_bindPhone : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "commonModule/common_shoujibangding.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    static constexpr float kKeyboardLift = 100;
    static constexpr const char* kLoadingText = "正在处理信息...";

    redBag_bindPhone() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    // Runs after a successful bind, just before the dialog goes.
    void setCallback(std::function<void()> fn) {
        if (fn) callback_ = std::move(fn);
    }
    void onClickBind();

    std::shared_ptr<engine::Node> Image_bg;

  private:
    std::string field(const char* path) const;

    std::function<void()> callback_;
    std::shared_ptr<core::Loading> loading_;
};

}  // namespace common
