#pragma once
// The least tip presenter: it keeps every request and toast in order and
// shows nothing. Every request counts as shown.
#include <string>
#include <vector>

#include "hub/TipPresenter.h"

namespace hub {

class TipLog : public TipPresenter {
  public:
    bool onTip(TipRequest request) override;
    void onTipToast(const std::string& text) override;

    const std::vector<TipRequest>& requests() const { return requests_; }
    const std::vector<std::string>& toasts() const { return toasts_; }

  private:
    std::vector<TipRequest> requests_;
    std::vector<std::string> toasts_;
};

}  // namespace hub
