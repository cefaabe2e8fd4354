/*
 * Makes the logon node and passes notice requests on to the current host.
 */
#include "hub/KelLogonView.h"

#include "host/Host.h"

namespace hub {

std::shared_ptr<KelLogonView> KelLogonView::create() { return std::make_shared<KelLogonView>(); }

std::string KelLogonView::getReceiveMsg() { return host::current().getReceiveMsg(); }

}  // namespace hub
