// The user-centre requests of the global library against a loopback user
// centre: what each sends, what its reply stores, raises or shows, and the
// expired-token path.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/UserCenterCommonParams.h"
#include "bridge/UserCenterHooks.h"
#include "bridge/UserCenterRequests.h"
#include "client.pb.h"
#include "core/UserInfo.h"
#include "engine/Crypto.h"
#include "tests/bridge/uce_fixture.h"
#include "tests/support/Checked.h"

namespace ucetest {
namespace {

using bridge::UserCenterCommonParams;
using engine::crypto::md5Hex;

constexpr long long kUserId = 777001;
constexpr const char* kMails = "v1/gamemessage/getmsgs";
constexpr const char* kRefresh = "v1/user/refreshtoken";

// Adds a logged-in player to the user-centre fixture. The requests take the account and password
// from the host's scripted login reply, the user id from UserInfo and the tokens from the sealed
// store, so a test sets these three places and then calls the bridge function.
class UceRequests : public UceFixture {
  protected:
    void SetUp() override {
        // The base goes first: it resets the engine and builds the App, and the player's state is
        // laid on top of that.
        UceFixture::SetUp();
        script().macAddress = "00-11-22-33-44-55";
        core::UserInfo::getInstance().setUserID(kUserId);
        login("player1", "pw");
    }
    // Replaces the whole login reply. registerData is copied in at this moment, so a test that
    // changes it has to call login() again for the change to be seen.
    void login(const std::string& account, const std::string& loginPass) {
        bs::client::LoginRsp reply;
        reply.mutable_extra_info()->set_account(account);
        reply.mutable_extra_info()->set_login_pass(loginPass);
        reply.mutable_base_info()->set_register_data(registerData);
        script().loginReply = reply.SerializeAsString();
    }
    // Writes through the sealed accessors, as the requests read them; a token stored as plain text
    // would not stand for what a login leaves behind.
    void storeTokens(const std::string& access, const std::string& refresh) {
        store().setSealedStringForKey(UserCenterCommonParams::kAccessTokenKey, access);
        store().setSealedStringForKey(UserCenterCommonParams::kRefreshTokenKey, refresh);
    }
    std::string accessToken() {
        return store().getSealedStringForKey(UserCenterCommonParams::kAccessTokenKey);
    }
    std::string refreshToken() {
        return store().getSealedStringForKey(UserCenterCommonParams::kRefreshTokenKey);
    }
    // Cuts the leading slash, so that the entries compare equal to the path constants and to the
    // names given to answer().
    std::vector<std::string> paths() const {
        std::vector<std::string> p;
        for (const Unwrapped& u : seen()) p.push_back(u.path.substr(1));
        return p;
    }
    std::vector<std::string> tipTexts() const {
        std::vector<std::string> t;
        for (const Tip& tip : tips) t.push_back(tip.text);
        return t;
    }
    std::string registerData;
};

// One call sets off a chain: the token reply is stored, and its handler then asks for the mails.
// settle() covers both, because it looks again for newly sent requests after each round of
// replies.
TEST_F(UceRequests, AccessTokenIsStoredSealedAndAsksTheMailCount) {
    answer("v1/user/authorize",
           {R"({"code":"10000","data":{"access_token":"AT-1","refresh_token":"RT-1"}})"});
    answer(kMails, {R"({"code":"10000","data":[]})"});
    bridge::getAccessToken("player1", "Pa55word!");
    ASSERT_TRUE(settle());

    // The order is certain here, since the second request is sent only when the first reply is
    // handled.
    ASSERT_EQ(paths(), (std::vector<std::string>{"v1/user/authorize", kMails}));
    const Unwrapped token = seen()[0];
    ASSERT_TRUE(token.decoded);
    EXPECT_TRUE(token.signOk);
    EXPECT_EQ(token.params["accounts"], "player1");
    EXPECT_EQ(token.params["password"], md5Hex("Pa55word!"));
    EXPECT_EQ(token.params["passwordEncrypt"], "md5");
    EXPECT_EQ(token.params["scene"], "");
    EXPECT_EQ(token.params["deviceId"], "00-11-22-33-44-55");
    EXPECT_EQ(token.params["terminalSource"], 1);
    EXPECT_EQ(token.params["unionId"], "213");
    EXPECT_EQ(token.params["siteId"], "2");
    // No token has been stored at this point, and the parameter is then left out altogether, not
    // sent empty.
    EXPECT_EQ(token.params.count("access_token"), 0u);

    EXPECT_EQ(accessToken(), "AT-1");
    EXPECT_EQ(refreshToken(), "RT-1");
    // Reads the same key without unsealing it, to show that the token does not lie in the store as
    // plain text.
    const std::string raw = store().getStringForKey(UserCenterCommonParams::kAccessTokenKey);
    EXPECT_EQ(raw.find("AT-1"), std::string::npos);

    const Unwrapped mails = seen()[1];
    // The new token is already in this request, so it must be stored before the mails are asked
    // for.
    EXPECT_EQ(mails.params["access_token"], "AT-1");
    EXPECT_EQ(mails.params["pageIndex"], "1");
    EXPECT_EQ(mails.params["pageSize"], "50");
    EXPECT_EQ(mails.params["isLogin"], "100054");
    // The user id comes after the key name here; the mail operation key further down has it in
    // front.
    EXPECT_EQ(
        store().getIntegerForKey(std::string(bridge::kReqMailTypeKey) + std::to_string(kUserId)),
        2);
    // The hash is listed as well, because it is what the request carries in place of the password.
    const std::vector<std::string> secrets = {"AT-1", "RT-1", "Pa55word!", md5Hex("Pa55word!")};
    for (const std::string& secret : secrets) EXPECT_FALSE(logged(secret)) << secret;
}

TEST_F(UceRequests, LoginTokensOfOutsideLoginsGoToTheHostLogonView) {
    std::vector<std::string> posted;
    // The hook stands in for the host's logon view and collects each token that is handed to it.
    bridge::UserCenterHooks::get().postToken = [&](const std::string& t) { posted.push_back(t); };
    answer("v1/user/alipay-login",
           {R"({"code":"10000","data":{"access_token":"ALI","refresh_token":"R1"}})"});
    answer("v1/user/weibologin", {R"({"code":"10000","data":{"access_token":"WB"}})"});
    bridge::getAliLoginToken("auth-9");
    bridge::getSinaLoginToken("wb-token", "wb-uid");
    ASSERT_TRUE(settle());

    // The Weibo reply lacks its refresh token: nothing is kept or handed on.
    EXPECT_EQ(posted, (std::vector<std::string>{"ALI"}));
    EXPECT_EQ(accessToken(), "ALI");
    EXPECT_EQ(refreshToken(), "R1");
    // Two requests in all: a login from outside does not go on to ask for the mails as
    // getAccessToken does.
    EXPECT_EQ(sentCount(), 2u);
}

TEST_F(UceRequests, AnExpiredTokenIsRefreshedAndTheRequestNotSentAgain) {
    // A delete or a take sent again after the refresh could act twice: the
    // screen asks again on its next use instead.
    struct Case {
        const char* path;
        std::function<void()> send;
    };
    const nlohmann::json mail = {{"msgId", 12}};
    // One counter serves every callback of all the cases, since none of them may run.
    int calls = 0;
    const std::vector<Case> cases = {
        {kMails, [] { bridge::getNewMailList(); }},
        {"v1/gamemessage/delmsg", [&] { bridge::operationNewMail(1, mail, [&] { ++calls; }, {}); }},
        {"v1/gamemessage/getattachment",
         [&] {
             bridge::operationNewMail(
                 3, mail, [&] { ++calls; }, [&](const nlohmann::json&) { ++calls; });
         }},
    };
    auto events = listen("Fresh_Mail_Data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        storeTokens("OLD", "RT");
        // The second body is a success that would be served if the request were sent again. A
        // repeat would then show up in the paths, and its callbacks or event in the checks at the
        // end.
        answer(c.path, {R"({"code":"30012","msg":"过期"})", R"({"code":"10000","data":[]})"});
        answer(kRefresh, {R"({"code":"10000","data":{"access_token":"NEW"}})"});
        // Marks where this pass begins in the growing list of requests.
        const size_t before = seen().size();
        c.send();
        ASSERT_TRUE(settle());
        std::vector<std::string> sent;
        for (size_t i = before; i < seen().size(); ++i) sent.push_back(seen()[i].path);
        // Exactly two requests: the one that met code 30012, then the refresh.
        EXPECT_EQ(sent, (std::vector<std::string>{std::string("/") + c.path,
                                                  "/" + std::string(kRefresh)}));
        EXPECT_EQ(seen()[before + 1].params["refresh_token"], "RT");
        EXPECT_EQ(accessToken(), "NEW");
        // The refresh reply carries only an access token, so the stored refresh token has to stay
        // as it was.
        EXPECT_EQ(refreshToken(), "RT");
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(events->empty());
    // The message "过期" that came with code 30012 is not shown either; a refresh that works goes
    // unnoticed by the player.
    EXPECT_TRUE(tips.empty());
}

// Code 30012 on the refresh itself is final. It must not start another refresh, or the two would
// go on without end; the player gets one tip and the old access token stays in the store.
TEST_F(UceRequests, RefreshThatExpiresAsksThePlayerToLogInAgain) {
    storeTokens("OLD", "RT");
    auto events = listen("Fresh_Mail_Data");
    answer(kMails, {R"({"code":"30012"})"});
    answer(kRefresh, {R"({"code":"30012"})"});
    bridge::getNewMailList();
    ASSERT_TRUE(settle());
    EXPECT_EQ(paths(), (std::vector<std::string>{kMails, kRefresh}));
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"请您重新登录"}));
    EXPECT_TRUE(events->empty());
    EXPECT_EQ(accessToken(), "OLD");
}

// Any code other than the expired one takes the ordinary way out: message and code joined into one
// tip.
TEST_F(UceRequests, MailListFailureShowsMessageAndCode) {
    answer(kMails, {R"({"code":"20001","msg":"系统繁忙"})"});
    bridge::getNewMailList();
    ASSERT_TRUE(settle());
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"系统繁忙20001"}));
}

// Operation 2 reads, 3 takes the attachment, and both 1 and 5 go to the delete path. For a take,
// the collect callback runs before the done callback; for the others collect is passed but not
// called.
TEST_F(UceRequests, MailOperationGoesToItsPathAndEveryAttachmentTakeCollects) {
    // The key starts with the user id, "777001", followed by the constant.
    const std::string key = std::to_string(kUserId) + bridge::kMailOperationKey;
    struct Case {
        int operation;
        std::string path;
    };
    const std::vector<Case> cases = {{2, "v1/gamemessage/readmsg"},
                                     {3, "v1/gamemessage/getattachment"},
                                     {1, "v1/gamemessage/delmsg"},
                                     {5, "v1/gamemessage/delmsg"}};
    for (const Case& c : cases) answer(c.path, {R"({"code":"10000"})"});
    std::vector<std::string> order;
    const nlohmann::json mail = {{"msgId", 12}, {"msgTitle", "gift"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        order.clear();
        bridge::operationNewMail(
            c.operation, mail, [&] { order.push_back("done"); },
            [&](const nlohmann::json& m) {
                order.push_back("collect " + m["msgTitle"].get<std::string>());
            });
        // Checked before settle(): the operation is stored when the request starts, not when its
        // reply arrives.
        EXPECT_EQ(store().getIntegerForKey(key), c.operation);
        ASSERT_TRUE(settle());
        EXPECT_EQ(testkit::last(seen()).path, "/" + c.path);
        // The mail has the number 12 as its msgId, and the request sends it as text.
        EXPECT_EQ(testkit::last(seen()).params["msgIds"], "12");
        // The reply has no data member, yet the take still collects: what it hands on is the mail
        // given to the call, hence the title "gift".
        const std::vector<std::string> expected =
            c.operation == 3 ? std::vector<std::string>{"collect gift", "done"}
                             : std::vector<std::string>{"done"};
        EXPECT_EQ(order, expected);
    }

    // A read started before the take's reply arrives: the take still shows
    // its award and finishes (the two replies may come in either order).
    std::vector<std::string> take, read;
    bridge::operationNewMail(
        3, mail, [&] { take.push_back("done"); },
        [&](const nlohmann::json&) { take.push_back("collect"); });
    bridge::operationNewMail(2, mail, [&] { read.push_back("done"); });
    // The read has overwritten the stored 3 with 2 while the take is still open. The take's reply
    // handler therefore has to know its own operation; if it went by the stored value, the award
    // would not be collected.
    EXPECT_EQ(store().getIntegerForKey(key), 2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(take, (std::vector<std::string>{"collect", "done"}));
    EXPECT_EQ(read, (std::vector<std::string>{"done"}));
}

// On a failure neither callback runs, so the caller learns of it only through the tip.
TEST_F(UceRequests, ARefusedAttachmentTakeShowsTheServersMessageAndGoesNoFurther) {
    answer("v1/gamemessage/getattachment", {R"({"code":"20003","msg":"附件已过期"})"});
    std::vector<std::string> order;
    bridge::operationNewMail(
        3, {{"msgId", 12}}, [&] { order.push_back("done"); },
        [&](const nlohmann::json&) { order.push_back("collect"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"附件已过期20003"}));
    EXPECT_TRUE(order.empty());
}

// Code 10000 alone does not mean that the account was changed: the success member decides between
// the two tips, and without it nothing is shown. Among the failures, 30011 shows its message with
// the code, while 40001 stays silent.
TEST_F(UceRequests, AccountChangeShowsItsOutcome) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<std::string> tips;
        size_t events;
    };
    const std::vector<Case> cases = {
        {"changed", R"({"code":"10000","data":{"success":1}})", {"修改成功"}, 1},
        {"refused by the data", R"({"code":"10000","data":{"success":0}})", {"修改失败"}, 0},
        {"no success member", R"({"code":"10000","data":{}})", {}, 0},
        {"listed refusal", R"({"code":"30011","msg":"账号已存在"})", {"账号已存在30011"}, 0},
        {"other code", R"({"code":"40001","msg":"x"})", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tips.clear();
        // Each pass adds a listener with a list of its own. Those of earlier passes stay
        // registered but write to their own lists, so this one counts the events of this pass
        // alone.
        auto events = listen("OnBlindSuccess");
        answer("v1/user/changeaccount", {c.reply});
        bridge::postChangeAccont("newName", "n3w&pass");
        ASSERT_TRUE(settle());
        EXPECT_EQ(tipTexts(), c.tips);
        ASSERT_EQ(events->size(), c.events);
        if (c.events) {
            EXPECT_EQ((*events)[0]["bindType"], 11);
        }
    }
    const Unwrapped u = testkit::last(seen());
    EXPECT_EQ(u.params["new_account"], "newName");
    EXPECT_FALSE(u.params.contains("new_password"));
    // Here passwordEncrypt carries the hash of the new password, whereas in the login-token
    // request the same name carries the word "md5".
    EXPECT_EQ(u.params["passwordEncrypt"], md5Hex("n3w&pass"));
    EXPECT_EQ(u.params["terminalSource"], 1);
    EXPECT_FALSE(logged("n3w&pass"));
}

// Runs each of the three bindings through success, code 30050 and one other failure. The tips are
// fixed texts without the code, and 30050 is the one code with a tip of its own, for an account
// that is already bound.
TEST_F(UceRequests, BindingsRaiseTheirTypeOrShowTheirTip) {
    struct Binding {
        std::string path;
        int bindType;
        std::string taken;
        std::string failed;
        std::function<void()> start;
    };
    const std::vector<Binding> bindings = {
        {"v1/user/wx_appbind", 6, "微信绑定失败，该账号已绑定其他账号", "微信绑定失败",
         [] { bridge::bindWX("wx-token", "open-1"); }},
        {"v1/user/weibo-bind", 13, "微博绑定失败，该账号已绑定其他账号", "微博绑定失败",
         [] { bridge::bindSina("wb-token", "wb-uid"); }},
        {"v1/user/alipay-bind", 14, "支付宝绑定失败，该账号已绑定其他账号", "支付宝绑定失败",
         [] { bridge::bindAli("auth-1"); }},
    };
    std::vector<nlohmann::json> raised;
    // One listener serves all nine passes, so raised is cleared before each.
    core::registerCustomListener("OnBlindSuccess", [&](engine::EventCustom& e) {
        raised.push_back(std::any_cast<nlohmann::json>(e.getUserData()));
    });
    for (const Binding& b : bindings) {
        SCOPED_TRACE(b.path);
        for (const char* code : {"10000", "30050", "20001"}) {
            tips.clear();
            raised.clear();
            answer(b.path, {std::string(R"({"code":")") + code + R"("})"});
            b.start();
            ASSERT_TRUE(settle());
            // code is a character pointer, so one side is made a std::string to compare the text
            // and not the addresses.
            if (code == std::string("10000")) {
                ASSERT_EQ(raised.size(), 1u);
                EXPECT_EQ(raised[0]["bindType"], b.bindType);
                EXPECT_TRUE(tips.empty());
            } else {
                EXPECT_TRUE(raised.empty());
                EXPECT_EQ(
                    tipTexts(),
                    (std::vector<std::string>{code == std::string("30050") ? b.taken : b.failed}));
            }
        }
    }
    // The first request of the test is the WeChat binding with code 10000.
    const Unwrapped wx = seen()[0];
    EXPECT_EQ(wx.params["openId"], "open-1");
    EXPECT_EQ(wx.params["wx_accessToken"], "wx-token");
    EXPECT_EQ(wx.params.count("deviceId"), 0u);
}

TEST_F(UceRequests, BindStateIsRaisedAsTheReplyHasIt) {
    auto events = listen("OnBindStateResp");
    answer("v1/user/tpystatus",
           {R"({"code":"10000","data":{"olvane":"acc1","weixin":"wx1","weibo":"","extra":1}})"});
    bridge::getAccountBindState();
    ASSERT_TRUE(settle());
    ASSERT_EQ(events->size(), 1u);
    // The comparison is exact: the three known members are passed on, the empty weibo among them,
    // and the member extra is dropped.
    EXPECT_EQ((*events)[0], nlohmann::json({{"olvane", "acc1"}, {"weixin", "wx1"}, {"weibo", ""}}));
}

// The ids under game_favourite are joined without a separator, "519" and "722" giving "519722";
// the 999 under another field name is passed over.
TEST_F(UceRequests, PlayedGamesAreAppendedInOrder) {
    answer("v1/user-profile/tag/get-user-single-tag", {R"({"code":"10000","data":{"items":[
                {"fieldName":"game_favourite","valueItems":[{"fieldName":"519"},{"fieldName":"722"}]},
                {"fieldName":"other","valueItems":[{"fieldName":"999"}]}]}})"});
    bridge::getLoginNum();
    ASSERT_TRUE(settle());
    EXPECT_EQ(core::UserInfo::getInstance().favouriteGame, "519722");
    EXPECT_EQ(seen()[0].params["userId"], kUserId);
    EXPECT_EQ(seen()[0].params["field"], "game_favourite");
}

// The expired-token path also holds for this request: a single refresh, and no second try for the
// games.
TEST_F(UceRequests, PlayedGamesWithAnExpiredTokenRefreshOnly) {
    storeTokens("OLD", "RT");
    answer("v1/user-profile/tag/get-user-single-tag", {R"({"code":"30012"})"});
    answer(kRefresh, {R"({"code":"10000","data":{"access_token":"NEW"}})"});
    bridge::getLoginNum();
    ASSERT_TRUE(settle());
    EXPECT_EQ(paths(),
              (std::vector<std::string>{"v1/user-profile/tag/get-user-single-tag", kRefresh}));
    EXPECT_EQ(accessToken(), "NEW");
}

// A login password of 32 characters is sent as it is, as though already hashed; one of 31 is
// hashed first. An empty one stays empty and is not turned into the hash of an empty text.
TEST_F(UceRequests, H5GameSendsTheLoginPasswordAsTheUserCentreTakesIt) {
    struct Case {
        std::string loginPass;
        std::string sent;
    };
    const std::string thirtyTwo(32, 'a');
    const std::string thirtyOne(31, 'a');
    const std::vector<Case> cases = {
        {thirtyTwo, thirtyTwo}, {thirtyOne, md5Hex(thirtyOne)}, {"", ""}};
    core::UserInfo::getInstance().setH5GameID(9998);
    answer("v1/user/external/authorize", {R"({"code":"10000","data":{}})"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loginPass);
        // The password is read from the login reply at the time of the call, so the reply has to
        // be replaced before each request.
        login("player1", c.loginPass);
        int done = 0;
        bridge::refreshH5Game([&] { ++done; });
        ASSERT_TRUE(settle());
        // done runs even though the data is empty and holds no address to open.
        EXPECT_EQ(done, 1);
        const Unwrapped u = testkit::last(seen());
        EXPECT_EQ(u.params["password"], c.sent);
        EXPECT_EQ(u.params["accounts"], "player1");
        EXPECT_EQ(u.params["gameId"], 0);
        // Game 9998 adds a target app to the request; the test after this one shows game 12345
        // going without it.
        EXPECT_EQ(u.params["target_appId"], "100016");
    }
}

TEST_F(UceRequests, H5GameFailureShowsTheReplyAndLeavesDoneUncalled) {
    core::UserInfo::getInstance().setH5GameID(12345);
    answer("v1/user/external/authorize", {R"({"code":"30007","msg":"未授权"})"});
    int done = 0;
    bridge::refreshH5Game([&] { ++done; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"未授权30007"}));
    EXPECT_EQ(seen()[0].params.count("target_appId"), 0u);
}

// Two games with different flags, one call with a callback and one without. Game 777 with a
// callback leads to openMyWebView, game 9998 without one to refreshMyWebView, and the flags reach
// the host as the texts "1" and "0".
TEST_F(UceRequests, H5GameOpensTheWebViewWithTheGamesFlags) {
    // On iOS the host's AES answer is scripted; the user centre answers by path.
    globals().platform = "IOS";
    script().iosAnswers["encryptUseAES"] = "IOS-CIPHER";
    answer("v1/user/external/authorize",
           {R"({"code":"10000","data":{"return_url":"https://h5.example/play","code":"C0DE"}})"});
    struct Case {
        long long game;
        bool withDone;
        std::string method;
        std::string hide, turn, safe;
    };
    const std::vector<Case> cases = {{777, true, "openMyWebView", "1", "1", "0"},
                                     {9998, false, "refreshMyWebView", "0", "0", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        // Forgets the host calls of the first pass, so that the search below finds only the view
        // of this one.
        fake().clear();
        core::UserInfo::getInstance().setH5GameID(c.game);
        if (c.withDone)
            bridge::refreshH5Game([] {});
        else
            bridge::refreshH5Game();
        ASSERT_TRUE(settle());
        // Other host calls, such as the encryption, are recorded too, so the view call is picked
        // out by its method name; if there were several, the last would be kept.
        std::optional<host::BridgeCall> view;
        for (const auto& call : fake().bridgeCalls())
            if (call.method == c.method) view = call;
        ASSERT_TRUE(view && view->dict);
        const host::BridgeDict& d = *view->dict;
        // Only the start of the address is checked: return_url, then the code as its first query
        // parameter. Whatever follows is left open.
        EXPECT_EQ(d.at("kStrUrl").toText().rfind("https://h5.example/play?code=C0DE", 0), 0u);
        EXPECT_EQ(d.at("kIsHideMyButton").toText(), c.hide);
        EXPECT_EQ(d.at("kchangeScreen").toText(), c.turn);
        EXPECT_EQ(d.at("kisUseSafeZone").toText(), c.safe);
    }
}

// A true result means that the payment must not start. That is so when a name is needed and the
// player is not identified, whether or not there is a form to open.
TEST_F(UceRequests, RealNameGateOpensTheFormOnlyWhenNeeded) {
    struct Case {
        const char* what;
        int need;
        bool identified;
        bool formOffered;
        bool refused;  // the payment does not start
    };
    const std::vector<Case> cases = {
        {"needed", 1, false, true, true},
        {"already identified", 1, true, true, false},
        {"not needed", 0, false, true, false},
        // An unverified player pays nothing when the client cannot ask for the name.
        {"no form in this client", 1, false, false, true},
        {"no form in this client, not needed", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& user = core::UserInfo::getInstance();
        user.IsNeedRealVertify = c.need;
        user.hasIdentified = c.identified;
        int forms = 0;
        // An empty hook stands for a client without the form. The other one counts its calls and
        // reports that the form was opened.
        bridge::UserCenterHooks::get().openVerifyForm =
            c.formOffered ? std::function<bool()>([&] { return ++forms > 0; }) : nullptr;
        EXPECT_EQ(bridge::checkPopVertify(), c.refused);
        // The form opens once when the payment is refused and a form exists, and not at all
        // otherwise; an identified player never sees it.
        EXPECT_EQ(forms, c.refused && c.formOffered ? 1 : 0);
    }
}

TEST_F(UceRequests, DaysSinceRegistrationCountWholeDaysOfLocalTime) {
    // The manual clock fixes the present at noon on 1 May 2019, so the day counts do not depend on
    // the machine's date.
    clock().setLocalNow(core::LocalTime{2019, 5, 1, 12, 0, 0});
    struct Case {
        std::string registered;
        long long days;
    };
    // From noon on 28 April to noon on 1 May is exactly 3 days; a registration one second later
    // leaves the third day incomplete and gives 2. A date in the future gives 0 and not a negative
    // count, and so do text that holds no date and a time part far too large for a number of
    // hours.
    const std::vector<Case> cases = {
        {"2019-04-28 12:00:00", 3},    {"2019-04-28 12:00:01", 2}, {"2019/04/30", 1},
        {"2019-05-02 00:00:00", 0},    {"2019年5月1日", 0},        {"unknown", 0},
        {"2019-04-30 99999999999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registered);
        // Has to be set before login(), which copies it into the reply that getRegisterDay works
        // from.
        registerData = c.registered;
        login("player1", "pw");
        EXPECT_EQ(bridge::getRegisterDay(), c.days);
    }
}

}  // namespace
}  // namespace ucetest
