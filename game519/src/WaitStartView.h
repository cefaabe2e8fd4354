#pragma once
// WaitStartView, the view of a player signed up and waiting for the match to
// start, in its least form: shown or hidden, the sign-up progress it was
// given, and its quit button "quit" calling back the game client.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Node.h"

namespace game519 {

class WaitStartView : public engine::Node {
  public:
    using Callback = std::function<void(const std::string& control, int event)>;

    static std::shared_ptr<WaitStartView> create();
    WaitStartView() { setName("WaitStartView"); }

    void setCallBack(Callback callback) { callback_ = std::move(callback); }
    void show(bool shown) { setVisible(shown); }
    // The bytes of a FixedNumberPlanRsp.
    void setProgress(const std::string& bytes) { progress = bytes; }
    // What a release of the button of that name does.
    void press(const std::string& control);

    std::optional<std::string> progress;

  private:
    Callback callback_;
};

}  // namespace game519
