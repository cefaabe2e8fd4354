// host::current() reaches exactly the host a scope installed, and the scope
// puts the previous one back.
#include "host/Host.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/FakeHost.h"

namespace {

TEST(HostAccess, ScopesInstallAndRestore) {
    ASSERT_FALSE(host::hasCurrent());
    EXPECT_THROW(host::current(), std::logic_error);

    host::FakeHost outer;
    host::FakeHost inner;
    {
        host::Host a(outer);
        EXPECT_EQ(&host::current(), &outer);
        {
            host::Host b(inner);
            EXPECT_EQ(&host::current(), &inner);
            host::current().another_login();
        }
        EXPECT_EQ(&host::current(), &outer);
        host::Host::reset();
        EXPECT_FALSE(host::hasCurrent());
    }
    EXPECT_FALSE(host::hasCurrent());
    EXPECT_EQ(inner.callsNamed("another_login").size(), 1u);
    EXPECT_TRUE(outer.calls().empty());
}

}  // namespace
