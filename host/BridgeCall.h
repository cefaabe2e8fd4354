#pragma once
// One call across a platform bridge as a host received it.
#include <optional>
#include <ostream>
#include <string>

#include "host/BridgeValue.h"

namespace host {

enum class BridgePlatform { android, ios, windows };

struct BridgeCall {
    BridgePlatform platform = BridgePlatform::android;
    std::string target;  // Android class path, "KelHelp", or the desktop object
    std::string method;
    std::string descriptor;          // Android only: the JNI type descriptor
    BridgeArgs args;                 // Android and desktop
    std::optional<BridgeDict> dict;  // iOS: the one dictionary, when given

    bool operator==(const BridgeCall&) const = default;
};

std::ostream& operator<<(std::ostream& os, const BridgeCall& call);

}  // namespace host
