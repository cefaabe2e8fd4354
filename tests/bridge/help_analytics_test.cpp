// Analytics records: the switch, the click-event text, argument orders and
// the login kind.
#include <nlohmann/json.hpp>

#include "core/GlobalFunEvents.h"
#include "core/Random.h"
#include "core/eventConfig.h"
#include "tests/bridge/HelpFixture.h"
#include "tests/support/Checked.h"

namespace {

using bridgetest::HelpFixture;
using host::BridgeArgs;
using host::BridgeDict;
using host::BridgeValue;

// Hands out fixed fractions, one after the other.
class ScriptedRandom : public core::Random {
  public:
    // The fractions are moved in and handed out from the front, so their order must match the
    // order in which the tested code draws.
    explicit ScriptedRandom(std::vector<double> units) : units_(std::move(units)) {}
    // The checked at() throws once the list is used up, so a draw the test did not plan for fails
    // it instead of passing with a repeated number.
    double unit() override { return units_.at(next_++); }

  private:
    std::vector<double> units_;
    size_t next_ = 0;
};

// Shared sweep for the two switch tests: both make exactly the same calls, so only the value of
// the switch can explain a difference in what reaches the host.
class HelpAnalytics : public HelpFixture {
  protected:
    // Runs every analytics operation once.
    void reportEverything() {
        core::EventRecord record{"H10001-1", "登录"};
        help().version();
        help().setUserId(42);
        help().setGameID(519);
        help().pageAppearWithName("大厅");
        help().pageDisappearWithName("大厅");
        help().playStareWithName("p", "", 9, "{}");
        help().playEndWithName("p", "", 9, "{}");
        help().eventWithId("id", "{}");
        help().eventBeginWithId("id");
        help().eventEndWithId("id", "p", "{}");
        help().reportLogonInWithType(1, 1);
        help().reportItMessageWithEventID("0", "0", "ip", "t", "1", "", "{}");
        help().reportErrorEventWithId("OlvaneHall2019", "{}");
        help().reportEventPagerWithEventId("id", 1, 519, "{}");
        help().reportEventEventType(1, "id", "{}");
        help().eventWithId_Ex(&record);
        // These two fields are set before the server-info and report calls below. The switched-off
        // test reads ITEvent_state back afterwards and expects the "0" written here.
        help().ITEvent_eventID = "0";
        help().ITEvent_state = "0";
        help().getITEventServerInfo();
        help().getPingWithHostName("1.2.3.4");
        help().ocITEventPingCallBack("12");
        help().itEventReportEx();
    }
};

TEST_F(HelpAnalytics, SwitchedOffAsAWholeNoHostCallAtAll) {
    globals().USE_OLVANALYTICS_DATA = "0";
    // The optional operations are offered and a server text is scripted, so the silence checked
    // below comes from the switch and not from a host that lacks them.
    script().offered = {host::OptionalOp::getITEventServerInfo,
                        host::OptionalOp::getITEventStartTime, host::OptionalOp::getITEventEndTime};
    script().itEventServerInfo = "1.2.3.4|80";
    for (const char* platform : {"android", "IOS"}) {
        SCOPED_TRACE(platform);
        onPlatform(platform);
        reportEverything();
        // This looks at every host call, not just bridge calls. Nothing is cleared between the
        // rounds, so a call leaked on Android fails the IOS round too.
        EXPECT_TRUE(fake_.calls().empty());
    }
    // The fields the callers write stay as written.
    EXPECT_EQ(help().ITEvent_state, "0");
}

TEST_F(HelpAnalytics, SwitchedOnReportsOnBothPhonePlatforms) {
    globals().USE_OLVANALYTICS_DATA = "1";
    for (const char* platform : {"android", "IOS"}) {
        onPlatform(platform);
        fake_.clear();
        reportEverything();
        // A lower bound rather than an exact count, because the platforms differ: setUserId, for
        // one, has an iOS call but no Android call in the call table.
        EXPECT_GE(bridgeCalls().size(), 15u) << platform;
    }
}

TEST_F(HelpAnalytics, ClickRecordOnTheLogonPage) {
    onPlatform("android");
    core::setEventPage("LogonLayer");  // reports its page through the bridge
    ASSERT_EQ(core::eventConfig::get().g_pageid, "H10001");
    // The name is read from the configuration rather than written out, so the test holds when the
    // page is renamed.
    const std::string pageName = core::eventConfig::get().g_pagename;
    ASSERT_EQ(onlyCall().method, "pagerStart_hall");
    EXPECT_EQ(onlyCall().args, (BridgeArgs{pageName, ""}));

    // Drops the page report, because onlyCall() fails when more than one call is recorded.
    fake_.clear();
    core::EventRecord record{"H10001-3", "点击\"登录\""};
    help().eventWithId_Ex(&record);
    auto call = onlyCall();
    EXPECT_EQ(call.method, "eventReport_hall");
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(call.args[0], BridgeValue(pageName));
    EXPECT_EQ(call.args[1], BridgeValue("H10001-3"));
    const std::string json = call.args[2].toText();
    // The exact text pins key order, spacing and escaping; the parse below then shows that the
    // escaped quotes form valid JSON.
    EXPECT_EQ(json,
              "{\"eventname\" : \"点击\\\"登录\\\"\",\"pageid\" : \"H10001\",\"pagename\" : \"" +
                  pageName + "\"}");
    auto parsed = nlohmann::json::parse(json);
    EXPECT_EQ(parsed["eventname"], "点击\"登录\"");
}

TEST_F(HelpAnalytics, RecordWithoutKeyKeepsItsRandomKey) {
    // Two fractions are enough: 0.25 for the mutable record, 0.75 for the shared one.
    app_->add<core::Random>(std::make_unique<ScriptedRandom>(std::vector<double>{0.25, 0.75}));
    onPlatform("IOS");
    core::EventRecord record{"", ""};
    help().eventWithId_Ex(&record);
    // The second report must reuse the key that the first wrote into the record. A fresh draw
    // would give 0.75 here.
    help().eventWithId_Ex(&record);
    EXPECT_EQ(record.key, "0.25");
    EXPECT_EQ(record.value, " ");
    auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].dict->at("keventWithId"), BridgeValue("0.25"));
    EXPECT_EQ(calls[1].dict->at("keventWithId"), BridgeValue("0.25"));
    auto body = nlohmann::json::parse(calls[0].dict->at("kjsonstr").toText());
    EXPECT_EQ(body["eventname"], " ");

    // A shared record is not changed; its report draws a key of its own.
    const core::EventRecord shared{"", "x"};
    help().eventWithId_Ex(&shared);
    EXPECT_EQ(shared.key, "");
    EXPECT_EQ(testkit::last(bridgeCalls()).dict->at("keventWithId"), BridgeValue("0.75"));
    // The cast gives the null pointer the mutable record type. A null record reports nothing, so
    // the count stays at three: two for the mutable record and one for the shared one.
    help().eventWithId_Ex(static_cast<core::EventRecord*>(nullptr));
    EXPECT_EQ(bridgeCalls().size(), 3u);
}

TEST_F(HelpAnalytics, PlayAndEventArgumentOrders) {
    onPlatform("android");
    // The number 3001 is the third argument here but travels second on Android, as text, and the
    // empty room moves to third place.
    help().playStareWithName("斗地主", "", 3001, "{\"类型\" : \"进入游戏\"}");
    help().eventEndWithId("E1", "page", "{}");
    auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 2u);
    // Android: page, session, room, json.
    EXPECT_EQ(calls[0].args, (BridgeArgs{"斗地主", "3001", "", "{\"类型\" : \"进入游戏\"}"}));
    EXPECT_EQ(calls[1].args, (BridgeArgs{"page", "E1", "{}"}));

    onPlatform("IOS");
    fake_.clear();
    help().playEndWithName("斗地主", "", 3001, "{}");
    help().setUserId(42);
    calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].dict, (BridgeDict{{"kplayEndWithName", "斗地主"},
                                         {"kroomId", ""},
                                         {"kgameSession", "3001"},
                                         {"kjsonstr", "{}"}}));
    EXPECT_EQ(calls[1].dict, (BridgeDict{{"kUserId", "42"}}));  // always texts
}

TEST_F(HelpAnalytics, LoginKindComesFromTheChannelDefinition) {
    // Only 0, 4, 6 and 7 name a login kind. Another number, a text that is no number and a missing
    // definition all give the empty kind.
    const std::vector<std::pair<std::optional<std::string>, std::string>> rows = {
        {"0", "brimo"}, {"4", "wechat"}, {"6", "sina"},      {"7", "alipay"},
        {"5", ""},      {"x", ""},       {std::nullopt, ""},
    };
    for (const auto& [def, kind] : rows) {
        SCOPED_TRACE(def.value_or("absent"));
        // The script keeps its definitions between rows, so the absent case has to erase the "x"
        // left by the row before it.
        if (def)
            script().channelDefs["nLoginType"] = *def;
        else
            script().channelDefs.erase("nLoginType");
        onPlatform("android");
        fake_.clear();
        // The two arguments differ so that swapping type and origin would show.
        help().reportLogonInWithType(1, 2);
        EXPECT_EQ(onlyCall().args, (BridgeArgs{kind, "2", "1"}));  // kind, from, type
        onPlatform("IOS");
        fake_.clear();
        help().reportLogonInWithType(1, 2);
        EXPECT_EQ(onlyCall().dict,
                  (BridgeDict{
                      {"kreportLogonInWithType", kind}, {"klogonType", "1"}, {"kloginFrom", "2"}}));
    }
}

}  // namespace
