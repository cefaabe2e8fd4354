#pragma once
// redBag_HaoYouJoinRoom, the keypad on which the player types the six-digit
// number of a friend room: ten digit keys, delete and clear. Join sends the
// number (as a number) once exactly six digits stand in the slots.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"

namespace game519 {

class redBag_HaoYouJoinRoom : public engine::Layer {
  public:
    static constexpr int kDigits = 6;
    static constexpr const char* kWrongNumber = "房间号输入错误，请重输！";
    using Callback = std::function<void(engine::Node* sender, int event)>;

    static std::shared_ptr<redBag_HaoYouJoinRoom> create();
    redBag_HaoYouJoinRoom();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A digit key (0 to 9); anything else is no key of the pad.
    void onNumberClicked(int digit);
    void onDelClicked();
    void onClearClicked();
    std::string getRoomNumberText() const;
    void onSubmit();
    void onClose();

    int _n_Cnt = 0;
    engine::NodePtr Image_bg;
    std::array<std::shared_ptr<engine::Label>, kDigits> slots;

  private:
    void addKey(const std::string& name, const std::string& caption, float x, float y,
                std::function<void()> action);
    Callback callback_;
    bool sent_ = false;
};

}  // namespace game519
