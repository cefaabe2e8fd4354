#pragma once
// The login password as the web APIs take it. The host keeps the password
// of the login reply either as typed or already as its MD5 digest; a text
// shorter than 32 characters cannot be a digest, so it is hashed first.
#include <string>

namespace core {

class PasswordHash {
  public:
    // The text's lower-case hexadecimal MD5 when it is shorter than 32
    // characters, else the text unchanged.
    static std::string forWebApi(const std::string& password);
    // `login_pass` of the login reply's extra information, in that form.
    static std::string loginPassword();
};

}  // namespace core
