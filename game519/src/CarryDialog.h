#pragma once
// CarryDialog, the friend-room choice of how much of the balance to carry to
// the table before getting ready: a slider and a typed amount, bounded below
// by the sit-down amount (+1, less the frozen amount) and above by the
// player's total in the room and the match's carry limit. OK sends the
// carry-in amount and the ready action once, calls back and closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"

namespace game519 {

class CarryDialog : public engine::Layer {
  public:
    static constexpr float kPressedScale = 0.9f;
    using Callback = std::function<void(engine::Node* sender, int event)>;
    static constexpr std::int64_t kCoinCarryMax = 1000000;
    static constexpr std::int64_t kBeanCarryMax = 5000;

    // The sit-down amount (match configuration 10001) and the player's total.
    static std::shared_ptr<CarryDialog> create(const std::optional<std::string>& sitDownMoney,
                                               std::int64_t totalHealth);
    CarryDialog(const std::optional<std::string>& sitDownMoney, std::int64_t totalHealth);

    void setRoomID(std::int64_t room) { _roomID = room; }
    void setIsOwner(bool owner) { _isOwner = owner; }
    void setCallback(Callback callback) { _callback = std::move(callback); }

    // The slider moved to p percent (0 to 100).
    void onSliderPercent(int percent);
    // The keyboard opened on the amount field.
    void onInputBegin();
    // The keyboard closed with this text: a whole number from the lowest
    // amount to the cap becomes the chosen amount; anything else is refused.
    // True when accepted.
    bool onInputDone(const std::string& text);
    // The OK button's release.
    void onOk();

    // A typed amount: plain decimal digits only (no sign, fraction, exponent,
    // blanks or hex) that fit 64 bits.
    static std::optional<std::int64_t> parseWholeAmount(const std::string& text);

    std::int64_t lowestCarry() const { return _lowestCarry; }
    std::int64_t cap() const { return cap_; }

    std::int64_t _lowestCarry = 0;
    std::int64_t _canCarryMax = 0;
    std::int64_t _totalHealth = 0;
    std::int64_t _myJinBiJinDou = 0;
    std::int64_t curCarryCount = 0;
    std::int64_t _roomID = 0;
    bool _isOwner = false;

    engine::NodePtr I_Bg;
    std::shared_ptr<engine::Label> Text_2;
    std::shared_ptr<engine::Label> BFL_JinDou;
    std::shared_ptr<engine::Label> AL_CarryCount;
    std::shared_ptr<engine::ui::Slider> S_Carry;
    std::shared_ptr<engine::ui::TextField> TF_Input;
    engine::NodePtr B_OK;

  private:
    void build(bool coins);
    void showAmount(std::int64_t amount);
    std::int64_t cap_ = 0;
    bool sent_ = false;
    Callback _callback;
};

}  // namespace game519
