#pragma once
// Runs one call description of the `help` table on the installed host: an
// Android static call with its arguments converted to the descriptor's
// types, a KelHelp call with its dictionary, or the desktop operation the
// description names. Answers come back from the host unchanged.
#include <string_view>

#include "bridge/HelpCallTable.h"
#include "host/BridgeValue.h"

namespace bridge {

class BridgeRunner {
  public:
    // The arguments as the descriptor's parameter types: texts for
    // "Ljava/lang/String;", whole numbers for "I" and "J", numbers for "D"
    // and "F", bools for "Z". Missing arguments convert from nothing (the
    // empty text, 0, false); extra ones are dropped.
    static host::BridgeArgs toDescriptorTypes(std::string_view descriptor,
                                              const host::BridgeArgs& args);

    static host::BridgeValue android(const AndroidCall& call, const host::BridgeArgs& args);
    // The dictionary pairs the call's keys with the values in order; a value
    // that is nothing leaves its key out, as an absent field would.
    static host::BridgeValue ios(const IosCall& call, const host::BridgeArgs& values);
    // A dictionary the caller built itself, passed unchanged.
    static host::BridgeValue iosDict(const IosCall& call, const host::BridgeDict& dict);
    static host::BridgeValue windows(const WindowsCall& call, const host::BridgeArgs& args);
};

}  // namespace bridge
