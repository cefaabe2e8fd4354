#pragma once
// The safe box: moves gold between the pocket and the bank, draws the
// lucky-cat pool, and changes or (with an SMS code to the bound phone)
// resets the safe-box password. Four tabs: deposit, withdraw, lucky cat and
// password; the password retrieval has a page of its own.
//
// Money moves over the server connection without waiting: each press that
// passes the checks sends one request, the hall controller shows the answer
// and asks for the balances, and the dialog redraws on "Fund_Change". The
// balances are only read here (UserInfo), never changed.
//
// The hall keeps one instance as its child "safeBox", made hidden and shown
// with show(); the guidance dialog makes a short-lived one with
// closeType(1), which the close button removes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "hall/SafeBoxTarget.h"

namespace common {

class mjhall_safeBox : public core::CXUiViewBase, public hall::SafeBoxTarget {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/safebox/hall_new_baoxianx.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
                                           {"Panel_bg", core::bindVar("Panel_bg", Panel_bg)}};

    static constexpr float kKeyboardLift = 150;
    static constexpr const char* kLoadingText = "正在处理信息...";
    static constexpr const char* kPhoneCheckText = "正在加载数据...";
    static constexpr const char* kSendCaption = "发送验证码";
    // The timer that holds a deposit or withdrawal until its answer (or the
    // loading time-out) comes.
    static constexpr const char* kBankGate = "safeBox.bankOperate";

    mjhall_safeBox() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    void show();
    void hide();
    // The one handler of every button of the dialog, by the widget's name.
    void onTouchEvent(engine::ui::Widget& widget);
    void refreshSafeBoxGold() override;
    // Shows the dialog with that tab selected and its page in front.
    void openOnTab(const std::string& tab) override;
    void closeType(int type) { closeType_ = type; }
    void setGameId(std::optional<int64_t> gameId, std::optional<int> aId) {
        gameId_ = gameId;
        aId_ = aId;
    }
    void showCurrentView(const std::string& name);
    void resetData();

    // ---- the password pages ----
    void changeSafePwd();
    // Runs `step` when a phone is bound, else opens the phone binding.
    void bindPhone(std::function<void()> step);
    void sendMsgCode(const std::string& phone, const std::shared_ptr<engine::ui::Widget>& button);

    std::shared_ptr<engine::Node> Panel_Mask;
    std::shared_ptr<engine::Node> Panel_bg;
    // Openers read and write these.
    std::shared_ptr<engine::ui::Widget> Button_crjbi, Button_qcjb, Button_qczcm, Button_xxmm;
    std::shared_ptr<engine::ui::TextField> cunru_number, quchu_number;
    std::shared_ptr<engine::ui::Text> cunru_ChineseNumber, quchu_ChineseNumber;
    // Set on the hall's instance: the hall controller redraws it on every
    // balance reply, so it does not redraw a second time on "Fund_Change".
    bool redrawnByOwner = false;
    // The withdraw password as last typed while the dialog is open; emptied
    // with the other inputs when it closes.
    std::string m_nPassword;

  private:
    // One amount page: its field, label and slider, against one balance.
    struct AmountPage {
        std::shared_ptr<engine::ui::TextField> field;
        std::shared_ptr<engine::ui::Text> label;
        std::shared_ptr<engine::ui::Slider> slider;
        std::function<int64_t()> balance;
    };

    engine::NodePtr at(const char* path) const;
    void wireButtons();
    void wireAmount(AmountPage& page);
    void onAmountTyped(AmountPage& page, bool inserted);
    void onSlider(AmountPage& page);
    void onMax(AmountPage& page);
    void recheck(AmountPage& page);
    void selectTab(engine::ui::Widget& tab);
    // True when no deposit or withdrawal waits; the wait then starts.
    bool passBankGate();
    void deposit();
    void withdraw();
    void drawLuckyCat();
    void checkCode();
    void setNewPassword();
    void showPhonePanel();
    // The retrieval page's input in a holder: the layout's field on Windows,
    // the native edit box elsewhere.
    engine::NodePtr retrievalInput(const char* holderPath) const;
    void makeEditBox(const char* holderPath, int maxLength, const std::string& placeholder,
                     bool code);

    AmountPage deposit_, withdraw_;
    std::shared_ptr<core::Loading> loading_;
    std::optional<int> closeType_;
    std::optional<int64_t> gameId_;
    std::optional<int> aId_;
};

}  // namespace common
