/*
 * Formats a call as name(arguments), then adds the send record's numbers and the bridge call where
 * present; of the message itself only nSize is printed, not buff.
 */
#include "host/HostCall.h"

namespace host {

// Readable failure output of the tests.
std::ostream& operator<<(std::ostream& os, const HostCall& call) {
    os << call.name << "(";
    const char* sep = "";
    for (const auto& a : call.args) {
        os << sep << a;
        sep = ", ";
    }
    os << ")";
    if (call.record) {
        const MobileBase& r = *call.record;
        os << " [type " << r.app_type << " app " << r.app_id << " kind " << r.kind_id << " sub "
           << r.sub_id << ", " << r.nSize << " bytes]";
    }
    if (call.bridge) os << " " << *call.bridge;
    return os;
}

}  // namespace host
