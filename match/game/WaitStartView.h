#pragma once
// The wait-start view of a match-mode client: the match title, the start
// condition and the prize text of the current plan, the sign-up progress
// bar with its count, and the cancel button, named "quit" so that the
// client's callback knows it. Hidden until shown.
#include <functional>
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace match::game {

class WaitStartView : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "match_new/match_waitStartView.csb";
    core::ResourceBinding RESOURCE_BINDING{{"I_Bg", core::bindVar("I_Bg", I_Bg)}};

    static constexpr const char* kSheet = "match/match2.plist";
    static constexpr const char* kSheetTexture = "match/match2.png";
    static constexpr int kCustomTitle = 5;

    // The cancel button's touch listener: the sender and the touch type
    // (2: the end of a touch).
    using TouchCallback = std::function<void(engine::ui::Widget& sender, int type)>;

    static std::shared_ptr<WaitStartView> create();
    WaitStartView() { isNeedDoLayerOut = true; }
    void onCreate();

    void setCallBack(TouchCallback callback);
    // Kind 5 shows the custom title; kinds 0 to 4 change nothing.
    void setTitleType(int kind, int second = 0);
    // Visibility; on showing, the texts of the current plan.
    void show(bool visible);
    // The bytes of a FixedNumberPlanRsp.
    void setProgress(const std::string& bytes);

    int titleType() const { return titleType_; }

    std::shared_ptr<engine::Node> I_Bg;
    std::shared_ptr<engine::Node> I_TitleBg;
    std::shared_ptr<engine::Node> T_TitleCustom;
    std::shared_ptr<engine::Node> T_Condition;
    std::shared_ptr<engine::Node> T_Prize;
    std::shared_ptr<engine::Node> I_LoadingBarBg;
    std::shared_ptr<engine::Node> LB_SignUpProgressBar;
    std::shared_ptr<engine::Node> TL_SignProgress;
    std::shared_ptr<engine::ui::Widget> B_Cancel;

  private:
    TouchCallback callback_;
    int titleType_ = 0;
};

}  // namespace match::game
