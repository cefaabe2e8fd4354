#pragma once
// Digests, encodings and ciphers of the client, all done by OpenSSL.
// Byte strings are std::string (any byte value, NUL included). Functions that
// can fail on their input return std::nullopt instead of a partial result.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

// Digests as lower-case hexadecimal text.
std::string md5Hex(std::string_view data);
std::string sha256Hex(std::string_view data);

// Lower-case hexadecimal text of the bytes.
std::string hexEncode(std::string_view bytes);
// Accepts upper and lower case; an odd length or a non-hex character fails.
std::optional<std::string> hexDecode(std::string_view hex);

// Standard alphabet with "=" padding, no line breaks.
std::string base64Encode(std::string_view bytes);
// Strict: the length is a multiple of 4, only alphabet characters, padding
// only at the end, unused bits zero, no white space. Anything else fails.
std::optional<std::string> base64Decode(std::string_view text);

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9
// "-" "." "_" "~". With spaceAsPlus a space becomes "+" (form encoding).
std::string urlEncode(std::string_view text, bool spaceAsPlus = false);

// Bytes from the operating system's random source; throws when it fails.
std::string randomBytes(std::size_t count);

enum class BlockMode { Ecb, Cbc };

// AES with PKCS#7 padding. The key length picks the variant (16, 24 or 32
// bytes); CBC needs a 16-byte iv, ECB ignores it. A wrong key or iv size, or
// bad padding on decryption, fails.
std::optional<std::string> aesEncrypt(BlockMode mode, std::string_view key, std::string_view iv,
                                      std::string_view data);
std::optional<std::string> aesDecrypt(BlockMode mode, std::string_view key, std::string_view iv,
                                      std::string_view data);

// Single DES with PKCS#7 padding: 8-byte key, 8-byte iv for CBC. OpenSSL 3
// keeps DES in its legacy provider, which is loaded into a private library
// context on first use; when that provider is missing these fail.
std::optional<std::string> desEncrypt(BlockMode mode, std::string_view key, std::string_view iv,
                                      std::string_view data);
std::optional<std::string> desDecrypt(BlockMode mode, std::string_view key, std::string_view iv,
                                      std::string_view data);

inline constexpr std::size_t kGcmKeySize = 32;
inline constexpr std::size_t kGcmNonceSize = 12;
inline constexpr std::size_t kGcmTagSize = 16;

// AES-256-GCM under a 32-byte key with a fresh random nonce. The result is
// nonce + tag + ciphertext. `aad` is authenticated but not stored: opening
// needs the same aad, which binds a sealed value to its context.
std::optional<std::string> aesGcmSeal(std::string_view key, std::string_view plaintext,
                                      std::string_view aad = {});
// Fails on a wrong key, a different aad, or any changed or missing byte.
std::optional<std::string> aesGcmOpen(std::string_view key, std::string_view sealed,
                                      std::string_view aad = {});

}  // namespace engine::crypto
