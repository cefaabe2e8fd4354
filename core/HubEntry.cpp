/*
 * Serializes the envelope and calls the virtual Kel_PostData, so a hub overriding only that still
 * receives it.
 */
#include "core/HubEntry.h"

#include "gate.pb.h"

namespace core {

void HubEntry::Kel_PostEnvelope(const bs::gate::TransferDataReq& envelope) {
    Kel_PostData(envelope.SerializeAsString());
}

}  // namespace core
