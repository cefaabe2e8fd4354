#include "core/PasswordHash.h"

#include <cstddef>

#include "core/UserInfo.h"
#include "engine/Crypto.h"

namespace core {
namespace {

// Characters, not bytes: UTF-8 continuation bytes do not start one.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

std::string PasswordHash::forWebApi(const std::string& password) {
    if (characterCount(password) < 32) return engine::crypto::md5Hex(password);
    return password;
}

std::string PasswordHash::loginPassword() {
    return forWebApi(UserInfo::getInstance().getMoreUserInfo().extra_info().login_pass());
}

}  // namespace core
