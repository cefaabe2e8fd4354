#pragma once
// One operation of the native host as a recording host saw it: its name as
// the client calls it ("postLoginReq", "send_msg", "callAndroidStatic" ...)
// and what it was given.
#include <optional>
#include <ostream>
#include <string>

#include "host/BridgeCall.h"
#include "host/BridgeValue.h"
#include "host/MobileBase.h"

namespace host {

struct HostCall {
    std::string name;
    BridgeArgs args;                   // the plain arguments, in order
    std::optional<MobileBase> record;  // send_msg
    std::optional<BridgeCall> bridge;  // callAndroidStatic, callIosKelHelp, callWindows

    bool operator==(const HostCall&) const = default;
};

std::ostream& operator<<(std::ostream& os, const HostCall& call);

}  // namespace host
