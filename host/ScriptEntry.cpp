/*
 * Bridges the parsed form of a server message to the byte form, for one extra serialization.
 */
#include "host/ScriptEntry.h"

#include "gate.pb.h"

namespace host {

ScriptEntry::~ScriptEntry() = default;

void ScriptEntry::reveEnvelope(const bs::gate::TransferDataReq& envelope) {
    reveDataFromC(envelope.SerializeAsString());
}

}  // namespace host
