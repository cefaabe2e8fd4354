#pragma once
// The personal centre's phone dialog: binds a phone with an SMS code and
// the safe-box password, shows the bound number masked, and unbinds it with
// a code sent to the phone. Made with no parameters; the personal centre
// names it "my_BindPhone" and adds it. All three panels stay hidden until
// the phone query answers: the bind panel when no phone is bound, else the
// bound panel, from which "jiechu" leads on to the unbind panel.
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace personal {

class hall_new_grzx_bindPhone : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/usercenter/hall_new_grzx_bindphone.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    static constexpr int kBindPurpose = 0;
    static constexpr int kUnbindPurpose = 5;
    static constexpr float kKeyboardLift = 150;

    hall_new_grzx_bindPhone() { isNeedDoLayerOut = true; }
    void onCreate();

    // The code request with the typed number, on that button and its captions.
    void sendMsgCode(const std::string& phone, const std::shared_ptr<engine::ui::Widget>& button,
                     const engine::NodePtr& idle,
                     const std::shared_ptr<engine::ui::Text>& countdown, int purpose);
    void onClickBind();
    void onClickYibang();
    void onClickJiebang();

    std::shared_ptr<engine::Node> Image_bg;

  private:
    engine::NodePtr panel(const char* name) const;
    std::string field(const char* path) const;
    void wireSendButton(const char* panelName, const char* phonePath, int purpose);
    void showPanels(bool phoneBound);

    std::string masked_;
};

}  // namespace personal
