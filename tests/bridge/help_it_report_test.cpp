// The connection-quality report: server address from the host, the ping
// round trip, durations by report kind and the report's JSON text.
#include <nlohmann/json.hpp>

#include "client.pb.h"
#include "core/eventConfig.h"
#include "core/olvOtherConfig.h"
#include "tests/bridge/HelpFixture.h"

namespace {

using bridgetest::HelpFixture;
using host::BridgeArgs;
using host::BridgeDict;
using host::BridgeValue;
using host::OptionalOp;

// Pins the clock and scripts what the host says about server and version, so that tests can follow
// a report from the address lookup through the ping to the bridge call. Reports are then picked
// out of the recorded calls by method name.
class HelpItReport : public HelpFixture {
  protected:
    void SetUp() override {
        // The base fixture is set up before its clock is used. The single-digit month, day, hour,
        // minute and second make the zero padding visible in "2019-05-01 09:05:07".
        HelpFixture::SetUp();
        clock_->setLocalNow(core::LocalTime{2019, 5, 1, 9, 5, 7});
    }
    // Offering the operation and giving it a value are separate steps, so a host can also be
    // scripted to offer it and return nothing.
    void offerServerInfo(std::optional<std::string> info) {
        script().offered.insert(OptionalOp::getITEventServerInfo);
        script().itEventServerInfo = std::move(info);
    }
    // Sets the version for both platforms, so callers need not care which one is active.
    void setVersion(const char* version) {
        script().iosAnswers["getVersionName"] = version;
        script().androidAnswers[{"org/mosakit/cpp/GameHelper", "getVersionName"}] = version;
    }
    // Keeps calls to either report method and leaves out the rest, such as the ping request, which
    // would upset the counts.
    std::vector<host::BridgeCall> reports() const {
        std::vector<host::BridgeCall> out;
        for (const auto& c : fake_.bridgeCalls())
            if (c.method == "eventByItReport_hall" || c.method == "reportItMessageWithEventID")
                out.push_back(c);
        return out;
    }
};

// Older hosts send fixed-width text: 15 characters of address, then the port. iOS from 5.1.2 and
// Android from 5.2.2 send the two parts joined by "|". The rows sit on both sides of each limit.
TEST_F(HelpItReport, ServerInfoSplitsByHostVersion) {
    const std::string padded =
        "192.168.100.200"
        "08080";  // 15 + 5 characters
    struct Row {
        const char* platform;
        const char* version;
        std::string info;
        std::string ip, port;
    };
    // Two kinds of missing port differ. Newer text without "|" leaves the old port alone, while
    // short fixed-width text sets it to empty. An empty version is read the newer way, and Windows
    // stores the whole text as the address without splitting it.
    const std::vector<Row> rows = {
        {"IOS", "5.1.1", padded, "192.168.100.200", "08080"},
        {"IOS", "5.1.2", "10.0.0.1|9000", "10.0.0.1", "9000"},
        {"IOS", "5.1.2", "10.0.0.1", "10.0.0.1", "old-port"},  // no "|": the whole text
        {"android", "5.2.1", padded, "192.168.100.200", "08080"},
        {"android", "5.2.2", "10.0.0.1|9000", "10.0.0.1", "9000"},
        {"android", "5.2.1", "1.2.3.4", "1.2.3.4", ""},    // short text, empty port
        {"IOS", "", "10.0.0.1|9000", "10.0.0.1", "9000"},  // unreadable version
        {"windows", "", "10.0.0.1|9000", "10.0.0.1|9000", "old-port"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.platform) + " " + r.version + " " + r.info);
        onPlatform(r.platform);
        setVersion(r.version);
        offerServerInfo(r.info);
        // Set again for each row, so that a port left untouched can be told from one that was
        // cleared.
        help().ITEvent_ServerPort = "old-port";
        help().getITEventServerInfo();
        EXPECT_EQ(help().ITEvent_ServerIp, r.ip);
        EXPECT_EQ(help().ITEvent_ServerPort, r.port);
    }
}

// On iOS the ping result arrives later through a named callback. Asking for the server information
// only sends the ping request; the report goes out when the callback runs.
TEST_F(HelpItReport, IosAsksForAPingThatReportsWhenItComesBack) {
    onPlatform("IOS");
    setVersion("5.1.2");
    offerServerInfo("10.0.0.1|9000");
    help().ITEvent_eventID = "0";
    help().ITEvent_state = "1";
    help().ITEvent_describe = "大厅连接超时";
    help().getITEventServerInfo();
    auto calls = bridgeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().method, "getPingWithHostName");
    EXPECT_EQ(calls.back().dict,
              (BridgeDict{{"khostName", "10.0.0.1"}, {"kcallBack", "ocITEventPingCallBack"}}));
    EXPECT_TRUE(reports().empty());

    // The test plays the host's part here. The ping text goes into the report's delay field as it
    // stands, unit included.
    help().ocITEventPingCallBack("35ms");
    ASSERT_EQ(reports().size(), 1u);
    // Copied out because reports() returns a temporary list, which is gone after this line.
    const BridgeDict d = *reports()[0].dict;
    EXPECT_EQ(d.at("kreportItMessageWithEventID"), BridgeValue("0"));
    EXPECT_EQ(d.at("kstate"), BridgeValue("1"));
    EXPECT_EQ(d.at("kseverIp"), BridgeValue("10.0.0.1"));
    EXPECT_EQ(d.at("kdoTime"), BridgeValue("2019-05-01 09:05:07"));
    EXPECT_EQ(d.at("kdelayTime"), BridgeValue("35ms"));
    auto json = nlohmann::json::parse(d.at("kjsonstr").toText());
    EXPECT_EQ(json["describe"], "大厅连接超时");
    EXPECT_EQ(json["port"], "9000");
}

// The delay is the end time less the start time: 1556672700450 - 1556672700000 = 450, sent as
// text.
TEST_F(HelpItReport, AndroidConnectionReportUsesTheSocketTimes) {
    onPlatform("android");
    setVersion("5.2.2");
    offerServerInfo("10.0.0.1|9000");
    script().offered.insert(OptionalOp::getITEventStartTime);
    script().offered.insert(OptionalOp::getITEventEndTime);
    script().itEventStartTime = 1556672700000;
    script().itEventEndTime = 1556672700450;
    help().ITEvent_eventID = "0";
    help().ITEvent_state = "0";
    help().ITEvent_net_type = "WIFI";
    help().getITEventServerInfo();  // Android's ping answers at once

    ASSERT_EQ(reports().size(), 1u);
    const BridgeArgs a = reports()[0].args;
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0], BridgeValue("0"));
    EXPECT_EQ(a[1], BridgeValue("0"));
    EXPECT_EQ(a[2], BridgeValue("10.0.0.1"));
    EXPECT_EQ(a[3], BridgeValue("2019-05-01 09:05:07"));
    EXPECT_EQ(a[4], BridgeValue("450"));
    EXPECT_EQ(a[5], BridgeValue(""));
    EXPECT_EQ(a[6], BridgeValue(help().ITEvent_jsonStr));
    EXPECT_EQ(help().ITEvent_systime, "2019-05-01 09:05:07");
}

// The host offers neither time operation here, so the values already in the fields are used: 1600
// - 1000 = 600.
TEST_F(HelpItReport, MissingSocketTimesKeepTheLastOnes) {
    onPlatform("android");
    help().ITEvent_socket_start_time = 1000;
    help().ITEvent_socket_end_time = 1600;
    help().ITEvent_eventID = "0";
    help().ITEvent_state = "1";
    help().itEventReportEx();
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].args[4], BridgeValue("600"));
}

// In state "2" of event "0" an empty account holds the report back. It is not queued: the caller
// has to ask again once the account is set.
TEST_F(HelpItReport, LoginReportWaitsForTheAccount) {
    onPlatform("android");
    help().ITEvent_eventID = "0";
    help().ITEvent_state = "2";
    help().ITEvent_login_start_time = 1000.7;
    help().ITEvent_login_end_time = 2500.2;
    help().itEventReportEx();
    EXPECT_TRUE(reports().empty());

    help().ITEvent_Account = "alice";
    help().itEventReportEx();
    ASSERT_EQ(reports().size(), 1u);
    // 2500.2 - 1000.7 = 1499.5, cut to 1499. Rounding, or cutting each time before subtracting,
    // would give 1500.
    EXPECT_EQ(reports()[0].args[4], BridgeValue("1499"));  // the whole part
    EXPECT_EQ(help().ITEvent_use_time, "1499");
}

// Address and port are filled in beforehand so that their absence from the report shows they were
// dropped. The duration is 5321.9 - 5000 = 321.9, sent as "321".
TEST_F(HelpItReport, EntryReportNamesTheGameAndDropsTheAddress) {
    onPlatform("android");
    help().ITEvent_ServerIp = "10.0.0.1";
    help().ITEvent_ServerPort = "9000";
    help().ITEvent_eventID = "3";
    help().ITEvent_state = "2";
    help().ITEvent_gameid = 519;
    help().ITEvent_kindname = "二人斗地主";
    help().ITEvent_pageid = "H20001";
    help().ITEvent_room_start_time = 5000;
    help().ITEvent_room_end_time = 5321.9;
    help().itEventReportEx();

    const std::string room = "游戏ID:519|游戏名称:二人斗地主|pageid:H20001";
    // The room text is also left in the shared event configuration, not only in this report.
    EXPECT_EQ(core::eventConfig::get().g_roomId, room);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].args[2], BridgeValue(""));
    EXPECT_EQ(reports()[0].args[4], BridgeValue("321"));
    auto json = nlohmann::json::parse(help().ITEvent_jsonStr);
    EXPECT_EQ(json["room_id"], room);
    EXPECT_EQ(json["port"], "");
}

TEST_F(HelpItReport, SwitchedOffReportsNothing) {
    core::olvOtherConfig::get().g_it_event_enable = 0;
    onPlatform("android");
    // Server information is on offer, so the silence below can only come from the switch. Both
    // entry points must respect it.
    offerServerInfo("10.0.0.1|9000");
    help().ITEvent_eventID = "0";
    help().ITEvent_state = "0";
    help().getITEventServerInfo();
    help().itEventReportEx();
    EXPECT_TRUE(fake_.calls().empty());
}

// State "2" is not a connection state, so the ping value is kept but triggers neither a report nor
// any other host call.
TEST_F(HelpItReport, PingOutsideAConnectionStateOnlyStoresIt) {
    onPlatform("android");
    help().ITEvent_state = "2";
    help().ocITEventPingCallBack("20");
    EXPECT_EQ(help().ITEvent_PingNum, "20");
    EXPECT_TRUE(fake_.calls().empty());
}

// The exact spacing and key order are part of the expected text, so this compares strings instead
// of parsed JSON. The quotes in the nickname must come out escaped, or the text would not parse.
TEST_F(HelpItReport, JsonTextLayout) {
    bs::client::LoginRsp login;
    login.mutable_base_info()->set_nick_name("小\"明\"");
    script().loginReply = login.SerializeAsString();
    help().ITEvent_Account = "alice";
    help().ITEvent_ServerPort = "9000";
    EXPECT_EQ(help().createItMessageJson("ok", "WIFI", "中国移动", "r1"),
              "{\"describe\" : \"ok\",\"net_type\" : \"WIFI\",\"sim_provider\" : \"中国移动\","
              "\"nick_name\" : \"小\\\"明\\\"\",\"user_name\" : \"alice\",\"room_id\" : \"r1\","
              "\"port\" : \"9000\"}");
    // Without a login reply the nickname falls back to empty text, and the arguments left out do
    // the same, so the result is still valid JSON.
    script().loginReply.clear();
    auto json = nlohmann::json::parse(help().createItMessageJson());
    EXPECT_EQ(json["nick_name"], "");
    EXPECT_EQ(json["describe"], "");
}

}  // namespace
