// Device data and ciphers: what each platform answers and how the host's
// answers pass through.
#include <regex>

#include "bridge/BridgeRunner.h"
#include "tests/bridge/HelpFixture.h"
#include "tests/support/Checked.h"

namespace {

using bridgetest::HelpFixture;
using host::BridgeArgs;
using host::BridgeDict;
using host::BridgeValue;

// Android answers are keyed by class path and method name together, so an answer scripted under
// this class does not serve the same method name on another class.
constexpr const char* kGameHelper = "org/mosakit/cpp/GameHelper";
constexpr const char* kAppActivity = "org/mosakit/cpp/AppActivity";

using HelpDevice = HelpFixture;

// The limit is tested from both sides. The full id has 36 characters and loses four dashes,
// leaving 32, while an id of exactly 32 characters keeps its dashes. A rule of "32 or more" would
// cut the second row down to 28.
TEST_F(HelpDevice, IosModelIdLosesItsDashesOnlyWhenLongerThan32) {
    struct Row {
        BridgeValue answer;
        std::string id;
    };
    // The last two rows show that an answer without text gives the empty id: the number 42 is not
    // written out as "42".
    const std::vector<Row> rows = {
        {"6F9619FF-8B86-D011-B42D-00C04FC964FF", "6F9619FF8B86D011B42D00C04FC964FF"},
        {"6F9619FF-8B86-D011-B42D-00C04FC9", "6F9619FF-8B86-D011-B42D-00C04FC9"},  // 32
        {"AB-CD", "AB-CD"},
        {BridgeValue(), ""},  // failed call
        {42, ""},             // no text
    };
    onPlatform("IOS");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.answer.describe());
        script().iosAnswers["getModelID"] = r.answer;
        EXPECT_EQ(help().getModelID(), r.id);
    }
}

// The dash rule belongs to iOS alone, so Android hands back the same 36-character id whole.
// Windows uses the MAC address as its id, dashes included.
TEST_F(HelpDevice, ModelIdOnAndroidAndWindows) {
    onPlatform("android");
    script().androidAnswers[{kGameHelper, "getModelID"}] = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    EXPECT_EQ(help().getModelID(), "6F9619FF-8B86-D011-B42D-00C04FC964FF");

    onPlatform("windows");
    script().macAddress = "00-1A-2B-3C-4D-5E";
    // Drops the calls recorded in the Android half so that the count below covers Windows only.
    // Scripted answers survive the clearing, since the address set just before is still returned.
    fake_.clear();
    EXPECT_EQ(help().getModelID(), "00-1A-2B-3C-4D-5E");
    ASSERT_EQ(fake_.calls().size(), 1u);
    EXPECT_EQ(fake_.calls()[0].name, "getWin32MacAddress");
}

// A missing entry and an empty one both fall back to "1.0.0"; only stored text replaces it.
TEST_F(HelpDevice, WindowsVersionComesFromTheStore) {
    onPlatform("windows");
    EXPECT_EQ(help().getVersionName(), BridgeValue("1.0.0"));
    store().setStringForKey("custom_versionname", "");
    EXPECT_EQ(help().getVersionName(), BridgeValue("1.0.0"));
    store().setStringForKey("custom_versionname", "5.2.3");
    EXPECT_EQ(help().getVersionName(), BridgeValue("5.2.3"));
    // The stored "5.2.3" is still in place here, so the unchanged "1.0.0" shows that the entry
    // feeds the version name and not the system version.
    EXPECT_EQ(help().getOSVersion(), BridgeValue("1.0.0"));
    EXPECT_TRUE(fake_.calls().empty());
}

// Whatever the host gives, also nothing after a failed call, is the answer.
TEST_F(HelpDevice, HostAnswersPassUnchanged) {
    onPlatform("android");
    EXPECT_TRUE(help().getVersionName().isNil());
    // Empty text must stay empty text. Turning it into nil would hide the difference between a
    // host that answered and one that did not.
    script().androidAnswers[{kGameHelper, "getVersionName"}] = "";
    EXPECT_EQ(help().getVersionName(), BridgeValue(""));
    script().androidAnswers[{kGameHelper, "getVersionCode"}] = 52;
    EXPECT_EQ(help().getVersionCode(), BridgeValue(52));
    script().androidAnswers[{kAppActivity, "isPad"}] = true;
    EXPECT_EQ(help().getIsPad(), BridgeValue(true));
    script().androidAnswers[{kGameHelper, "ping"}] = false;
    EXPECT_EQ(help().pingUpdateUrlAvailable("https://h/v.txt"), BridgeValue(false));
    EXPECT_EQ(testkit::last(bridgeCalls()).args, (BridgeArgs{"https://h/v.txt"}));

    onPlatform("IOS");
    script().iosAnswers["getVersionName"] = "5.1.2";
    EXPECT_EQ(help().getVersionName(), BridgeValue("5.1.2"));
    // The false scripted above belongs to Android. On iOS the result is true although this test
    // scripts no ping answer for it.
    EXPECT_EQ(help().pingUpdateUrlAvailable("https://h/v.txt"), BridgeValue(true));
}

// On the App Store channel the address is whatever PhoneIP holds, empty text at first, and the
// host is not asked. The other channel asks the host and ignores the PhoneIP value that is still
// set.
TEST_F(HelpDevice, IosAddressOnAppStoreChannelsIsThePublicOne) {
    onIosChannel(bridgetest::kAppStoreChannel);
    EXPECT_EQ(help().getIPAddress(), BridgeValue(""));
    help().PhoneIP = "203.0.113.9";
    EXPECT_EQ(help().getIPAddress(), BridgeValue("203.0.113.9"));
    // Checked before the channel changes, because the second half does make a bridge call.
    EXPECT_TRUE(bridgeCalls().empty());

    onIosChannel(bridgetest::kOtherIosChannel);
    script().iosAnswers["getIPAddress"] = "10.1.2.3";
    EXPECT_EQ(help().getIPAddress(), BridgeValue("10.1.2.3"));
    EXPECT_EQ(onlyCall().dict, (BridgeDict{{"kPreferIPv4", "1"}}));
}

// The result depends on the machine running the test, so only its form can be checked.
TEST_F(HelpDevice, WindowsAddressIsTheOwnHostNamesIPv4) {
    onPlatform("windows");
    BridgeValue address = help().getIPAddress();
    // A nil address is accepted, as the machine may have none to give. Otherwise the whole text
    // must be four groups of digits joined by dots; the pattern does not check that each group
    // stays within 255.
    if (!address.isNil()) {
        EXPECT_TRUE(std::regex_match(address.toText(), std::regex(R"(\d+\.\d+\.\d+\.\d+)")))
            << address;
    }
    EXPECT_TRUE(fake_.calls().empty());
}

// The answer follows the pad target set on the helper, and changing it takes effect on the next
// question without a bridge call.
TEST_F(HelpDevice, IpadFollowsTheEngineTarget) {
    onPlatform("IOS");
    EXPECT_EQ(help().getIsPad(), BridgeValue(false));
    help().setPadTarget(true);
    EXPECT_EQ(help().getIsPad(), BridgeValue(true));
    EXPECT_TRUE(bridgeCalls().empty());
}

TEST_F(HelpDevice, TalkingDataDeviceIdOnlyWhileTalkingDataIsOn) {
    onPlatform("android");
    // Scripted before the switch is turned off, so the nil below comes from the switch and not
    // from a missing answer.
    script().androidAnswers[{kAppActivity, "getDeviceId"}] = "td-1";
    globals().USE_TALKING_DATA = "0";
    EXPECT_TRUE(help().get_talkingdata_DeviceId().isNil());
    EXPECT_TRUE(fake_.calls().empty());
    globals().USE_TALKING_DATA = "1";
    EXPECT_EQ(help().get_talkingdata_DeviceId(), BridgeValue("td-1"));
}

TEST_F(HelpDevice, DesOnlyOnAndroidAndTheIosDictionaryPassesAsGiven) {
    // Both answers are ready before any platform is chosen. Each nil further down therefore shows
    // a platform that does not ask, not a host with nothing to say.
    script().androidAnswers[{"org/mosakit/cpp/DesUtil", "encryptDES"}] = "cipher";
    script().iosAnswers["encryptUseDES"] = "ios-cipher";
    onPlatform("android");
    EXPECT_EQ(help().EncryptByDES("a=1&b=2", "k8chars!"), BridgeValue("cipher"));
    EXPECT_EQ(onlyCall().args, (BridgeArgs{"a=1&b=2", "k8chars!"}));
    EXPECT_TRUE(help().encryptUseDES({{"kAuthKey", "k"}}).isNil());

    for (const char* platform : {"IOS", "windows"}) {
        onPlatform(platform);
        fake_.clear();
        EXPECT_TRUE(help().EncryptByDES("a=1", "k").isNil()) << platform;
        EXPECT_TRUE(fake_.calls().empty()) << platform;
    }

    onPlatform("IOS");
    // The extra numeric entry shows that the dictionary is neither filtered nor converted. The
    // second argument of the call leaves no trace in what the host receives.
    BridgeDict dict = {{"kAuthKey", "k8chars!"}, {"kPlainText", "a=1"}, {"extra", 3}};
    EXPECT_EQ(help().encryptUseDES(dict, "ignored"), BridgeValue("ios-cipher"));
    EXPECT_EQ(onlyCall().dict, dict);
}

TEST_F(HelpDevice, AesOnEachPlatform) {
    onPlatform("android");
    script().androidAnswers[{"org/mosakit/cpp/AesUtil", "decryptAES"}] = "plain";
    EXPECT_EQ(help().DecryptByAES("c1", "k16"), BridgeValue("plain"));
    EXPECT_EQ(onlyCall().args, (BridgeArgs{"c1", "k16"}));

    onPlatform("IOS");
    fake_.clear();
    help().EncryptByAES("p1", "k16");
    help().DecryptByAES("c1", "k16");
    auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].dict, (BridgeDict{{"kPlainText", "p1"}, {"kAuthKey", "k16"}}));
    // The cipher text travels under kPlainText too.
    EXPECT_EQ(calls[1].dict, (BridgeDict{{"kPlainText", "c1"}, {"kAuthKey", "k16"}}));

    onPlatform("windows");
    fake_.clear();
    script().aesEncrypt = [](const std::string& t, const std::string& k) { return t + "@" + k; };
    EXPECT_EQ(help().EncryptByAES("p1", "k16"), BridgeValue("p1@k16"));
    ASSERT_EQ(fake_.calls().size(), 1u);
    EXPECT_EQ(fake_.calls()[0].name, "EncryptionAES");
    EXPECT_EQ(fake_.calls()[0].args, (BridgeArgs{"p1", "k16"}));
}

// Arguments become the host method's types before the call.
TEST(BridgeRunnerTypes, ArgumentsConvertToTheDescriptorTypes) {
    struct Row {
        std::string descriptor;
        BridgeArgs in, out;
    };
    // Conversion follows the descriptor position by position. In the second row 12 becomes "12",
    // while "x" and nil both become 0; in the third 2.9 is cut to 2. A missing text argument is
    // filled with "", and arguments beyond the descriptor are dropped.
    const std::vector<Row> rows = {
        {"(Ljava/lang/String;II)V", {"o", "6", 60000.0}, {"o", 6, 60000}},
        {"(Ljava/lang/String;II)V", {12, "x", BridgeValue()}, {"12", 0, 0}},
        {"(IILjava/lang/String;)V", {2.9, "-3", 7}, {2, -3, "7"}},
        {"(Z)V", {true}, {true}},
        {"(Z)V", {0}, {false}},
        {"(I)V", {"1e3"}, {0}},  // no exponents in numbers read from text
        {"(I)V", {1e300}, {0}},  // out of range
        {"(Ljava/lang/String;)Z", {}, {""}},
        {"()V", {"dropped"}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.descriptor);
        EXPECT_EQ(bridge::BridgeRunner::toDescriptorTypes(r.descriptor, r.in), r.out);
    }
}

}  // namespace
