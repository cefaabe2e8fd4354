/*
 * Prints a bridge call on one line as platform, target, method and optional descriptor, followed
 * by its dictionary or its arguments.
 */
#include "host/BridgeCall.h"

namespace host {
namespace {

const char* platformName(BridgePlatform p) {
    switch (p) {
        case BridgePlatform::android:
            return "android";
        case BridgePlatform::ios:
            return "ios";
        case BridgePlatform::windows:
            return "windows";
    }
    return "?";
}

}  // namespace

// Readable failure output of the tests.
std::ostream& operator<<(std::ostream& os, const BridgeCall& call) {
    os << platformName(call.platform) << " " << call.target << "." << call.method;
    if (!call.descriptor.empty()) os << " " << call.descriptor;
    // A dictionary, even an empty one, is printed in place of the arguments. Without one the
    // parentheses always appear, so a call with no arguments ends in "()".
    if (call.dict) {
        os << " {";
        const char* sep = "";
        for (const auto& [key, value] : *call.dict) {
            os << sep << key << " = " << value;
            sep = ", ";
        }
        return os << "}";
    }
    os << "(";
    const char* sep = "";
    for (const auto& a : call.args) {
        os << sep << a;
        sep = ", ";
    }
    return os << ")";
}

}  // namespace host
