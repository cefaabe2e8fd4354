/*
 * Builds the chooser through CXUiViewBase, the factory TipDlg also uses.
 */
#include "core/TipPay.h"

namespace core {

std::shared_ptr<TipPay> TipPay::create(const std::string& name) {
    return CXUiViewBase::create<TipPay>(name);
}

}  // namespace core
