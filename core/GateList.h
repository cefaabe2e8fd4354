#pragma once
// The game gates: the user centre names the addresses of the game gates in
// a cipher text, which the host's AES opens under the gate-list key (the
// build setting "gate_list_key", never logged). The gates go to the host's
// logon view, which keeps them once at least one arrived; the stored flag
// "recv_success_ip" then tells the hall not to ask again.
//
// A gate is handed on only when it has an address (a non-empty text) and a
// port (a whole number from 1 to 65535, or such a numeral); other entries
// are skipped, so a list without a usable gate is not taken for received.
#include <string>

namespace core {

// The stored flag: true once a list with a usable gate arrived.
inline constexpr const char* kRecvSuccessIpKey = "recv_success_ip";
// The build setting that holds the gate-list key.
inline constexpr const char* kGateListKeySetting = "gate_list_key";

// Asks the user centre for the gate list and hands the gates to the host.
// Nothing when the user-centre client is not offered.
void getIpAndPort();

}  // namespace core
