#include "core/common_tip_pay.h"

namespace core {

std::shared_ptr<common_tip_pay> common_tip_pay::create(const std::string& name) {
    return CXUiViewBase::create<common_tip_pay>(name);
}

}  // namespace core
