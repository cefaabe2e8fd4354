// FakeHost as the tests of every subsystem use it: what the client asked for
// comes back in order with its arguments, and what the test scripted comes
// back as the host's answers.
#include <gtest/gtest.h>

#include "engine/render/QrCode.h"
#include "host/FakeHost.h"
#include "tests/support/CaseNames.h"

namespace {

using host::BridgeArgs;
using host::BridgeCall;
using host::BridgeDict;
using host::BridgePlatform;
using host::BridgeValue;
using host::FakeHost;
using host::MobileBase;
using host::NativeHost;
using host::OptionalOp;

MobileBase record(int kind, int sub, std::string bytes) {
    // size() is read before the move because a braced list is evaluated left to right; in a plain
    // call the order would be open and the length could come out as 0. For the four bytes 08 01 00
    // 02 the length is 4.
    MobileBase r{9, 2, kind, sub, static_cast<int>(bytes.size()), std::move(bytes)};
    return r;
}

TEST(FakeHostRecords, CallsInOrderWithArguments) {
    FakeHost fake;
    // Calls go through the interface, as client code makes them; the recordings are read from the
    // FakeHost itself.
    NativeHost& h = fake;
    h.postLoginReq("alice", "secret", 1);
    // The explicit 4 keeps the zero byte and what follows; without it the string would end after
    // 08 01.
    h.send_msg(record(13, 10, std::string("\x08\x01\x00\x02", 4)));
    h.postToken("tok", 6);
    h.send_msg(record(14, 6, "game"));
    h.popLogonUI(false);
    h.saveInfosForBeatZombies(7, 8, 41, 1000, 1);

    const auto& calls = fake.calls();
    // Asserted, not expected, because the indexes below would otherwise run past the end.
    ASSERT_EQ(calls.size(), 6u);
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"postLoginReq", "send_msg", "postToken", "send_msg",
                                               "popLogonUI", "saveInfosForBeatZombies"}));
    EXPECT_EQ(calls[0].args, (BridgeArgs{"alice", "secret", 1}));
    EXPECT_EQ(calls[2].args, (BridgeArgs{"tok", 6}));
    EXPECT_EQ(calls[4].args, (BridgeArgs{false}));
    EXPECT_EQ(calls[5].args, (BridgeArgs{7, 8, 41, 1000, 1}));

    // Sends keep their bytes exactly, embedded zero included.
    auto sends = fake.sends();
    // Sends appear twice: as records here and, by name, among the calls above.
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0], record(13, 10, std::string("\x08\x01\x00\x02", 4)));
    EXPECT_EQ(sends[0].buff.size(), 4u);
    EXPECT_EQ(fake.lastSend(), record(14, 6, "game"));
    EXPECT_EQ(fake.callsNamed("postToken").size(), 1u);
    EXPECT_TRUE(fake.callsNamed("postIpAndPort").empty());

    // clear also empties what lastSend looks at, which then answers with nothing instead of an
    // empty record.
    fake.clear();
    EXPECT_TRUE(fake.calls().empty());
    EXPECT_FALSE(fake.lastSend().has_value());
}

TEST(FakeHostRecords, BridgeCallsKeepTargetMethodDescriptorAndDictionary) {
    FakeHost fake;
    NativeHost& h = fake;
    h.callAndroidStatic("org/mosakit/cpp/GameHelper", "start_alipay", "(Ljava/lang/String;II)V",
                        {"order-1", 6, 60000});
    h.callIosKelHelp("encryptUseAES", BridgeDict{{"kPlainText", "p"}, {"kAuthKey", "k"}});
    h.callIosKelHelp("isAppStoreInCheck", std::nullopt);
    h.callIosKelHelp("getDeviceId", BridgeDict{});
    h.callWindows("AesTool", "create", {});

    auto bridge = fake.bridgeCalls();
    // Three platforms share this one list, in the order of the calls.
    ASSERT_EQ(bridge.size(), 5u);
    // Arguments and dictionary are separate fields: an Android call fills the arguments and leaves
    // the dictionary unset.
    EXPECT_EQ(bridge[0], (BridgeCall{BridgePlatform::android,
                                     "org/mosakit/cpp/GameHelper",
                                     "start_alipay",
                                     "(Ljava/lang/String;II)V",
                                     {"order-1", 6, 60000},
                                     std::nullopt}));
    // callIosKelHelp takes no class, so the fake fills in the target itself.
    EXPECT_EQ(bridge[1].target, "KelHelp");
    // The keys are in the other order than in the call; the comparison does not depend on it.
    EXPECT_EQ(bridge[1].dict, (BridgeDict{{"kAuthKey", "k"}, {"kPlainText", "p"}}));
    // No dictionary and an empty one are different calls.
    EXPECT_FALSE(bridge[2].dict.has_value());
    ASSERT_TRUE(bridge[3].dict.has_value());
    EXPECT_TRUE(bridge[3].dict->empty());
    EXPECT_EQ(bridge[4].platform, BridgePlatform::windows);
    EXPECT_EQ(bridge[4].target, "AesTool");
    EXPECT_EQ(fake.callsNamed("callIosKelHelp").size(), 3u);
}

TEST(FakeHostAnswers, ScriptedValuesComeBack) {
    FakeHost fake;
    // This must be a reference: a copy would take the settings and leave the fake unscripted.
    auto& s = fake.script();
    s.channelDefs["shenHe"] = "1";
    s.channelDefs["empty"] = "";
    s.settings["store_seal_key"] = "k32";
    s.userId = 123456;
    // A zero byte and ff, which is not valid UTF-8, so the answer must be handed back as raw
    // bytes.
    s.loginReply = std::string("\x0a\x00\xff", 3);
    s.publishMode = 0;
    s.millisecond = 987;
    s.macAddress = "00-11-22";
    // These two show their input in the answer, so the checks prove that text and key get through:
    // c and key come back as c/key.
    s.desStr = [](const std::string& t) { return "DES[" + t + "]"; };
    s.aesDecrypt = [](const std::string& t, const std::string& k) { return t + "/" + k; };
    s.qrCode = engine::render::QrCode::encode("https://example.test/s");
    NativeHost& h = fake;

    EXPECT_EQ(h.getChannelDef("shenHe"), "1");
    // An empty definition is a value; a missing one is nothing.
    EXPECT_EQ(h.getChannelDef("empty"), "");
    EXPECT_EQ(h.getChannelDef("apiUrl"), std::nullopt);
    EXPECT_EQ(h.setting("store_seal_key"), "k32");
    EXPECT_EQ(h.setting("other"), std::nullopt);
    EXPECT_EQ(h.getUserID(), 123456);
    EXPECT_EQ(h.getUserInfo(), std::string("\x0a\x00\xff", 3));
    EXPECT_EQ(h.ChangeUsePublishMode(), 0);
    EXPECT_EQ(h.getMillisecond(), 987);
    EXPECT_EQ(h.getWin32MacAddress(), "00-11-22");
    EXPECT_EQ(h.getDesStr("a=1"), "DES[a=1]");
    EXPECT_EQ(h.DecryptionAES("c", "key"), "c/key");
    // Without the scripted code this answer would be empty, as the next test shows; the address
    // asked for is recorded with the call.
    EXPECT_FALSE(h.getQRCode("https://example.test/s").empty());
    EXPECT_EQ(fake.callsNamed("getQRCode")[0].args, (BridgeArgs{"https://example.test/s"}));
}

// Having nothing looks different from call to call: no value for the DES strings, an empty string
// for EncryptionAES and getReceiveMsg, an empty code, a nil bridge value. TGBK is the exception
// and hands its argument back.
TEST(FakeHostAnswers, UnscriptedAnswersAreTheHostHavingNothing) {
    FakeHost fake;
    NativeHost& h = fake;
    EXPECT_EQ(h.getDesStr("x"), std::nullopt);
    EXPECT_EQ(h.getDesWebStr("x"), std::nullopt);
    EXPECT_EQ(h.EncryptionAES("x", "k"), "");
    EXPECT_EQ(h.getReceiveMsg(), "");
    EXPECT_TRUE(h.getQRCode("u").empty());
    EXPECT_EQ(h.TGBK("C:/数据/a.txt"), "C:/数据/a.txt");
    EXPECT_TRUE(h.callAndroidStatic("c", "m", "()V", {}).isNil());
}

TEST(FakeHostAnswers, BridgeAnswersByClassAndMethod) {
    FakeHost fake;
    auto& s = fake.script();
    // The key is class plus method; descriptor and arguments of the call play no part in the
    // scripting.
    s.androidAnswers[{"org/mosakit/cpp/GameHelper", "getVersionName"}] = "5.1.2";
    s.androidAnswers[{"org/mosakit/cpp/AppActivity", "isPad"}] = true;
    // iOS answers are found by method alone, since the call names no class.
    s.iosAnswers["getModelID"] = "ABCD-EF";
    s.windowsAnswers[{"AesTool", "EncryptionAES"}] = "cipher";
    NativeHost& h = fake;

    EXPECT_EQ(h.callAndroidStatic("org/mosakit/cpp/GameHelper", "getVersionName",
                                  "()Ljava/lang/String;", {}),
              BridgeValue("5.1.2"));
    EXPECT_EQ(h.callAndroidStatic("org/mosakit/cpp/AppActivity", "isPad", "()Z", {}),
              BridgeValue(true));
    // Same method name on another class has no answer.
    EXPECT_TRUE(h.callAndroidStatic("org/mosakit/cpp/AppActivity", "getVersionName",
                                    "()Ljava/lang/String;", {})
                    .isNil());
    EXPECT_EQ(h.callIosKelHelp("getModelID", std::nullopt), BridgeValue("ABCD-EF"));
    EXPECT_EQ(h.callWindows("AesTool", "EncryptionAES", {"t", "k"}), BridgeValue("cipher"));
}

struct OptionalCase {
    OptionalOp op;
    // Whether the operation answered; nullptr for one that answers nothing.
    bool (*answered)(FakeHost&);
};

void PrintTo(const OptionalCase& c, std::ostream* os) {
    // An operation not listed here is printed as op and its number, so a failure can still be told
    // apart.
    if (c.op == OptionalOp::setPublishMode)
        *os << "setPublishMode";
    else if (c.op == OptionalOp::getITEventServerInfo)
        *os << "getITEventServerInfo";
    else if (c.op == OptionalOp::getITEventStartTime)
        *os << "getITEventStartTime";
    else if (c.op == OptionalOp::getITEventEndTime)
        *os << "getITEventEndTime";
    else
        *os << "op" << static_cast<int>(c.op);
}

class FakeHostOptional : public ::testing::TestWithParam<OptionalCase> {};

TEST_P(FakeHostOptional, ReportsPresenceAndAnswersOnlyWhenOffered) {
    const auto& c = GetParam();
    FakeHost fake;
    auto& s = fake.script();
    // The answers are scripted before anything is offered, so a missing one below can be due to
    // the offer alone.
    s.itEventServerInfo = "10.0.0.1|8300";
    s.itEventStartTime = 1000;
    s.itEventEndTime = 1250;

    EXPECT_FALSE(fake.offers(c.op));
    // setPublishMode has no answer to look at, so its pointer is null and offers alone is checked.
    if (c.answered) {
        EXPECT_FALSE(c.answered(fake));
    }
    s.offered.insert(c.op);
    EXPECT_TRUE(fake.offers(c.op));
    if (c.answered) {
        EXPECT_TRUE(c.answered(fake));
    }
    // Offering one operation offers no other.
    for (OptionalOp other : {OptionalOp::setPublishMode, OptionalOp::getITEventServerInfo,
                             OptionalOp::getITEventStartTime, OptionalOp::getITEventEndTime}) {
        // The operations are listed by hand; a new one has to be added here, in PrintTo and in the
        // suite below to be covered.
        if (other != c.op) {
            EXPECT_FALSE(fake.offers(other));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllOptionalOps, FakeHostOptional,
    ::testing::Values(OptionalCase{OptionalOp::setPublishMode, nullptr},
                      OptionalCase{
                          OptionalOp::getITEventServerInfo,
                          [](FakeHost& f) { return f.getITEventServerInfo().has_value(); }},
                      OptionalCase{OptionalOp::getITEventStartTime,
                                   [](FakeHost& f) { return f.getITEventStartTime().has_value(); }},
                      OptionalCase{OptionalOp::getITEventEndTime,
                                   [](FakeHost& f) { return f.getITEventEndTime().has_value(); }}),
    testkit::IndexedName());

TEST(FakeHostNotices, ComeBackFirstInFirstOutThenEmpty) {
    FakeHost fake;
    fake.queueNotice(R"({"type":"EnterBackground"})");
    fake.queueNotice(R"({"type":"changeScore","subtype":"pay"})");
    EXPECT_EQ(fake.pendingNotices(), 2u);
    EXPECT_EQ(fake.getReceiveMsg(), R"({"type":"EnterBackground"})");
    // Queued after one read and with one still waiting: it must come out behind the changeScore
    // notice.
    fake.queueNotice(R"({"type":"EnterForeground"})");
    EXPECT_EQ(fake.getReceiveMsg(), R"({"type":"changeScore","subtype":"pay"})");
    EXPECT_EQ(fake.getReceiveMsg(), R"({"type":"EnterForeground"})");
    EXPECT_EQ(fake.getReceiveMsg(), "");
    // The read that found nothing is recorded as well: 3 notices + 1 empty answer = 4.
    EXPECT_EQ(fake.callsNamed("getReceiveMsg").size(), 4u);
    // Forgetting the calls keeps queued notices.
    fake.queueNotice("{}");
    fake.clear();
    EXPECT_EQ(fake.getReceiveMsg(), "{}");
}

}  // namespace
