#pragma once
// The one way client code reaches the native host: host::current(). The app
// or a test fixture installs its host with a Host scope; the scope puts the
// previous host back when it ends, so nothing leaks between tests.
//
//     host::FakeHost fake;
//     host::Host installed(fake);
//     host::current().send_msg(record);
#include "host/NativeHost.h"

namespace host {

// The installed host. Throws std::logic_error when none is installed.
NativeHost& current();
bool hasCurrent();

class Host {
  public:
    explicit Host(NativeHost& host);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Uninstalls whatever host is current (scopes still restore on exit).
    static void reset();

  private:
    NativeHost* previous_;
};

}  // namespace host
