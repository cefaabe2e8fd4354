// Feeds arbitrary text to the handler of host notices (onresult), as the
// hub's poll hands it a JSON text from the host: a payment result, an
// account change, a WeChat avatar and the rest. Any text must be taken or
// refused quietly: never a crash, a hang or an exception that escapes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/onresult.h"
#include "engine/ErrorBoundary.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    // A script error is the error boundary's; anything else escapes and is a fault.
    engine::guarded("onresult", [&] { core::onresult(json); });
    return 0;
}
