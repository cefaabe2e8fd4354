// The lucky-bag prize: the real-name and phone gates before the address
// form, the form's checks, the claim read back and its answers.
#include <gtest/gtest.h>

#include <mutex>

#include "common/PersonalUi.h"
#include "common/PlatformBusiness.h"
#include "common/redBag_bindPhone.h"
#include "common/redBag_verifyID.h"
#include "core/GlobalFunEvents.h"
#include "core/SignedApiRequest.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ui/EditBox.h"
#include "personal/prizes/hall_new_fudaiDlg.h"
#include "personal/prizes/redBag_pickerview.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/personal/WaitFor.h"
#include "tests/support/FormFields.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

using common::PersonalUi;
using personal::hall_new_fudaiDlg;

// The Rid, Fundid and FundName given here must come back in the claim. The name mixes Chinese
// characters with a space, so the wire encoding is exercised too.
constexpr const char* kGoods =
    "<r><info Result=\"10000\"/><goods><item Flag=\"1\" Rid=\"77\" Fundid=\"5001\" FundType=\"6\" "
    "FundName=\"电饭煲 A\" Imgsrc=\"\" GoodsType=\"3\" FundCount=\"1\"/></goods></r>";

// The prize has its own endpoint on the test server, apart from the phone query, which replyJson()
// answers. Its handler serves the area list and records any other action as a claim, answering
// with claimReply_. Tests change that reply through answerClaims() and read what arrived through
// claims().
class LuckyBagPrizeTest : public PersonalFixture {
  protected:
    void SetUp() override {
        PersonalFixture::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it is checked
        // here before the server is used.
        if (HasFatalFailure()) return;
        server.setHandler("/prize.aspx", [this](const testkit::RecordedRequest& r) {
            const std::string action = r.param("action").value_or("");
            // Held for the whole handler, because claims_ and claimReply_ are also reached from
            // the test's side.
            std::lock_guard<std::mutex> lock(mutex_);
            if (action == "getjdlist") {
                // Level 1 yields a single province and the other levels an empty list, so choosing
                // the province leaves no city to pick.
                const bool top = r.param("level") == "1";
                nlohmann::json data = top ? nlohmann::json::array({{{"id", 44}, {"name", "广东"}}})
                                          : nlohmann::json::array();
                return testkit::HttpReply(200, nlohmann::json{{"Data", data}}.dump(),
                                          "application/json");
            }
            Seen s{action, {}};
            // The claim's body is encrypted and is opened with the test's key. If that fails the
            // fields stay empty, the claim is still counted, and the field checks then fail.
            if (auto plain = testkit::desPlain(kDesKey, r.body))
                s.fields = testkit::splitFormPairs(*plain);
            claims_.push_back(s);
            return testkit::HttpReply(200, claimReply_.dump(), "application/json");
        });
        // The root ends in a question mark so that the action and its parameters can follow
        // directly.
        common::PlatformBusiness::setRoot(server.url("/prize.aspx?"));
        doc_.load_string(kGoods);
    }
    // The name given here is the first part of the tap paths. The item is handed over once the
    // dialog is in the scene, and 0.4 seconds pass before a test touches it.
    std::shared_ptr<hall_new_fudaiDlg> openDialog() {
        auto dialog = core::CXUiViewBase::create<hall_new_fudaiDlg>();
        dialog->setName("fudai");
        scene()->addChild(dialog);
        dialog->refreshFudaiDlgData(doc_.child("r").child("goods").child("item"));
        advance(0.4);
        return dialog;
    }
    // Looks at the scene's direct children only and returns the first match, or null.
    template <class T>
    std::shared_ptr<T> sceneChildOf() {
        for (const auto& child : scene()->getChildren())
            if (auto t = std::dynamic_pointer_cast<T>(child)) return t;
        return nullptr;
    }
    // Returns a copy made under the lock, so the caller can read it while the handler goes on
    // adding.
    std::vector<Seen> claims() {
        std::lock_guard<std::mutex> lock(mutex_);
        return claims_;
    }
    void answerClaims(nlohmann::json reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        claimReply_ = std::move(reply);
    }
    static std::string formPath(const char* field) {
        return std::string("fudai/shouhuodizhi/Image_bg/") + field;
    }
    // Opens the form for a player with a bound phone.
    std::shared_ptr<hall_new_fudaiDlg> openForm() {
        replyJson("issetprotectorpbind",
                  {{"Result", 10000}, {"IsPhoneBind", 1}, {"Phone", "13800138000"}});
        auto dialog = openDialog();
        // EXPECT instead of ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(tap("fudai/fudaiDlg/Panel_3/Image_14/Button_15"));
        EXPECT_TRUE(waitFor([&dialog] { return dialog->getChildByName("shouhuodizhi") != nullptr; },
                            "the address form"));
        return dialog;
    }

    // pugi nodes are handles into their document, so it is kept as a member and outlives the item
    // passed to the dialog.
    pugi::xml_document doc_;
    std::mutex mutex_;
    std::vector<Seen> claims_;
    // Claims succeed unless a test sets another answer.
    nlohmann::json claimReply_ = {{"Result", 10000}, {"Message", "领取成功"}};
};

TEST_F(LuckyBagPrizeTest, APlayerWhoMustVerifyGetsTheRealNameForm) {
    // With this flag set, the receive button must stop at the real-name form and not go on to the
    // address.
    user().IsExchangeNeedRealVertify = 1;
    auto dialog = openDialog();
    EXPECT_EQ(dialog->fundGiftInfo().at("Fundid"), "5001");
    // The claim later sends this number as its type field, "0".
    EXPECT_EQ(dialog->fundGiftInfo().type, 0);
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_fudaiDlg").empty());
    ASSERT_TRUE(tap("fudai/fudaiDlg/Panel_3/Image_14/Button_15"));
    EXPECT_NE(sceneChildOf<common::redBag_verifyID>(), nullptr);
    EXPECT_EQ(dialog->getChildByName("shouhuodizhi"), nullptr);
}

TEST_F(LuckyBagPrizeTest, AVerifiedPlayerWithoutAPhoneGetsThePhoneBinding) {
    replyJson("issetprotectorpbind", {{"Result", 10000}, {"IsPhoneBind", 0}});
    auto dialog = openDialog();
    ASSERT_TRUE(tap("fudai/fudaiDlg/Panel_3/Image_14/Button_15"));
    // Called straight after the tap, while the first query is still unanswered, so the query count
    // must stay at one.
    dialog->onReceive();  // a double tap asks once
    ASSERT_TRUE(waitFor([this] { return sceneChildOf<common::redBag_bindPhone>() != nullptr; },
                        "the phone binding"));
    EXPECT_EQ(dialog->getChildByName("shouhuodizhi"), nullptr);
    EXPECT_EQ(seen("issetprotectorpbind").size(), 1u);
    // Asked again after the answer, the binding already open is not doubled.
    dialog->onReceive();
    ASSERT_TRUE(waitFor([this] { return seen("issetprotectorpbind").size() == 2; },
                        "the second phone query"));
    // Waiting for the query to arrive is not enough: its answer has to be handled too, since only
    // that could add a second binding.
    ASSERT_TRUE(settle(seen().size()));
    size_t bindings = 0;
    for (const auto& child : scene()->getChildren())
        if (std::dynamic_pointer_cast<common::redBag_bindPhone>(child)) ++bindings;
    EXPECT_EQ(bindings, 1u);
}

TEST_F(LuckyBagPrizeTest, OffTheDesktopTheFormsBoxesUseThePlaceholderFont) {
    // Set before the dialog is built, because the kind of text box is chosen from the platform.
    globals().platform = "android";
    auto dialog = openDialog();
    dialog->openAddressForm();
    for (const char* field : {"name_text", "address_text", "phone_text"}) {
        // The edit box is a node of its own, named after the text it stands for with "_edit"
        // added.
        auto edit = std::dynamic_pointer_cast<engine::ui::EditBox>(
            testkit::findInRunningScene(formPath((std::string(field) + "_edit").c_str())));
        ASSERT_NE(edit, nullptr) << field;
        EXPECT_EQ(edit->getPlaceholderFontName(), "fzzyjt.TTF");
        EXPECT_EQ(edit->getPlaceholderFontSize(), 24);
    }
}

TEST_F(LuckyBagPrizeTest, TheFormChecksItsEntriesInOrder) {
    struct Row {
        const char* name;
        bool area;
        const char* address;
        const char* phone;
        std::optional<std::string> tip;
    };
    // Each faulty row breaks a single entry, so its tip can come from that check alone.
    // "1380013800a" has eleven characters and fails for the letter; the last row is complete and
    // gives no tip.
    const Row rows[] = {
        {"", true, "路1号", "13800138000", "请输入您的姓名"},
        {"张三", false, "路1号", "13800138000", "请选择收货地址"},
        {"张三", true, "", "13800138000", "请输入详细地址"},
        {"张三", true, "路1号", "1380013800", "手机号码格式错误"},
        {"张三", true, "路1号", "1380013800a", "手机号码格式错误"},
        {"张三", true, "路1号", "13800138000", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hall_new_fudaiDlg::checkForm(row.name, row.area, row.address, row.phone), row.tip)
            << row.phone;
}

TEST_F(LuckyBagPrizeTest, TheClaimCarriesTheFormOnceAndASuccessClosesTheDialog) {
    auto dialog = openForm();
    auto panel = PersonalUi::find(dialog->getChildByName("shouhuodizhi"), "Image_bg");
    // Remembered to check that the panel moves up for the picker and returns to exactly this
    // place.
    const engine::Vec2 placed = panel->getPosition();
    type(formPath("name_text"), "张三");
    type(formPath("address_text"), "科技园 1号");
    type(formPath("phone_text"), "13800138000");
    // Everything but the area is filled in, so the form stops here and no claim is sent.
    ASSERT_TRUE(tap(formPath("btn_commit")));
    EXPECT_EQ(tips().back(), "请选择收货地址");

    ASSERT_TRUE(tap(formPath("area_text")));
    EXPECT_FLOAT_EQ(panel->getPosition().y, placed.y + hall_new_fudaiDlg::kPickerLift);
    std::shared_ptr<personal::redBag_pickerview> picker;
    // The picker is a child of the dialog, not of the form, and is found by its type.
    for (const auto& child : dialog->getChildren())
        if (auto p = std::dynamic_pointer_cast<personal::redBag_pickerview>(child)) picker = p;
    ASSERT_NE(picker, nullptr);
    // The provinces come from the server, so the choice has to wait until the list holds its one
    // entry.
    ASSERT_TRUE(
        waitFor([&picker] { return picker->curViewDataBase.size() == 1; }, "the provinces"));
    picker->onChoose(0);  // a province without cities completes the choice
    // The picker closes only after the city list has come back empty, hence another wait.
    ASSERT_TRUE(
        waitFor([&picker] { return picker->getParent() == nullptr; }, "the picker closing"));
    EXPECT_EQ(textAt(formPath("area_text")), "广东");
    EXPECT_FLOAT_EQ(panel->getPosition().y, placed.y);
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_fudaiForm").empty());

    answerClaims({{"Result", 20001}, {"Message", "库存不足"}});
    ASSERT_TRUE(tap(formPath("btn_commit")));
    ASSERT_TRUE(tap(formPath("btn_commit")));  // one claim per answer
    // Waiting for this tip, not just for the claim, makes sure the answer has been handled before
    // the claims are counted.
    ASSERT_TRUE(
        waitFor([this] { return !tips().empty() && tips().back() == "库存不足"; }, "the refusal"));
    ASSERT_EQ(claims().size(), 1u);
    EXPECT_NE(dialog->getChildByName("shouhuodizhi"), nullptr);
    // A refusal must not cost the player what was typed.
    EXPECT_EQ(textAt(formPath("name_text")), "张三");

    const Seen claim = claims()[0];
    EXPECT_EQ(claim.field("type"), "0");
    EXPECT_EQ(claim.field("rid"), "77");
    EXPECT_EQ(claim.field("fundid"), "5001");
    // The item has no such attribute, and the value is sent empty.
    EXPECT_EQ(claim.field("rewardid"), "");
    // The texts are compared in their wire form, as they travel encoded and not as plain UTF-8.
    EXPECT_EQ(claim.field("fundname"), core::SignedApiRequest::wireText("电饭煲 A"));
    EXPECT_EQ(claim.field("realname"), core::SignedApiRequest::wireText("张三"));
    EXPECT_EQ(claim.field("address"), core::SignedApiRequest::wireText("科技园 1号"));
    EXPECT_EQ(claim.field("phone"), "13800138000");
    EXPECT_EQ(claim.field("provinceid"), "44");
    EXPECT_EQ(claim.field("provincename"), core::SignedApiRequest::wireText("广东"));
    // Empty because the chosen province has no cities.
    EXPECT_EQ(claim.field("cityid"), "");
    EXPECT_EQ(claim.field("sign"), expectedSign(claim));

    // The listener counts into this local by reference, so it is removed again before the test
    // ends.
    int reloads = 0;
    auto listener = engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
        "SHI_WU_IS_SEND_BACK", [&reloads](engine::EventCustom&) { ++reloads; });
    answerClaims({{"Result", 10000}, {"Message", "领取成功"}});
    ASSERT_TRUE(tap(formPath("btn_commit")));
    // The claim's success is announced through this event, so that the bag reloads; a refusal
    // above raised no such expectation.
    ASSERT_TRUE(waitFor([&reloads] { return reloads == 1; }, "the bag's reload event"));
    advance(0.3);
    EXPECT_EQ(scene()->getChildByName("fudai"), nullptr);
    EXPECT_EQ(tips().back(), "领取成功");
    engine::Director::getInstance().getEventDispatcher().removeEventListener(listener);
    // The log is read after a refused and an accepted claim: neither the phone number nor the
    // encoded name may appear in it.
    for (const auto& line : logLines()) {
        EXPECT_EQ(line.find("13800138000"), std::string::npos) << line;
        EXPECT_EQ(line.find(core::SignedApiRequest::wireText("张三")), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace personaltest
