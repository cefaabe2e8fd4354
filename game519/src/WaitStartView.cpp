#include "game519/src/WaitStartView.h"

namespace game519 {

std::shared_ptr<WaitStartView> WaitStartView::create() { return std::make_shared<WaitStartView>(); }

void WaitStartView::press(const std::string& control) {
    // 2: the release of a touch.
    if (callback_) callback_(control, 2);
}

}  // namespace game519
