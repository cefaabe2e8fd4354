#pragma once
// WaitStartView, the view of a player signed up for a full-count match and
// waiting for it to fill: the plan's title, start condition and prize (from
// the current plan's summary), the sign-up progress as two digit labels
// around the layout's separator and a bar, and the cancel button, renamed
// "quit" so that the game client's callback knows it. Hidden until shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/Node.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"

namespace game519 {

class WaitStartView : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "match/match_baomingdengdai.csb";
    core::ResourceBinding RESOURCE_BINDING{{"I_Bg", core::bindVar("I_Bg", I_Bg)}};
    bool isNeedDoLayerOut = true;

    static constexpr const char* kSheet = "match/match2.plist";
    static constexpr const char* kSheetTexture = "match/match2.png";
    static constexpr const char* kDigits = "match/number/match_biaotinb.png";
    static constexpr int kDigitWidth = 29;
    static constexpr int kDigitHeight = 37;
    static constexpr float kDigitScale = 0.8f;
    static constexpr int kCustomTitle = 5;

    // The cancel button's listener: the button's name and the touch event
    // kind (2: the end of a touch).
    using Callback = std::function<void(const std::string& control, int event)>;

    static std::shared_ptr<WaitStartView> create();
    void onCreate();

    void setCallBack(Callback callback) { callback_ = std::move(callback); }
    // Kind 5 shows the plan's own title; kinds 0 to 4 change nothing.
    void setTitleType(int kind, int second = 0);
    // Visibility; on showing, the texts of the current plan.
    void show(bool shown);
    // The bytes of a FixedNumberPlanRsp.
    void setProgress(const std::string& bytes);
    // What a release of the button of that name does.
    void press(const std::string& control);

    int titleType() const { return titleType_; }
    // The last progress bytes given.
    std::optional<std::string> progress;

    std::shared_ptr<engine::Node> I_Bg;
    std::shared_ptr<engine::Node> I_TitleBg;
    std::shared_ptr<engine::Node> T_TitleCustom;
    std::shared_ptr<engine::Node> T_Condition;
    std::shared_ptr<engine::Node> T_Prize;
    std::shared_ptr<engine::ui::LoadingBar> LB_SignUpProgressBar;
    std::shared_ptr<engine::ui::TextAtlas> AL_SignUpCurrent;
    std::shared_ptr<engine::ui::TextAtlas> AL_SignUpAll;
    std::shared_ptr<engine::ui::Widget> B_Cancel;

  private:
    std::shared_ptr<engine::ui::TextAtlas> digitsInPlaceOf(const std::string& name, float anchorX);

    Callback callback_;
    int titleType_ = 0;
};

}  // namespace game519
