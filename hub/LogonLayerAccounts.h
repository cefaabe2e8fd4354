#pragma once
// The brand accounts the logon screen remembers for the account panel's drop
// list: up to five entries "account|password" in the slots
// "cache_useracc_pwd_1" to "cache_useracc_pwd_5", and their count. Entries
// hold passwords, so they are stored sealed; the count is plain.
#include <array>
#include <string>
#include <string_view>

namespace hub {

class LogonLayerAccounts {
  public:
    static constexpr int kSlots = 5;
    static constexpr const char* kCountKey = "cache_useracc_pwd_count";
    static constexpr const char* kSlotPrefix = "cache_useracc_pwd_";

    // "cache_useracc_pwd_" followed by the slot number (1 to 5).
    static std::string slotKey(int slot);
    // The five entries in slot order; an empty text for an empty slot (or
    // one that does not open under the device key).
    static std::array<std::string, kSlots> entries();
    // The part before the first "|", and the part after it.
    static std::string accountPart(std::string_view entry);
    static std::string passwordPart(std::string_view entry);

    // Adds the account after a successful login. False, writing nothing,
    // when an entry among the first `count` has that account already (its
    // stored password stays). A new entry goes to slot count + 1; once five
    // are saved every further account replaces slot 1.
    static bool add(const std::string& account, const std::string& password);
};

}  // namespace hub
