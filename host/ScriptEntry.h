#pragma once
// The client's entry points as the host calls them, always on the main
// thread: one call per server message, the notice dispatcher, and the
// globals the host finds by name (onSocketStateToKel, kelGlobalFunction_*,
// onwxaccount, onsvwxface, UpdateWxFace, win32OnFocusUpdateFund).
#include <string>

#include "host/BridgeValue.h"

namespace bs::gate {
class TransferDataReq;
}

namespace host {

class ScriptEntry {
  public:
    virtual ~ScriptEntry();

    // One server message: the serialized envelope.
    virtual void reveDataFromC(const std::string& bytes) = 0;
    // One server message that the host has already read: an entry that can
    // take the envelope as it is reads it no second time. By default it goes
    // on as the serialized envelope to reveDataFromC.
    virtual void reveEnvelope(const bs::gate::TransferDataReq& envelope);
    // One host notice (a JSON text) as the notice poll fetched it from
    // getReceiveMsg of the logon view.
    virtual void onresult(const std::string& json) = 0;
    // A global called by the host by name; a name the client does not know
    // does nothing.
    virtual void callGlobal(const std::string& name, const BridgeArgs& args) = 0;
};

}  // namespace host
