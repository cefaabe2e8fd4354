/*
 * Moves each request, callbacks included, into a list; nothing here runs those callbacks.
 */
#include "hub/TipLog.h"

namespace hub {

bool TipLog::onTip(TipRequest request) {
    requests_.push_back(std::move(request));
    return true;
}

void TipLog::onTipToast(const std::string& text) { toasts_.push_back(text); }

}  // namespace hub
