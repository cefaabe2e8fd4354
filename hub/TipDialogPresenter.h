#pragma once
// The tip presenter of the client: onTip shows the tip dialog (core::TipDlg)
// as the child "tipDlg" of the current scene, one box per scene, reused by
// later requests; onTipToast shows a rising toast. Installed on the hub when
// the client is assembled (DataTrans::setTipPresenter).
#include <string>

#include "hub/TipPresenter.h"

namespace hub {

class TipDialogPresenter : public TipPresenter {
  public:
    static constexpr const char* kBoxName = "tipDlg";
    static constexpr const char* kToastPicture = "commonModule/comm_tips.png";
    static constexpr const char* kToastFont = "fzzyjt.TTF";

    // A request without seconds reuses an open box (text, buttons and
    // callbacks replaced); a request with seconds is dropped (false) while
    // a box is open.
    bool onTip(TipRequest request) override;
    void onTipToast(const std::string& text) override;
};

}  // namespace hub
