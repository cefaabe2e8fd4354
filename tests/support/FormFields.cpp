/*
 * Splits form text into pairs without decoding them, so percentDecode is a separate step for
 * callers that want the plain value. The cipher helpers pair DES with Base64 and undo each other
 * under the same key.
 */
#include "tests/support/FormFields.h"

#include "engine/Crypto.h"

namespace testkit {

std::string percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "%41" becomes "A"; a cut-off "%4" or an escape that is not hex stays as written, and so
        // does "+".
        if (text[i] == '%' && i + 2 < text.size()) {
            if (auto byte = engine::crypto::hexDecode(text.substr(i + 1, 2))) {
                out += *byte;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

FormPairs splitFormPairs(const std::string& text) {
    FormPairs pairs;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        // Only the first "=" splits, so "k=x==" gives "k" and "x==", while a bare "k" gets an
        // empty value.
        const size_t eq = pair.find('=');
        if (!pair.empty())
            pairs.emplace_back(pair.substr(0, eq),
                               eq == std::string::npos ? "" : pair.substr(eq + 1));
        start = end + 1;
    }
    return pairs;
}

std::string queryOf(const std::string& target) {
    const size_t mark = target.find('?');
    return mark == std::string::npos ? "" : target.substr(mark + 1);
}

std::string desCipher(const std::string& key, const std::string& plain) {
    auto cipher = engine::crypto::desEncrypt(engine::crypto::BlockMode::Ecb, key, "", plain);
    // A failed encryption yields an empty string, whereas desPlain reports failure as nullopt.
    return cipher ? engine::crypto::base64Encode(*cipher) : std::string();
}

std::optional<std::string> desPlain(const std::string& key, const std::string& text) {
    auto bytes = engine::crypto::base64Decode(text);
    if (!bytes) return std::nullopt;
    return engine::crypto::desDecrypt(engine::crypto::BlockMode::Ecb, key, "", *bytes);
}

}  // namespace testkit
