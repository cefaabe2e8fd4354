#include "host/ScriptEntry.h"

namespace host {

ScriptEntry::~ScriptEntry() = default;

}  // namespace host
