// Channel definitions as the boot chain reads them into the globals: the
// order of the reads, the App-Store overrides and the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "tests/core/boot_fixture.h"

namespace boottest {
namespace {

using Defs = std::map<std::string, std::string>;
using Text = std::optional<std::string>;

// One host setup and the globals it should give. In the optional fields nullopt means that the
// global stays unset, which is not the same as an empty text.
struct ChannelCase {
    const char* name;
    const char* os;
    Defs defs;
    Text useMosaPlaza;
    Text useGameKind;
    long long gameId;
    Text isPortrait;
    std::string resVersion;
    std::string talkingData;
};

// The test library finds this by the argument's type and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

// The common starting point: most rows change one key of it, so a different result can be traced
// to that key. It must stay above kCases, since objects in one file are initialised in the order
// they are defined.
const Defs kHostSays{{"use_mosa_gameplaza", "1"},  {"mosa_use_game_kind", "519"},
                     {"phone_game_id", "42"},      {"isPortrait", "1"},
                     {"MarkKelResVersion", "2.3"}, {"use_talking_data", "1"}};

// Works on its own copy, so kHostSays stays unchanged and calls can be nested to set several keys.
Defs with(Defs defs, const std::string& key, const std::string& value) {
    defs[key] = value;
    return defs;
}

// The values after the definitions follow the order of the struct's fields. For example, channel
// "173-999" turns the plaza switch from "1" to "0", the game id from 42 to 0 and portrait from "1"
// to "0", while "173-3" leaves all three alone. The last two rows separate an absent version,
// which becomes "1.0", from an empty one, which stays empty.
const ChannelCase kCases[] = {
    {"HostValuesAsTheyCome", "android", kHostSays, "1", std::nullopt, 42, "1", "2.3", "1"},
    {"AppStoreOverridesThree", "iphone", with(kHostSays, "channel_ios", "173-999"), "0",
     std::nullopt, 0, "0", "2.3", "1"},
    {"OtherIosChannelKeepsThem", "iphone", with(kHostSays, "channel_ios", "173-3"), "1",
     std::nullopt, 42, "1", "2.3", "1"},
    {"GameKindReadOnWindows", "windows", kHostSays, "1", "519", 42, "1", "2.3", "1"},
    {"GameIdNotANumberIsZero", "android", with(kHostSays, "phone_game_id", "abc"), "1",
     std::nullopt, 0, "1", "2.3", "1"},
    {"AbsentValuesGetTheirDefaults", "windows", Defs{}, std::nullopt, std::nullopt, 0, std::nullopt,
     "1.0", "0"},
    {"EmptyIsNotAbsent", "android", with(with({}, "MarkKelResVersion", ""), "use_talking_data", ""),
     std::nullopt, std::nullopt, 0, std::nullopt, "", ""},
};

class ChannelDefinitions : public BootFixture, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelDefinitions, FillTheGlobals) {
    const ChannelCase& c = GetParam();
    // The system name and the definitions have to be in place before boot(), which is when they
    // are read.
    bootConfig.os = c.os;
    script().channelDefs = c.defs;
    ASSERT_TRUE(boot());
    const core::Globals& g = globals();
    // Comparing optionals checks both whether a value is there and what it is.
    EXPECT_EQ(g.Global_Use_MosaPlaza, c.useMosaPlaza);
    EXPECT_EQ(g.Global_Use_GameKind, c.useGameKind);
    EXPECT_EQ(g.global_game_id, c.gameId);
    EXPECT_EQ(g.IsPortraitHall, c.isPortrait);
    EXPECT_EQ(g.MarkKelResVersion, c.resVersion);
    EXPECT_EQ(g.USE_TALKING_DATA, c.talkingData);
}

// The case names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Boot, ChannelDefinitions, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys in the order the host was asked for them, with repeats kept.
std::vector<std::string> keysRead(const host::FakeHost& fake) {
    std::vector<std::string> keys;
    for (const auto& call : fake.callsNamed("getChannelDef"))
        keys.push_back(call.args.at(0).toText());
    return keys;
}

using ChannelOrder = BootFixture;

TEST_F(ChannelOrder, KeysAreReadInTheirOrderAndGameKindOnlyOnWindows) {
    // The game kind key is not in this list. The reads are compared as one unbroken run, so
    // reading that key on Android would fail the test.
    std::vector<std::string> order{"channel_ios",
                                   "test",
                                   "shenHe",
                                   "use_olvanalytics_data",
                                   "AppIndex",
                                   "ENABLE_TARNDDZ",
                                   "use_mosa_gameplaza",
                                   "phone_game_id",
                                   "isPortrait",
                                   "IsSarvoVersion",
                                   "MarkKelResVersion",
                                   "use_talking_data"};
    // Some keys of the order are left undefined on purpose: they must be read all the same.
    script().channelDefs = {
        {"channel_ios", "155-100"},     {"test", "1"},     {"shenHe", "1"},
        {"use_olvanalytics_data", "0"}, {"AppIndex", "4"}, {"ENABLE_TARNDDZ", "1"},
        {"IsSarvoVersion", "1"}};
    bootConfig.os = "android";
    ASSERT_TRUE(boot());
    // The configuration modules read "channel_ios" on their own before; the
    // boot chain's reads are these, one after the other.
    auto keys = keysRead(host());
    // "channel_ios" can occur several times, so the search goes for "test" and the run starts one
    // place before it.
    auto test = std::find(keys.begin(), keys.end(), "test");
    // Makes sure that there is an element before "test", as the slice below starts at test - 1.
    ASSERT_NE(test, keys.begin());
    // Counts the keys from test - 1 to the end. There must be at least 12, or the slice would run
    // past the end.
    ASSERT_GE(keys.end() - test + 1, static_cast<long>(order.size()));
    EXPECT_EQ(std::vector<std::string>(test - 1, test - 1 + static_cast<long>(order.size())),
              order);
    const core::Globals& g = globals();
    EXPECT_EQ(g.CHANNEL_IOS, "155-100");
    EXPECT_EQ(g.TEST_MODE, "1");
    EXPECT_EQ(g.ShenHeState, "1");
    EXPECT_EQ(g.USE_OLVANALYTICS_DATA, "0");
    EXPECT_EQ(g.Global_AppIndex, "4");
    EXPECT_EQ(g.Global_ENABLE_TARNDDZ, "1");
    EXPECT_EQ(g.IsSarvoVersion, "1");
}

TEST_F(ChannelOrder, OnWindowsTheGameKindFollowsThePlazaSwitch) {
    bootConfig.os = "windows";
    ASSERT_TRUE(boot());
    auto keys = keysRead(host());
    auto plaza = std::find(keys.begin(), keys.end(), "use_mosa_gameplaza");
    ASSERT_NE(plaza, keys.end());
    // The plaza key could be the last one read, so this comes before the next element is used.
    ASSERT_NE(plaza + 1, keys.end());
    EXPECT_EQ(*(plaza + 1), "mosa_use_game_kind");
}

}  // namespace
}  // namespace boottest
