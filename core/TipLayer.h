#pragma once
// TipDlg, the tip dialog: the message box behind the hub's onTip, also used
// directly by the card game. A box ("Image_bg") with an OK button
// ("btn_sure"), a Cancel button ("btn_cancel") and the text ("Text_Info").
// It lives from its creation until it closes, and removes itself then.
//
//     auto tip = core::TipDlg::create();
//     tip->setBtnCount(2);
//     tip->setCallBack([] { return true; });    // OK closes only on true
//     tip->setCallBackCancel([] { ... });
//     tip->showTip("您真的要离开吗？");          // or with a countdown: showTip(text, 10)
//     scene->addChild(tip);
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/Value.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace core {

class TipDlg : public CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "commonModule/comm_tipDlg.csb";
    ResourceBinding RESOURCE_BINDING{{"Image_bg", bindVar("Image_bg", Image_bg)}};

    static constexpr const char* kNotText = "入参必须是string";
    static constexpr const char* kCountdownSuffix = "?还剩%d秒后自动关闭。";
    // The text area is this share of the box width.
    static constexpr float kTextAreaShare = 0.8f;
    // setFaceOutMode(true): wait, then fade out, then remove the box.
    static constexpr double kFadeDelay = 0.8;
    static constexpr double kFadeSeconds = 0.7;

    // A dialog with the usual screen arguments.
    static std::shared_ptr<TipDlg> create(const std::string& name = "");
    TipDlg() { isNeedDoLayerOut = true; }
    void onCreate();

    // 1: OK only, centred; 2: OK and Cancel; 3: no buttons; any other value
    // leaves the buttons as they are.
    void setBtnCount(int n);
    // OK runs it and closes only when it returns true; without one OK closes.
    void setCallBack(std::function<bool()> onOk) { onOk_ = std::move(onOk); }
    // Cancel (and the end of a countdown) runs it, then closes.
    void setCallBackCancel(std::function<void()> onCancel) { onCancel_ = std::move(onCancel); }
    // On: both buttons hidden, the box fades out after 0.8 s over 0.7 s and
    // is removed. Off: a fade under way stops.
    void setFaceOutMode(bool on);
    // Shows the text; with seconds, the text and a countdown that ends as if
    // Cancel was pressed one second after it showed 0. Something that is
    // not a text shows kNotText instead.
    void showTip(const Value& text, std::optional<int> seconds = std::nullopt);

    // What a press of the buttons does (also for tests and keyboard use).
    void onSure();
    void onCancel();

    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::ui::Button> btn_sure;
    std::shared_ptr<engine::ui::Button> btn_cancel;
    std::shared_ptr<engine::ui::Text> Text_Info;

    std::optional<int> remainingSeconds() const { return remaining_; }
    bool isCountingDown() const { return countdown_.has_value(); }

    void onExit() override;

  private:
    void close();
    void fitText(const std::string& text, bool always);
    void showCountdownText();
    void tick();
    void stopCountdown();

    std::function<bool()> onOk_;
    std::function<void()> onCancel_;
    std::string countdownText_;
    std::optional<int> remaining_;
    std::optional<engine::Scheduler::TimerId> countdown_;
    engine::Vec2 sureLayoutPosition_;
};

}  // namespace core
