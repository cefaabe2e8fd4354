#pragma once
// Protected values of the key-value store (saved passwords, user-centre
// tokens) are sealed under a key that the native host keeps for the device:
// its setting "store_sealing_key", 64 hexadecimal digits. Without a usable
// key nothing protected is stored, rather than being stored in the clear.
#include "host/NativeHost.h"

namespace core {

inline constexpr const char* kSealingKeySetting = "store_sealing_key";

// Hands the host's key to the store; false (with a log line that never holds
// the key) when the host has none or it is malformed.
bool installSealingKey(host::NativeHost& host);

}  // namespace core
