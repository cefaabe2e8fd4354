#pragma once
// The real-name dialog: the name on the identity card and its 18-character
// number go to the web API ("certification"); on success `hasIdentified` of
// UserInfo turns true for the rest of the run and the dialog removes itself.
// Made with no parameters and added by its opener; the opener's action is
// not resumed. With `IsForceRealVertify` 1 there is no close button.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"

namespace common {

class redBag_verifyID : public core::CXUiViewBase {
  public:
    static constexpr const char* kLayout = "commonModule/common_shimingrenzheng.csb";
    static constexpr const char* kTarnLayout = "tipDlg/redBag_shimingrenzheng.csb";
    const char* RESOURCE_FILENAME = kLayout;
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    redBag_verifyID();
    void onCreate();
    void onEnter() override;

    void setCallback(std::function<void()> fn) {
        if (fn) callback_ = std::move(fn);
    }
    void onClickVerify();

    // At least 3 bytes, none of them ASCII.
    static bool isCardName(std::string_view name);
    // 18 characters by the classes of each position; the last may be x or X.
    static bool isCardNumber(std::string_view number);

    std::shared_ptr<engine::Node> Image_bg;

  private:
    std::function<void()> callback_;
    std::shared_ptr<core::Loading> loading_;
};

}  // namespace common
