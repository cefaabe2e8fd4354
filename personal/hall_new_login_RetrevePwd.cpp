#include "personal/hall_new_login_RetrevePwd.h"

namespace personal {

void hall_new_login_RetrevePwd::setData(const std::string& account, const std::string& number) {
    account_ = account;
    setNumber(number);
}

}  // namespace personal
