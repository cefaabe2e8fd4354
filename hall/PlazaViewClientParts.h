#pragma once
// The handlers of the Client replies, in three groups (balances and server
// texts; relief, relive cards and items; sign-in and noble rewards). Each
// takes the replies of its sub ids and answers false for any other.
#include <string>

namespace hall {

class PlazaView;

namespace client {

bool onFunds(PlazaView& view, int subid, const std::string& data);
bool onRelief(PlazaView& view, int subid, const std::string& data);
bool onSignIn(PlazaView& view, int subid, const std::string& data);

}  // namespace client
}  // namespace hall
