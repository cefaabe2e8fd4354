#include "core/HostCallbacks.h"

#include "core/App.h"
#include "engine/Log.h"

namespace core {

HostCallbacks& HostCallbacks::get() { return App::get().lazy<HostCallbacks>(); }

void HostCallbacks::set(const std::string& name, Handler handler) {
    if (handler) {
        handlers_[name] = std::move(handler);
    } else {
        handlers_.erase(name);
    }
}

bool HostCallbacks::has(const std::string& name) const { return handlers_.count(name) != 0; }

bool HostCallbacks::call(const std::string& name, const host::BridgeArgs& args) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) {
        // Only the name: the arguments may carry tokens or order data.
        engine::logLine("host call %s: no handler, ignored", name.c_str());
        return false;
    }
    // A copy, so that a handler may replace itself while it runs.
    Handler handler = it->second;
    handler(args);
    return true;
}

}  // namespace core
