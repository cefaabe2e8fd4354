// The global library reaches the bridge through its hooks once the bridge
// exists: the channel-id rule asks the host's channel calls.
#include "core/GlobalFunChannel.h"
#include "core/HelpHooks.h"
#include "tests/bridge/HelpFixture.h"

namespace {

using HelpHooks = bridgetest::HelpFixture;

constexpr const char* kAppActivity = "org/mosakit/cpp/AppActivity";

TEST_F(HelpHooks, AndroidChannelIdComesFromTheHostsChannelCalls) {
    onPlatform("android");
    script().androidAnswers[{kAppActivity, "getChanel"}] = "128-1";
    EXPECT_EQ(core::getAppChannel(), "128-1");  // no override: the packaged id
    script().androidAnswers[{kAppActivity, "getCustomChannel"}] = "236-7";
    EXPECT_EQ(core::getAppChannel(), "236-7");

    // A host that gives no text reads as the empty text.
    script().androidAnswers.clear();
    EXPECT_EQ(core::HelpHooks::get().customChannel(), "");
    EXPECT_EQ(core::HelpHooks::get().packagedChannel(), "");
}

}  // namespace
