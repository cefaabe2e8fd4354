#pragma once
// The globals that the host calls by name (onresult, onSocketStateToKel,
// kelGlobalFunction_*, UpdateWxFace, ...). The subsystems that answer them
// register a handler under the name (the hub and the core as they start,
// app/ClientAssembly.cpp for the bridge's ping answer); the host entry looks
// the name up when the host calls. A name nobody registered is ignored with a log line.
#include <functional>
#include <map>
#include <string>

#include "host/BridgeValue.h"

namespace core {

class HostCallbacks {
  public:
    using Handler = std::function<void(const host::BridgeArgs& args)>;

    // The running App's table, created on first use.
    static HostCallbacks& get();

    // Replaces an earlier handler of the same name; an empty handler removes it.
    void set(const std::string& name, Handler handler);
    bool has(const std::string& name) const;
    // Runs the handler of that name; false when there is none.
    bool call(const std::string& name, const host::BridgeArgs& args);

  private:
    std::map<std::string, Handler> handlers_;
};

}  // namespace core
