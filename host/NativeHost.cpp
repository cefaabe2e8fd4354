#include "host/NativeHost.h"

namespace host {

NativeHost::~NativeHost() = default;

}  // namespace host
