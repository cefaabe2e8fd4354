// The host-notice dispatcher: each notice type makes its calls, in order,
// with the notice's values; the login and binding notices wait 0.6 s;
// nothing of a notice reaches the log.
#include <gtest/gtest.h>

#include <any>

#include "core/GlobalFunEvents.h"
#include "core/GlobalFunSound.h"
#include "core/UserInfo.h"
#include "core/onresult.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "tests/core/notices_fixture.h"

namespace noticetest {
namespace {

using nlohmann::json;

struct DispatchCase {
    const char* name;
    const char* platform;
    json notice;
    Calls expected;
};

void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class Dispatch : public NoticeFixture, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(Dispatch, MakesTheCallsOfItsType) {
    globals().platform = GetParam().platform;
    notice(GetParam().notice);
    EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Notices, Dispatch,
    ::testing::Values(
        DispatchCase{"ChangeUserOnAndroid",
                     "android",
                     {{"type", "changeUser"}},
                     {"exitWeChatLogin()", "onLogin_change()"}},
        DispatchCase{"DoTaskPassesTheGameIdAsItCame",
                     "android",
                     {{"type", "doTask"}, {"gameID", "519"}},
                     {"sdkJumpToGame(519)"}},
        DispatchCase{"SaveSafeboxDepositsWithoutPassword",
                     "android",
                     {{"type", "saveSafebox"}, {"gameScore", 500}},
                     {"onSend_BankOperateReq(,500,1)"}},
        DispatchCase{"TackoutSafeboxWithdrawsWithThePassword",
                     "android",
                     {{"type", "tackoutSafebox"}, {"gameScore", 200}, {"password", "pw9"}},
                     {"onSend_BankOperateReq(pw9,200,0)"}},
        DispatchCase{"SaveSafeboxOfNothingIsNotSent",
                     "android",
                     {{"type", "saveSafebox"}, {"gameScore", 0}},
                     {}},
        DispatchCase{"SaveSafeboxOfANegativeAmountIsNotSent",
                     "android",
                     {{"type", "saveSafebox"}, {"gameScore", "-500"}},
                     {}},
        DispatchCase{"TackoutSafeboxOfANegativeAmountIsNotSent",
                     "android",
                     {{"type", "tackoutSafebox"}, {"gameScore", -200}, {"password", "pw9"}},
                     {}},
        DispatchCase{"TackoutSafeboxWithoutAnAmountIsNotSent",
                     "android",
                     {{"type", "tackoutSafebox"}, {"password", "pw9"}},
                     {}},
        DispatchCase{"ChangePasswordOnWindowsChangesTheLogin",
                     "windows",
                     {{"type", "changePassword"}},
                     {"onLogin_change()"}},
        DispatchCase{"ShowPayOpensTheShop",
                     "android",
                     {{"type", "showPay"}},
                     {"setMyInfoVisible(false)", "show_fromSDKtoShop()"}},
        DispatchCase{"ChangeScoreChangeAsksForFunds",
                     "android",
                     {{"type", "changeScore"}, {"subtype", "change"}},
                     {"onSend_QueryFundReq()"}},
        DispatchCase{"ChangeScoreOtherSubtypeDoesNothing",
                     "android",
                     {{"type", "changeScore"}, {"subtype", "other"}},
                     {}},
        DispatchCase{"WxHeadUrlRefreshesTheFace",
                     "android",
                     {{"type", "wxHeadUrl"}, {"value", "http://x/face.png"}},
                     {"UpdateFaceFromWx()"}},
        DispatchCase{"EnterBackground",
                     "android",
                     {{"type", "EnterBackground"}},
                     {"appEnterBackOrForeGround(true)"}},
        DispatchCase{"EnterForeground",
                     "android",
                     {{"type", "EnterForeground"}},
                     {"appEnterBackOrForeGround(false)"}},
        DispatchCase{"H5LevelAsNumbers",
                     "android",
                     {{"type", "GetH5GameLevel"}, {"level", "12"}, {"serverID", 3}},
                     {"onSendUserH5LevelReq(12,3)"}},
        DispatchCase{"H5LevelThatIsNoNumberSendsZero",
                     "android",
                     {{"type", "GetH5GameLevel"}, {"level", "high"}},
                     {"onSendUserH5LevelReq(0,0)"}},
        DispatchCase{"RefreshH5Game", "android", {{"type", "RefreshH5Game"}}, {"refreshH5Game()"}},
        DispatchCase{"WechatPayMessageIsAToast",
                     "android",
                     {{"type", "wechat_pay_msg"}, {"strMsg", "支付成功"}},
                     {"onTipToast(支付成功)"}},
        DispatchCase{"AlipayPayMessageIsAToast",
                     "android",
                     {{"type", "alipay_pay_msg"}, {"strMsg", "支付失败"}},
                     {"onTipToast(支付失败)"}},
        DispatchCase{
            "AccessTokenOutsideTheAppStore",
            "android",
            {{"type", "get_Access_Token"}, {"Accounts", "zhang"}, {"Password", "pw9"}},
            {"getAccessToken(zhang,pw9)", "setITEventAccount(zhang)", "itEventReportEx()"}},
        DispatchCase{"FishFarmExitClosesTheWebView",
                     "android",
                     {{"type", "H5GameAction"}, {"action", "fish_farm_exit"}},
                     {"resumeBackgroundMusic()", "closeMyWebView()", "onSend_QueryFundReq()"}},
        DispatchCase{"OtherH5ActionOnlyAsksForFunds",
                     "android",
                     {{"type", "H5GameAction"}, {"action", "jump"}},
                     {"onSend_QueryFundReq()"}},
        DispatchCase{"ShowTaskViewDoesNothing", "android", {{"type", "showTaskView"}}, {}},
        DispatchCase{
            "GetCheckCodeDoesNothing", "android", {{"type", "OLVAnalytics_getCheckCode"}}, {}},
        DispatchCase{"UnknownTypeDoesNothing", "android", {{"type", "somethingNew"}}, {}},
        DispatchCase{"TypeIsComparedAsText", "android", {{"type", 1}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class Notices : public NoticeFixture {};

TEST_F(Notices, ChangeUserForgetsWeChatAfterAWeChatLogin) {
    script().channelDefs["nLoginType"] = "4";
    globals().platform = "android";
    notice(json{{"type", "changeUser"}});
    EXPECT_EQ(calls, (Calls{"exitWeChatLogin()", "removeWxInfo()", "onLogin_change()"}));
}

TEST_F(Notices, ChangeUserElsewhereAsksFirstAndLeavesOnOk) {
    globals().platform = "IOS";
    notice(json{{"type", "changeUser"}});
    ASSERT_EQ(calls, (Calls{"onTip(是否退出大厅,2)"}));
    ASSERT_TRUE(tipOk && tipCancel);

    tipCancel();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(tipOk());
    EXPECT_EQ(calls, (Calls{"onTip(是否退出大厅,2)", "exitWeChatLogin()", "Quit_To_Logon()"}));
}

TEST_F(Notices, ChangePasswordBeforeTheHallOnlyClosesTheSdk) {
    for (const char* platform : {"android", "IOS"}) {
        calls.clear();
        globals().platform = platform;
        globals().global_nPosWhenQuitFromGame = 0;
        notice(json{{"type", "changePassword"}});
        EXPECT_EQ(calls, (Calls{"finishSDK()"})) << platform;

        calls.clear();
        globals().global_nPosWhenQuitFromGame = 1;
        notice(json{{"type", "changePassword"}});
        EXPECT_EQ(calls, (Calls{"finishSDK()", "onLogin_change()"})) << platform;
    }
}

TEST_F(Notices, ShowPayViewNeedsTheRealNameCheck) {
    notice(json{{"type", "showPayVeiw"}});
    EXPECT_EQ(calls, (Calls{"verifyID()", "showPay()"}));

    calls.clear();
    verified = false;
    notice(json{{"type", "showPayVeiw"}});
    EXPECT_EQ(calls, (Calls{"verifyID()"}));
}

TEST_F(Notices, RefreshSafeboxReportsPocketAndBank) {
    core::UserInfo& user = core::UserInfo::getInstance();
    user.redBag_coin = 12000;
    user.setBankGold(3400);
    notice(json{{"type", "refreshSafebox"}});
    EXPECT_EQ(calls, (Calls{"setSafeboxResult(0,12000,3400,)"}));
}

TEST_F(Notices, AccessTokenOnAnAppStoreChannelOnlyReportsTheAccount) {
    globals().platform = "IOS";
    globals().CHANNEL_IOS = "173-2";
    notice(json{{"type", "get_Access_Token"}, {"Accounts", "zhang"}, {"Password", "pw9"}});
    EXPECT_EQ(calls, (Calls{"setITEventAccount(zhang)", "itEventReportEx()"}));
}

TEST_F(Notices, RegistrationAnalytics) {
    const std::string text = json{{"type", "OLVAnalytics_register"}, {"from", "phone"}}.dump();
    notice(text);
    const core::eventConfig& events = core::eventConfig::get();
    const std::string ok = events.record("global_EventId_dl_qrzc")->key;
    const std::string button = events.record("global_EventId_dl_zcan")->key;
    const std::string code = events.record("global_EventId_dl_zcan_gqyzm")->key;
    notice(json{{"type", "OLVAnalytics_register_btn"}});
    notice(json{{"type", "OLVAnalytics_register_checkcode"}});
    notice(json{{"type", "OLVAnalytics_register_ok"}});
    EXPECT_EQ(calls, (Calls{"eventWithId(" + events.g_EventId_zc + "," + text + ")",
                            "eventWithId_Ex(" + button + ")", "eventWithId_Ex(" + code + ")",
                            "eventWithId_Ex(" + ok + ")"}));
}

TEST_F(Notices, SoundNoticesSetTheVolumeStoreItAndUnmute) {
    std::vector<std::string> volumes;
    core::VolumeTarget& target = core::VolumeTarget::get();
    target.setMusicVolume = [&](float v) { volumes.push_back("music " + show(double(v))); };
    target.setEffectsVolume = [&](float v) { volumes.push_back("effects " + show(double(v))); };
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setBoolForKey("Volume_Off", true);

    notice(json{{"type", "setSound"}, {"state", "false"}});
    EXPECT_EQ(store.getIntegerForKey("MusicVolume_Value", -1), 0);
    EXPECT_FALSE(store.getBoolForKey("Volume_Off", true));

    notice(json{{"type", "setSoundEffect"}, {"state", "true"}});
    EXPECT_EQ(store.getIntegerForKey("SoundVolume_Value", -1), 100);
    // Only the text "true" turns a sound on.
    notice(json{{"type", "setSound"}, {"state", true}});
    EXPECT_EQ(volumes, (std::vector<std::string>{"music 0", "effects 1", "music 0"}));

    // Written out at once: a store opened afresh reads the same.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("SoundVolume_Value", -1), 100);
}

TEST_F(Notices, EventsCarryTheirFieldOnlyToListeners) {
    std::vector<json> heard;
    for (const char* name : {"OnGetTARNTOpenId", "OnLoginAliPay", "IphoneXSRPos"}) {
        core::registerCustomListener(name, [&heard, name](engine::EventCustom& event) {
            heard.push_back({{name, std::any_cast<const json&>(event.getUserData())}});
        });
    }
    notice(json{{"type", "GetTARNTOpenId"}, {"openid", "o-1"}});
    notice(json{{"type", "alipaylogin"}, {"alipay_user_id", "2088"}});
    notice(json{{"type", "statusBarOrientationChange"}, {"orientation", 3}});
    notice(json{{"type", "alipaylogin"}});
    EXPECT_EQ(heard, (std::vector<json>{
                         {{"OnGetTARNTOpenId", {{"openid", "o-1"}}}},
                         {{"OnLoginAliPay", {{"alipay_user_id", "2088"}}}},
                         {{"IphoneXSRPos", {{"orientation", 3}}}},
                         {{"OnLoginAliPay", json::object()}},
                     }));
}

TEST_F(Notices, ForgetPasswordOpensTheDialogOnTheRunningScene) {
    advance(1.0);  // the logon scene's transition ends
    engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
    ASSERT_TRUE(scene);
    core::NoticeTargets::get().screens.hall_new_login_forgetpassword = [] {
        auto dialog = engine::Node::create();
        dialog->setName("forget");
        return dialog;
    };
    notice(json{{"type", "ForgetPassword"}});
    EXPECT_TRUE(scene->getChildByName("forget"));
}

TEST_F(Notices, LoginsAndBindingsWaitAndKeepTheValuesTheyCameWith) {
    notice(json{{"type", "AliLogin"}, {"code", "c1"}});
    notice(json{{"type", "SinaLogin"}, {"token", "t2"}, {"uid", "u2"}});
    notice(json{{"type", "AliBind"}, {"code", "c3"}});
    notice(json{{"type", "SinaBind"}, {"token", "t4"}, {"uid", "u4"}});
    notice(json{{"type", "WxBind"}, {"token", "t5"}, {"openId", "o5"}});
    notice(json{{"type", "H5GameAction"}, {"action", "fish_farm_share"}});
    EXPECT_EQ(calls,
              (Calls{"resumeBackgroundMusic()", "closeMyWebView()", "onSend_QueryFundReq()"}));

    advance(0.5);
    EXPECT_EQ(calls.size(), 3u);
    advance(0.2);
    EXPECT_EQ(calls, (Calls{"resumeBackgroundMusic()", "closeMyWebView()", "onSend_QueryFundReq()",
                            "getAliLoginToken(c1)", "getSinaLoginToken(t2,u2)", "bindAli(c3)",
                            "bindSina(t4,u4)", "bindWX(t5,o5)", "popShare(1)"}));
    advance(2.0);
    EXPECT_EQ(calls.size(), 9u) << "each runs once";
}

TEST_F(Notices, CallsThatAreNotOfferedAreSkipped) {
    core::NoticeTargets::get() = core::NoticeTargets{};
    for (const char* type : {"changeUser", "changeScore", "showPayVeiw", "H5GameAction",
                             "ForgetPassword", "AliLogin", "refreshSafebox"}) {
        notice(json{{"type", type}, {"subtype", "pay"}});
    }
    advance(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(errorMessages().empty());
}

TEST_F(Notices, TextsThatAreNoNoticeDoNothing) {
    for (const char* text : {"", "not json", "[1,2]", "{\"subtype\":\"pay\"}"})
        notice(std::string(text));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(errorMessages().empty());
}

// Notices carry passwords: none of their values may show in the log, also
// when the text does not decode or its call is not offered.
TEST_F(Notices, NoPasswordReachesTheLog) {
    const std::string secret = "S3cr3t-pw";
    notice(json{{"type", "tackoutSafebox"}, {"gameScore", 1}, {"password", secret}});
    notice(json{{"type", "get_Access_Token"}, {"Accounts", "a"}, {"Password", secret}});
    notice("{\"type\":\"tackoutSafebox\",\"password\":\"" + secret + "\"");  // cut short
    core::NoticeTargets::get() = core::NoticeTargets{};
    notice(json{{"type", "tackoutSafebox"}, {"gameScore", 1}, {"password", secret}});
    hostCalls("onresult", {json{{"type", "get_Access_Token"}, {"Password", secret}}.dump()});

    ASSERT_FALSE(logLines().empty()) << "the log is captured";
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
}  // namespace noticetest
