// The account services: rows by login kind, the binding state event, the
// details of a binding, and the change-account form's checks.
#include <gtest/gtest.h>

#include <any>
#include <mutex>

#include "common/PersonalUi.h"
#include "core/GlobalFunEvents.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "hub/DataTrans.h"
#include "hub/TipLog.h"
#include "personal/hall_new_grzx_ChangeAccount.h"
#include "personal/hall_new_grzx_Tip.h"
#include "personal/hall_new_grzx_XiangQing.h"
#include "personal/hall_new_grzx_ZhangHaoFuWu.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/personal/WaitFor.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

using personal::hall_new_grzx_ChangeAccount;
using personal::hall_new_grzx_ZhangHaoFuWu;

constexpr const char* kRows = "my_Zhanghaofuwu/hall_new_grzx_ZhangHaoFuWu/Img_Bg/PanelShow/";

class AccountServicesTest : public PersonalFixture {
  protected:
    float rowY(const char* row) {
        auto node = testkit::findInRunningScene(std::string(kRows) + row);
        return node ? node->getPosition().y : -1;
    }
    bool rowShown(const char* row) { return visible(std::string(kRows) + row); }
    void raiseState(const nlohmann::json& state) {
        engine::EventCustom event("OnBindStateResp", std::any(state));
        core::dispatchEventAndCheck(event);
    }
    // The user centre on the loopback server (its test root), counting the
    // state queries.
    void userCentreHere() {
        globals().TEST_MODE = "1";
        script().settings["user_centre_test_host"] = "127.0.0.1:" + std::to_string(server.port());
        script().aesEncrypt = [](const std::string& text, const std::string& key) {
            auto cipher = engine::crypto::aesEncrypt(engine::crypto::BlockMode::Ecb, key, "", text);
            return cipher ? engine::crypto::base64Encode(*cipher) : std::string();
        };
        server.setHandler("/v1/user/tpystatus", [this](const testkit::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(stateMutex_);
            ++stateQueries_;
            return testkit::HttpReply(200, R"({"code":"20001","msg":""})", "application/json");
        });
    }
    int stateQueries() {
        std::lock_guard<std::mutex> lock(stateMutex_);
        return stateQueries_;
    }
    std::mutex stateMutex_;
    int stateQueries_ = 0;
};

TEST_F(AccountServicesTest, EnteringAsksForTheStateAndEachBindingSuccessAsksAgain) {
    userCentreHere();
    user().setLoginType(11);
    open<hall_new_grzx_ZhangHaoFuWu>("my_Zhanghaofuwu");
    ASSERT_TRUE(waitFor([this] { return stateQueries() == 1; }, "the state query"));
    engine::EventCustom success("OnBlindSuccess", std::any(nlohmann::json{{"bindType", 6}}));
    core::dispatchEventAndCheck(success);
    ASSERT_TRUE(waitFor([this] { return stateQueries() == 2; }, "the second state query"));
    // Gone, the dialog hears no more successes.
    scene()->removeChildByName("my_Zhanghaofuwu");
    core::dispatchEventAndCheck(success);
    advance(0.3);
    EXPECT_EQ(stateQueries(), 2);
}

TEST_F(AccountServicesTest, TheBindButtonsCallTheHost) {
    globals().platform = "android";
    user().setLoginType(11);
    open<hall_new_grzx_ZhangHaoFuWu>("my_Zhanghaofuwu");
    raiseState({{"olvane", "brimo01"}});
    advance(1.0 / 60);
    const struct {
        const char* row;
        const char* call;
    } rows[] = {{"Node_Wx", "weChatBind"}, {"Node_Ali", "aliBind"}, {"Node_Sina", "sinaBind"}};
    const auto callsOf = [this](const std::string& method) {
        size_t n = 0;
        for (const auto& call : host().bridgeCalls())
            if (call.method == method) ++n;
        return n;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        ASSERT_TRUE(visible(std::string(kRows) + row.row + "/Btn_Bind"));
        ASSERT_TRUE(tap(std::string(kRows) + row.row + "/Btn_Bind"));
        EXPECT_EQ(callsOf(row.call), 1u);
    }
}

TEST_F(AccountServicesTest, AWeChatLoginListsTheOtherAccountsWithoutThePasswordChange) {
    user().setLoginType(6);
    open<hall_new_grzx_ZhangHaoFuWu>("my_Zhanghaofuwu");
    EXPECT_FALSE(rowShown("Node_Wx"));
    EXPECT_FLOAT_EQ(rowY("Node_brimo"), 217.5f);
    EXPECT_FLOAT_EQ(rowY("Node_Ali"), 130.5f);
    EXPECT_FLOAT_EQ(rowY("Node_Sina"), 43.5f);
    EXPECT_FALSE(visible(std::string(kRows) + "Node_brimo/Btn_Ifo"));
    EXPECT_FALSE(visible(std::string(kRows) + "Node_brimo/Btn_Bind"));
    EXPECT_FALSE(visible("my_Zhanghaofuwu/hall_new_grzx_ZhangHaoFuWu/Img_Bg/Btn_ChangePwd"));
}

TEST_F(AccountServicesTest, TheStateEventMarksEachRowAndItsDetail) {
    user().setLoginType(11);
    auto dialog = open<hall_new_grzx_ZhangHaoFuWu>("my_Zhanghaofuwu");
    EXPECT_FALSE(rowShown("Node_brimo"));
    EXPECT_FLOAT_EQ(rowY("Node_Wx"), 217.5f);
    EXPECT_TRUE(visible("my_Zhanghaofuwu/hall_new_grzx_ZhangHaoFuWu/Img_Bg/Btn_ChangePwd"));
    EXPECT_FALSE(visible("my_Zhanghaofuwu/hall_new_grzx_ZhangHaoFuWu/Img_Bg/PanelShow"));

    raiseState({{"olvane", "brimo01"}, {"weixin", ""}, {"alipay", "ali@pay"}});
    advance(1.0 / 60);
    EXPECT_TRUE(visible("my_Zhanghaofuwu/hall_new_grzx_ZhangHaoFuWu/Img_Bg/PanelShow"));
    EXPECT_TRUE(visible(std::string(kRows) + "Node_Wx/Btn_Bind"));
    EXPECT_FALSE(visible(std::string(kRows) + "Node_Wx/Btn_Ifo"));
    EXPECT_EQ(textAt(std::string(kRows) + "Node_Wx/Text_State"), "绑定状态：未绑定");
    EXPECT_TRUE(visible(std::string(kRows) + "Node_Ali/Btn_Ifo"));
    EXPECT_EQ(textAt(std::string(kRows) + "Node_Ali/Text_State"), "绑定状态：已绑定");
    EXPECT_EQ(dialog->olvaneAcc, "brimo01");
    EXPECT_EQ(dialog->weiboAcc, std::nullopt);
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_accountServices").empty());

    ASSERT_TRUE(tap(std::string(kRows) + "Node_Ali/Btn_Ifo"));
    std::shared_ptr<personal::hall_new_grzx_XiangQing> detail;
    for (const auto& child : dialog->getChildren())
        if (auto d = std::dynamic_pointer_cast<personal::hall_new_grzx_XiangQing>(child))
            detail = d;
    ASSERT_NE(detail, nullptr);
    const auto text = [&detail](const char* name) {
        return common::PersonalUi::textOf(
            common::PersonalUi::find(detail->Img_Bg, std::string("PanelShow/") + name));
    };
    EXPECT_EQ(text("Text_TypeContent"), "支付宝绑定");
    EXPECT_EQ(text("Text_AccountNum"), "ali@pay");
    EXPECT_FALSE(
        common::PersonalUi::find(detail->Img_Bg, "PanelShow/Btn_ChangeAccount")->isVisible());
}

TEST_F(AccountServicesTest, LeavingRemovesOnlyItsOwnListeners) {
    int heard = 0;
    auto other = engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
        "OnBindStateResp", [&heard](engine::EventCustom&) { ++heard; });
    open<hall_new_grzx_ZhangHaoFuWu>("my_Zhanghaofuwu");
    scene()->removeChildByName("my_Zhanghaofuwu");
    raiseState(nlohmann::json::object());
    EXPECT_EQ(heard, 1);
    engine::Director::getInstance().getEventDispatcher().removeEventListener(other);
}

TEST_F(AccountServicesTest, TheChangeAccountFormChecksInOrderAndStaysOpen) {
    struct Row {
        const char* account;
        const char* first;
        const char* second;
        std::optional<std::string> toast;
    };
    const Row rows[] = {
        {"abc", "", "", "账号长度不够"},
        {"abcd", "12345", "12345", "密码长度不够"},
        {"abcd", "123456", "123457", "两次密码输入不一致"},
        {"abcd", "123456", "123456", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hall_new_grzx_ChangeAccount::check(row.account, row.first, row.second), row.toast)
            << row.account << "/" << row.first;

    auto form = open<hall_new_grzx_ChangeAccount>("changeAccount");
    ASSERT_NE(form->m_edit_Accounts, nullptr);
    // The layout's fields give way to edit boxes of their names.
    auto placeholder = testkit::findInRunningScene(
        "changeAccount/hall_new_grzx_ChangeAccount/Img_Bg/PanelShow/TextField_1");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_NE(placeholder, form->m_edit_Accounts);
    EXPECT_EQ(form->m_edit_Password_1->getInputFlag(), engine::ui::EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(form->m_edit_Accounts->getMaxLength(), 16);
    form->m_edit_Accounts->setText("abc");
    ASSERT_TRUE(tap("changeAccount/hall_new_grzx_ChangeAccount/Img_Bg/PanelShow/Btn_Sure"));
    auto& log = dynamic_cast<hub::TipLog&>(hub::DataTrans::getInstance().tipPresenter());
    ASSERT_FALSE(log.toasts().empty());
    EXPECT_EQ(log.toasts().back(), "账号长度不够");
    ASSERT_TRUE(tap("changeAccount/hall_new_grzx_ChangeAccount/Img_Bg/PanelShow/Btn_Reset"));
    EXPECT_EQ(form->m_edit_Accounts->getText(), "");
    EXPECT_NE(scene()->getChildByName("changeAccount"), nullptr);
}

}  // namespace
}  // namespace personaltest

namespace personaltest {
namespace {

TEST_F(AccountServicesTest, ThePromptLeadsToTheFormAndTheSmallDialogsDraw) {
    auto host = engine::Node::create();
    host->setName("services");
    scene()->addChild(host);
    auto prompt = core::CXUiViewBase::create<personal::hall_new_grzx_Tip>();
    host->addChild(prompt);
    advance(1.0 / 60);
    const std::string tipPicture = testkit::snapshot(*scene(), "personal_grzxTip");
    ASSERT_FALSE(tipPicture.empty());
    EXPECT_TRUE(testkit::SnapshotImage::load(tipPicture).hasDetail(330, 200, 480, 240));
    testkit::tapAt(testkit::worldCentre(*common::PersonalUi::find(prompt->Img_Bg, "Btn_Yes")));
    advance(1.0 / 60);
    EXPECT_EQ(prompt->getParent(), nullptr);
    std::shared_ptr<hall_new_grzx_ChangeAccount> form;
    for (const auto& child : host->getChildren())
        if (auto f = std::dynamic_pointer_cast<hall_new_grzx_ChangeAccount>(child)) form = f;
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_grzxChangeAccount").empty());
    form->removeFromParent();

    auto detail = core::CXUiViewBase::create<personal::hall_new_grzx_XiangQing>();
    detail->setType(6, std::string("wx_openid_01"));
    host->addChild(detail);
    advance(1.0 / 60);
    EXPECT_EQ(common::PersonalUi::textOf(
                  common::PersonalUi::find(detail->Img_Bg, "PanelShow/Text_TypeContent")),
              "微信绑定");
    const std::string detailPicture = testkit::snapshot(*scene(), "personal_grzxDetail");
    ASSERT_FALSE(detailPicture.empty());
    EXPECT_TRUE(testkit::SnapshotImage::load(detailPicture).hasDetail(330, 180, 480, 280));
}

}  // namespace
}  // namespace personaltest
