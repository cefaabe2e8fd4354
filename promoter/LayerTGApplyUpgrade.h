#pragma once
// The upgrade application form of an ordinary promoter: mobile number,
// legal name, place (from the place picker), identity card number and
// WeChat id. The fields are checked strictly, sent once per press and kept
// nowhere but in the form's own fields; nothing of them is logged. Made
// with no parameters by the level list, which adds it to the running scene.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/CXUiViewBase.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGApplyUpgrade : public core::CXUiViewBase {
  public:
    static constexpr const char* kBadPhone = "手机号输入有误，请核准信息后重新输入";
    static constexpr const char* kNoName = "请输入真实姓名";
    static constexpr const char* kNoPlace = "请输入您的所在地";
    static constexpr const char* kBadIdCard = "身份证号输入有误";
    static constexpr const char* kBadWeChat = "微信号输入有误";
    static constexpr const char* kBadPlace = "您输入的所在地有误,请重新输入";
    static constexpr const char* kAlreadySenior = "您已经是高级推广员了";
    static constexpr const char* kSubmitted = "提交成功，将在三个工作日内完成审核";
    static constexpr const char* kPickerName = "citySelector";
    static constexpr float kKeyboardLift = 150;
    // The longest entry that still shows the cursor.
    static constexpr size_t kCursorLongest = 14;

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGApplyUpgrade.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGApplyUpgrade() { isNeedDoLayerOut = true; }

    void onCreate();
    void onTouchCity();
    // The picker's answer: nothing (cancel), or the chosen regions.
    void setCityString(const std::optional<nlohmann::json>& regions);
    void onPressSubmitBtn();

    // 18 bytes: 17 digits and a digit or "X" in either case.
    static bool isCorrectCardId(std::string_view id);
    // 11 ASCII digits.
    static bool isPhoneNumber(std::string_view phone);
    static std::string trim(std::string_view text);

    const nlohmann::json& place() const { return place_; }
    std::shared_ptr<engine::ui::Widget> _frameBg;

  private:
    std::shared_ptr<engine::ui::TextField> field(int n) const;
    void onFieldEvent(engine::ui::TextField& field, engine::ui::TextField::EventType type);
    void onApplyCallFunc(bool success, const nlohmann::json& reply);

    nlohmann::json place_;
    bool lifted_ = false;
};

}  // namespace promoter
