#include "core/App.h"

namespace core {
namespace {
App* g_current = nullptr;
}

App::App() : previous_(g_current) { g_current = this; }

App::~App() {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        auto found = services_.find(*it);
        if (found != services_.end()) found->second.del(found->second.ptr);
        services_.erase(*it);
    }
    g_current = previous_;
}

App& App::get() {
    if (!g_current) throw std::logic_error("no App is running");
    return *g_current;
}

bool App::exists() { return g_current != nullptr; }

}  // namespace core
