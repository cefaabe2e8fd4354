#pragma once
// The dialog that uses a chosen number of cards of one stack: the count is
// read strictly as a decimal within the stack's count, the player confirms
// in the OK-and-cancel box, and the card's action sends the use once; the
// card's count falls when the server confirms. The opener calls
// addConfirmListener, centres the dialog and adds it to the running scene.
#include <functional>
#include <memory>

#include "common/bag/Relive_Card.h"
#include "core/CXUiViewBase.h"

namespace common {

class redBag_useStuff : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "redBag_useStuff.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    void onCreate();
    // The card to use and the function that redraws the opener's node.
    void addConfirmListener(std::shared_ptr<Relive_Card> card, std::function<void()> refresh);
    void onConfirm();

    std::shared_ptr<engine::Node> Image_bg;

  private:
    std::shared_ptr<Relive_Card> card_;
    std::function<void()> refresh_;
    bool asked_ = false;
};

}  // namespace common
