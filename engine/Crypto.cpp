// Digests, text encodings and the random source (engine/Crypto.h).
#include "engine/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine::crypto {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Shared by md5Hex and sha256Hex. The buffer fits the largest digest and len reports the bytes
// really written: MD5 writes 16, which become 32 hex characters.
std::string digestHex(const EVP_MD* md, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    return hexEncode(std::string_view(reinterpret_cast<const char*>(out.data()), len));
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int base64Value(char c) {
    // The position in the alphabet is the 6-bit value. "=" is not in the alphabet and gives -1, so
    // padding inside the body is refused.
    auto pos = kBase64Alphabet.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Checks the strict form before OpenSSL decodes: its own decoder skips white
// space and tolerates stray padding, which would let two texts mean one value.
bool isCanonicalBase64(std::string_view text) {
    if (text.size() % 4 != 0) return false;
    size_t pad = 0;
    // A non-empty text has at least 4 characters after the length check, so reading the one before
    // the last stays in range.
    if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t body = text.size() - pad;
    for (size_t i = 0; i < body; ++i) {
        if (base64Value(text[i]) < 0) return false;
    }
    if (pad == 0) return true;
    // The bits of the last character that the padding leaves unused must be zero.
    const int last = base64Value(text[body - 1]);
    // With two pads the last character carries 2 data bits and 4 unused ones: "QQ==" passes
    // because Q is 16, while "QR==" fails because R is 17. With one pad 2 bits are unused.
    return pad == 2 ? (last & 0x0f) == 0 : (last & 0x03) == 0;
}

}  // namespace

std::string md5Hex(std::string_view data) { return digestHex(EVP_md5(), data); }

std::string sha256Hex(std::string_view data) { return digestHex(EVP_sha256(), data); }

std::string hexEncode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps bytes from 0x80 up positive, so the shift gives a valid index: 0xAB
    // becomes "ab".
    for (unsigned char b : bytes) {
        out.push_back(kHexDigits[b >> 4]);
        out.push_back(kHexDigits[b & 0x0f]);
    }
    return out;
}

// The high digit comes first, so "4f" becomes byte 79. Empty text decodes to an empty string,
// which differs from the nullopt of a failure.
std::optional<std::string> hexDecode(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexValue(hex[i]);
        int lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>((hi << 4) | lo));
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    // EVP_EncodeBlock takes an int length; whole groups of 3 bytes per call
    // keep the chunks joinable without padding in the middle.
    constexpr size_t kChunk = 3 * 16384;
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    // The extra byte takes the NUL that EVP_EncodeBlock writes after its text; the returned count
    // leaves it out, so it is never appended.
    std::string buf(kChunk / 3 * 4 + 1, '\0');
    for (size_t off = 0; off < bytes.size(); off += kChunk) {
        size_t n = std::min(kChunk, bytes.size() - off);
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(buf.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data() + off),
                                      static_cast<int>(n));
        out.append(buf.data(), static_cast<size_t>(written));
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (!isCanonicalBase64(text)) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    // A multiple of 4 characters, so no group is split between calls. Padding can then occur only
    // in the last chunk.
    constexpr size_t kChunk = 4 * 16384;
    std::string buf(kChunk / 4 * 3, '\0');
    for (size_t off = 0; off < text.size(); off += kChunk) {
        size_t n = std::min(kChunk, text.size() - off);
        int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(buf.data()),
                                      reinterpret_cast<const unsigned char*>(text.data() + off),
                                      static_cast<int>(n));
        if (written < 0) return std::nullopt;
        out.append(buf.data(), static_cast<size_t>(written));
    }
    // EVP_DecodeBlock counts the padded positions as zero bytes.
    size_t pad = 0;
    // "QQ==" decodes to 3 bytes of which 2 stand for padding, so 1 byte remains.
    if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    // Erase rather than resize: a shrink can never be read as a growth.
    out.erase(out.size() - std::min(pad, out.size()));
    return out;
}

// A literal "+" is always written as "%2B", so it cannot be confused with a space under
// spaceAsPlus. Work goes byte by byte: a two-byte UTF-8 character becomes two escapes, such as
// "%C3%A9".
std::string urlEncode(std::string_view text, bool spaceAsPlus) {
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ' && spaceAsPlus) {
            out.push_back('+');
        } else {
            static constexpr char kUpper[] = "0123456789ABCDEF";
            out.push_back('%');
            out.push_back(kUpper[c >> 4]);
            out.push_back(kUpper[c & 0x0f]);
        }
    }
    return out;
}

std::string randomBytes(std::size_t count) {
    std::string out(count, '\0');
    // A count of zero returns an empty string without asking the random source. A failure throws,
    // so callers never get the zero-filled buffer as if it were random.
    if (count > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("random source failed");
    }
    return out;
}

}  // namespace engine::crypto
