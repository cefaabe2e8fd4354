// The registration panel against a loopback web API at the host's "apiUrl":
// the entry checks and their order, the SMS-code request and its 120 s
// countdown, the registration body and the login that follows it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "bridge/HelpCallTable.h"
#include "core/Loading.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "tests/hub/logon_fixture.h"
#include "tests/support/FormFields.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hub {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Pairs = std::vector<std::pair<std::string, std::string>>;

const std::string kActivity(bridge::android::AppActivity);
const std::string kGameHelper(bridge::android::GameHelper);
const std::string kDevice = "device-7f3a";

class RegisterPanelTest : public LogonFixture {
  protected:
    void SetUp() override {
        LogonFixture::SetUp();
        script().channelDefs["apiUrl"] = server.url("/do.aspx?");
        script().channelDefs["phone_game_id"] = "519";
        script().androidAnswers[{kActivity, "getCustomChannel"}] = "164-2";
        script().androidAnswers[{kGameHelper, "getModelID"}] = kDevice;
        answer(R"({"Result": 10000, "Message": "ok"})");
    }
    void answer(const std::string& json) {
        server.setReply("/do.aspx", testkit::HttpReply(200, json, "application/json"));
    }
    void openRegistration() {
        ASSERT_NO_FATAL_FAILURE(bootLogon());
        ASSERT_NO_FATAL_FAILURE(reachLoginView());
        registration().showAction();
        advance(RegisterUI::kSlideSeconds + kFrame);
        ASSERT_TRUE(registration().isVisible());
    }
    engine::NodePtr frame(const std::string& name) {
        return registration().Image_bg_kuang->getChildByName(name);
    }
    void fill(const std::string& phone, const std::string& nickname, const std::string& password,
              const std::string& code, bool tick) {
        RegisterUI& r = registration();
        for (const LogonUIEntryBox* box : {&r.phoneBox, &r.nicknameBox, &r.passwordBox, &r.codeBox})
            box->setText("");
        if (!phone.empty()) {
            ASSERT_NO_FATAL_FAILURE(typeInto(r.phoneBox.widget(), phone));
        }
        if (!nickname.empty()) {
            ASSERT_NO_FATAL_FAILURE(typeInto(r.nicknameBox.widget(), nickname));
        }
        if (!password.empty()) {
            ASSERT_NO_FATAL_FAILURE(typeInto(r.passwordBox.widget(), password));
        }
        if (!code.empty()) {
            ASSERT_NO_FATAL_FAILURE(typeInto(r.codeBox.widget(), code));
        }
        if (tick != r.CheckBox->isSelected()) {
            ASSERT_NO_FATAL_FAILURE(tapNode(r.CheckBox));
        }
    }
    testkit::RecordedRequest onlyRequest() {
        EXPECT_TRUE(server.waitForRequests(1));
        const auto requests = server.requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? testkit::RecordedRequest{} : requests.front();
    }
    void sendCode(const std::string& phone = "13800138000") {
        ASSERT_NO_FATAL_FAILURE(fill(phone, "", "", "", false));
        ASSERT_NO_FATAL_FAILURE(tapNode(frame("btn_send")));
    }

    testkit::LoopbackHttpServer server;
};

TEST_F(RegisterPanelTest, TheOpenPanelDraws) {
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    const std::string png =
        testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "register_panel");
    ASSERT_FALSE(png.empty());
    auto picture = testkit::SnapshotImage::load(png);
    for (const char* name : {"btn_register", "btn_send", "button_denglu"}) {
        const engine::Vec2 at = testkit::worldCentre(*frame(name));
        EXPECT_TRUE(picture.hasDetail(static_cast<int>(at.x) - 30,
                                      639 - static_cast<int>(at.y) - 10, 60, 20))
            << name;
    }
}

struct FormCase {
    const char* name;
    std::string phone, nickname, password, code;
    bool ticked;
    std::string tip;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class FormCheckTest : public RegisterPanelTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FormCheckTest, TheChecksRunInTheirOrderAndSendNothing) {
    const FormCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    ASSERT_NO_FATAL_FAILURE(fill(c.phone, c.nickname, c.password, c.code, c.ticked));
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("btn_register")));
    EXPECT_EQ(tipText(), c.tip);
    EXPECT_FALSE(registration().loading->isVisible());
    ASSERT_NO_FATAL_FAILURE(tapTipOk());
    // The first request the server sees is the code request made next.
    ASSERT_NO_FATAL_FAILURE(sendCode());
    EXPECT_EQ(onlyRequest().param("action"), "makemessage");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormCheckTest,
    ::testing::Values(FormCase{"AllEmpty", "", "", "", "", false, RegisterUI::kBadPhoneTip},
                      FormCase{"TenDigits", "1380013800", "昵称", "secret1", "1234", true,
                               RegisterUI::kBadPhoneTip},
                      FormCase{"NoNickname", "13800138000", "", "secret1", "1234", true,
                               RegisterUI::kNoNicknameTip},
                      FormCase{"FiveCharacterPassword", "13800138000", "a", "12345", "1234", true,
                               RegisterUI::kShortPasswordTip},
                      FormCase{"NoCode", "13800138000", "a", "secret1", "", true,
                               RegisterUI::kNoCodeTip},
                      FormCase{"TermsUnticked", "13800138000", "a", "secret1", "1234", false,
                               RegisterUI::kTermsTip}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegisterPanelTest, ThePhoneBoxTakesElevenCharacters) {
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    ASSERT_NO_FATAL_FAILURE(typeInto(registration().phoneBox.widget(), "138001380001"));
    EXPECT_EQ(registration().phoneBox.text(), "13800138000");
}

TEST_F(RegisterPanelTest, ATenDigitNumberGetsNoCode) {
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    ASSERT_NO_FATAL_FAILURE(sendCode("1380013800"));
    EXPECT_EQ(tipText(), RegisterUI::kBadPhoneTip);
    ASSERT_NO_FATAL_FAILURE(tapTipOk());
    ASSERT_NO_FATAL_FAILURE(sendCode());
    EXPECT_EQ(onlyRequest().param("phonenumber"), "13800138000");
}

TEST_F(RegisterPanelTest, TheCodeRequestCarriesItsSignedFields) {
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    ASSERT_NO_FATAL_FAILURE(sendCode());
    const testkit::RecordedRequest request = onlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/do.aspx");
    const std::string sign = engine::crypto::md5Hex(kDevice + "13800138000" + kSigningKey);
    // The server's record is ordered by name.
    EXPECT_EQ(request.query, (Pairs{{"action", "makemessage"},
                                    {"gameid", "519"},
                                    {"machineid", kDevice},
                                    {"phonenumber", "13800138000"},
                                    {"sign", sign}}));
    // On the wire the pairs follow the action in the order of the web API.
    EXPECT_EQ(RegisterUI::makeMessageRequest("13800138000").url,
              server.url("/do.aspx?") + "action=makemessage&machineid=" + kDevice +
                  "&phonenumber=13800138000&gameid=519&sign=" + sign);
}

TEST_F(RegisterPanelTest, AGrantedCodeLocksTheSendButtonFor121Seconds) {
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    ASSERT_NO_FATAL_FAILURE(sendCode());
    ASSERT_TRUE(waitFor([&] { return registration().isCountingDown(); }));
    auto button = registration().btn_send;
    EXPECT_FALSE(button->isEnabled());
    advance(1.0);
    EXPECT_EQ(button->getTitleText(), "119");
    // Hidden, the panel still counts.
    registration().hideAction();
    advance(119.0);
    EXPECT_EQ(button->getTitleText(), "0");
    EXPECT_FALSE(button->isEnabled());
    advance(1.0);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->getTitleText(), RegisterUI::kSendTitle);
    EXPECT_FALSE(registration().isCountingDown());
}

TEST_F(RegisterPanelTest, ASecondGrantedCodeRestartsTheOneCountdown) {
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    const RegisterUI::RequestEvent granted{"completed", 200, R"({"Result": 10000})"};
    registration().requestRsp(granted);
    advance(5.0);
    // Two code requests were in flight; the second answer starts afresh.
    registration().requestRsp(granted);
    advance(1.0);
    EXPECT_EQ(registration().btn_send->getTitleText(), "119");
    EXPECT_EQ(registration().remainingSeconds(), 119);
}

TEST_F(RegisterPanelTest, ARefusedCodeShowsTheServersTextAndFreesTheButton) {
    answer(R"({"Result": 20001, "Message": "该手机号已注册"})");
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    ASSERT_NO_FATAL_FAILURE(sendCode());
    ASSERT_TRUE(waitFor([&] { return tipOpen(); }));
    EXPECT_EQ(tipText(), "该手机号已注册");
    EXPECT_TRUE(registration().btn_send->isEnabled());
    EXPECT_FALSE(registration().isCountingDown());
}

TEST_F(RegisterPanelTest, AnUnreachableServerShowsTheNetworkTip) {
    script().channelDefs["apiUrl"] =
        "http://127.0.0.1:" + std::to_string(testkit::refusedPort()) + "/do.aspx?";
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    ASSERT_NO_FATAL_FAILURE(sendCode());
    ASSERT_TRUE(waitFor([&] { return tipOpen(); }));
    EXPECT_EQ(tipText(), RegisterUI::kNetworkTip);
}

TEST_F(RegisterPanelTest, ARegistrationPostsItsFieldsAndLogsTheNewAccountIn) {
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    // A nickname that tries to add a field of its own.
    ASSERT_NO_FATAL_FAILURE(fill("13800138000", "猫&gameid=1", "secret1", "4821", true));
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("btn_register")));
    EXPECT_TRUE(registration().loading->isVisible());
    const testkit::RecordedRequest request = onlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.param("action"), "register");
    std::map<std::string, std::vector<std::string>> fields;
    for (const auto& [name, value] : testkit::splitFormPairs(request.body))
        fields[name].push_back(value);
    const std::string md5 = engine::crypto::md5Hex("secret1");
    // The nickname goes out encoded once, and is signed as it goes out.
    const std::string nickname = engine::crypto::urlEncode("猫&gameid=1");
    const std::string sign = engine::crypto::md5Hex("4821" + kDevice + nickname + md5 +
                                                    "13800138000" + "2" + "164" + kSigningKey);
    EXPECT_EQ(fields, (std::map<std::string, std::vector<std::string>>{
                          {"checkcode", {"4821"}},
                          {"gameid", {"519"}},
                          {"machineid", {kDevice}},
                          {"nickname", {nickname}},
                          {"password", {md5}},
                          {"phonenumber", {"13800138000"}},
                          {"sign", {sign}},
                          {"siteid", {"2"}},
                          {"unionid", {"164"}},
                      }));
    ASSERT_TRUE(waitFor([&] { return !logins().empty(); }));
    EXPECT_THAT(logins(), ElementsAre(Login{"13800138000", "secret1", 1}));
    EXPECT_EQ(registration().phoneBox.text(), "");
    EXPECT_EQ(registration().nicknameBox.text(), "");
    EXPECT_EQ(registration().passwordBox.text(), "");
    EXPECT_EQ(registration().codeBox.text(), "");
    EXPECT_FALSE(registration().loading->isVisible());
}

TEST_F(RegisterPanelTest, ARefusedRegistrationKeepsTheForm) {
    answer(R"({"Result": 30002, "Message": "验证码错误"})");
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    ASSERT_NO_FATAL_FAILURE(fill("13800138000", "a", "secret1", "0000", true));
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("btn_register")));
    ASSERT_TRUE(waitFor([&] { return tipOpen(); }));
    EXPECT_EQ(tipText(), "验证码错误");
    EXPECT_THAT(logins(), IsEmpty());
    EXPECT_EQ(registration().phoneBox.text(), "13800138000");
    EXPECT_FALSE(registration().loading->isVisible());
}

TEST_F(RegisterPanelTest, TheLoginLinkGoesBackToTheAccountPanel) {
    ASSERT_NO_FATAL_FAILURE(openRegistration());
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("button_denglu")));
    EXPECT_FALSE(registration().isVisible());
    EXPECT_TRUE(panel().isVisible());
}

}  // namespace
}  // namespace hub
