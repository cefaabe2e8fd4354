#pragma once
// How the hub shows its tip box and toast. DataTrans::onTip and onTipToast
// hand every request to the installed presenter; the tip dialogs install
// theirs, until then TipLog keeps the requests without showing anything.
#include <functional>
#include <optional>
#include <string>

namespace hub {

struct TipRequest {
    std::string text;
    // 0 fading box without buttons, 1 OK, 2 OK and Cancel, 3 no buttons.
    int mode = 0;
    // Must return true for the box to close; without it OK just closes.
    std::function<bool()> onOk;
    std::function<void()> onCancel;
    // A countdown that ends as if Cancel was pressed.
    std::optional<int> seconds;
};

class TipPresenter {
  public:
    virtual ~TipPresenter() = default;

    // Shows the request; false when it was dropped (a countdown request
    // while a box is already open), so that the caller can answer for the
    // player.
    virtual bool onTip(TipRequest request) = 0;
    virtual void onTipToast(const std::string& text) = 0;
};

}  // namespace hub
