// The globals the host calls by name, through the host entry: what each
// asks of the hub, the bridge and the user centre, the connection-quality
// record, and the partner-edition fields.
#include <gtest/gtest.h>

#include "core/UserInfo.h"
#include "tests/core/notices_fixture.h"

namespace noticetest {
namespace {

struct CallbackCase {
    const char* name;
    const char* global;
    host::BridgeArgs args;
    Calls expected;
};

void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }

class NamedCallback : public NoticeFixture, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(NamedCallback, MakesItsCalls) {
    hostCalls(GetParam().global, GetParam().args);
    EXPECT_EQ(calls, GetParam().expected);
    EXPECT_TRUE(errorMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Host, NamedCallback,
    ::testing::Values(
        CallbackCase{"QueryFund",
                     "kelGlobalFunction_QueryFundReq",
                     {},
                     {"hideLoadingView()", "onSend_QueryFundReq()", "onSend_QueryBondCountReq(1)"}},
        CallbackCase{"WxShare", "kelGlobalFunction_WxShareSuccess", {}, {"onWxShareSuccess()"}},
        CallbackCase{"JavaData", "kelGlobalFunction_JavaDataToKel", {"anything"}, {}},
        CallbackCase{"H5Level",
                     "kelGlobalFunction_JavaH5GameLevelToKel",
                     {"7&21"},
                     {"onSendUserH5LevelReq(7,21)"}},
        CallbackCase{"H5LevelWithoutServer",
                     "kelGlobalFunction_JavaH5GameLevelToKel",
                     {"7"},
                     {"onSendUserH5LevelReq(7,none)"}},
        CallbackCase{"H5LevelThatIsNoNumber",
                     "kelGlobalFunction_JavaH5GameLevelToKel",
                     {"top&21&9"},
                     {"onSendUserH5LevelReq(none,21)"}},
        CallbackCase{"H5LevelWithoutText",
                     "kelGlobalFunction_JavaH5GameLevelToKel",
                     {},
                     {"onSendUserH5LevelReq(none,none)"}},
        CallbackCase{
            "RefreshH5", "kelGlobalFunction_JavaRefreshH5GameToKel", {}, {"refreshH5Game()"}},
        CallbackCase{"ChannelSdkLogout",
                     "kelGlobalFunction_exitU8Logon",
                     {},
                     {"logoutSdk()", "BackToLogonView()"}},
        CallbackCase{"WxFace", "UpdateWxFace", {}, {"UpdateFaceFromWx()"}},
        CallbackCase{"WindowFocus",
                     "win32OnFocusUpdateFund",
                     {},
                     {"onSend_QueryFundReq()", "onSend_QueryBondCountReq(1)", "redBagFirstGetReq()",
                      "onSend_GetReliveCardListReq()", "onSend_GoldSuccorReq(0)"}},
        CallbackCase{"LogonConnected",
                     "onSocketStateToKel",
                     {"KelLogonView_OnConnected"},
                     {"setITEvent(0,0,none)", "getITEventServerInfo()"}},
        CallbackCase{"LogonConnectTimeout",
                     "onSocketStateToKel",
                     {"KelLogonView_OnConnectTimeout"},
                     {"setITEvent(0,1,大厅连接超时)", "getITEventServerInfo()"}},
        CallbackCase{"LogonWaitingTimeout",
                     "onSocketStateToKel",
                     {"KelLogonView_WaitingTimeout"},
                     {"setITEvent(0,1,大厅连接超时)", "getITEventServerInfo()"}},
        CallbackCase{
            "LogonServerTimeOut",
            "onSocketStateToKel",
            {"KelLogonView_ServerTimeOut"},
            {"setITEvent(0,1,能连接服务器但是服务器没响应超时)", "getITEventServerInfo()"}},
        CallbackCase{"GameConnected",
                     "onSocketStateToKel",
                     {"KelGameView_OnConnected"},
                     {"setITEvent(3,0,none)"}},
        CallbackCase{"GameConnectTimeout",
                     "onSocketStateToKel",
                     {"KelGameView_OnConnectTimeout"},
                     {"setITEvent(3,1,none)"}},
        CallbackCase{"GameDisconnected",
                     "onSocketStateToKel",
                     {"KelGameView_OnDisconnected"},
                     {"setITEvent(3,1,none)"}},
        CallbackCase{"GameWaitingTimeout",
                     "onSocketStateToKel",
                     {"KelGameView_WaitingTimeout"},
                     {"setITEvent(3,1,none)"}},
        CallbackCase{"OtherSocketState", "onSocketStateToKel", {"KelLogonView_Other"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class PartnerEdition : public NoticeFixture {};

TEST_F(PartnerEdition, AWeChatAccountIsKeptAndStartsTheTransfer) {
    core::UserInfo& user = core::UserInfo::getInstance();
    hostCalls("onwxaccount", {""});
    hostCalls("onwxaccount");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(user.sarvo_wxaccount);

    hostCalls("onwxaccount", {"wx-first"});
    EXPECT_EQ(user.sarvo_wxaccount, "wx-first");
    EXPECT_EQ(calls, (Calls{"wealthTransferSVToDDZ()"}));
}

TEST_F(PartnerEdition, TheHeadImageIsKeptAndEmptyWhenNoneCame) {
    core::UserInfo& user = core::UserInfo::getInstance();
    hostCalls("onsvwxface", {"http://x/head.png"});
    EXPECT_EQ(user.sarvo_headurl, "http://x/head.png");
    hostCalls("onsvwxface");
    EXPECT_EQ(user.sarvo_headurl, "");
}

}  // namespace
}  // namespace noticetest
