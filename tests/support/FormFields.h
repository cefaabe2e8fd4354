#pragma once
// Reading what the client sent to a web API: form bodies and queries split
// at "&" and "=", each value as it stands on the wire (still encoded: the
// phone web API signs the values as sent), and the phone web API's
// DES-enciphered, Base64 bodies opened.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

using FormPairs = std::vector<std::pair<std::string, std::string>>;

std::string percentDecode(const std::string& text);
// Pairs in the order they stand, values not decoded; empty pieces are skipped.
FormPairs splitFormPairs(const std::string& text);
// The query of a request target ("/do.aspx?a=1&b=2": "a=1&b=2").
std::string queryOf(const std::string& target);

// Base64 DES-ECB text under `key`, as the phone web API carries its bodies.
std::string desCipher(const std::string& key, const std::string& plain);
std::optional<std::string> desPlain(const std::string& key, const std::string& text);

}  // namespace testkit
