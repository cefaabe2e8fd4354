/*
 * Keeps the installed host in one atomic pointer; each Host scope remembers the one before it, so
 * nested scopes must end in reverse order.
 */
#include "host/Host.h"

#include <atomic>
#include <stdexcept>

namespace host {
namespace {
std::atomic<NativeHost*> g_current{nullptr};
}

NativeHost& current() {
    NativeHost* h = g_current.load();
    if (!h) throw std::logic_error("no native host is installed");
    return *h;
}

bool hasCurrent() { return g_current.load() != nullptr; }

Host::Host(NativeHost& host) : previous_(g_current.exchange(&host)) {}

Host::~Host() { g_current.store(previous_); }

void Host::reset() { g_current.store(nullptr); }

}  // namespace host
