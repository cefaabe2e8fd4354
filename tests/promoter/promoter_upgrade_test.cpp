// The promoter upgrade: the level list and its apply buttons, the
// application form's checks and request, and the place picker over the
// loopback phone web API.
#include <gtest/gtest.h>

#include <ostream>

#include "common/PlatformBusiness.h"
#include "engine/Crypto.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "promoter/LayerCitySelector.h"
#include "promoter/LayerTGApplyUpgrade.h"
#include "promoter/LayerTGUpgradeDetail.h"
#include "tests/promoter/PromoterScreenFixture.h"

namespace promotertest {
namespace {

using nlohmann::json;
using promoter::LayerTGApplyUpgrade;
using promoter::LayerTGUpgradeDetail;

// The tests choose the list's name themselves, while the form is opened by the list layer and so
// goes by that layer's constant.
constexpr const char* kList = "btnDetailLayer";
constexpr const char* kForm = LayerTGUpgradeDetail::kFormName;
// Given to the app as a setting and used again to work out the signature the place picker must
// send.
constexpr const char* kSignKey = "PHONE-SIGN-KEY";

// Three levels with ids 1 to 3 in order, so list item i is level i + 1. The description is
// URL-encoded, while the title is plain text.
json levels() {
    json list = json::array();
    for (int id = 1; id <= 3; ++id)
        list.push_back(
            {{"spreaderTypeId", id},
             {"spreaderTypeName", "等级" + std::to_string(id)},
             {"typeDescription1",
              {{{"title", "进阶条件"}, {"description", "%E9%82%80%E8%AF%B7+10%E4%BA%BA"}}}}});
    return list;
}

// The login record decides what the list offers: a promoter of level n can apply for level n + 1,
// which is list item n. Tests pick that state through begin() and read the buttons with
// applyButton().
class PromoterUpgradeTest : public PromoterScreenFixture {
  protected:
    // The level list is configured before the login, and both are in place before a test opens the
    // layer. A null record skips the login.
    void begin(const json& record) {
        script().settings["phone_api_sign_key"] = kSignKey;
        start("android");
        ASSERT_TRUE(configured({{"spreaderTypeList", levels()}}));
        if (!record.is_null()) {
            ASSERT_TRUE(loggedIn(record));
        }
        // The default answer accepts an application; a test that needs another status calls
        // answer() again before pressing.
        answer("applyupgrade", {{"applyStatus", 0}});
    }
    // Returns null when the list is missing or the item is out of range. A hidden button is still
    // returned, so callers check isVisible() themselves.
    std::shared_ptr<engine::Node> applyButton(size_t item) {
        auto list = std::dynamic_pointer_cast<engine::ui::ListView>(
            at(std::string(kList) + "/frameBg/listView"));
        if (!list || item >= list->getItems().size()) return nullptr;
        return promoter::PromoterUi::find(list->getItems()[item], "btnApply");
    }
    // The number is that of the edit box: 1 phone, 2 name, 4 identity card, 5 WeChat. Box 3 holds
    // the place, which tests set through setCityString() or the picker. Setting the string
    // directly leaves the keyboard out of it.
    void fill(int n, const std::string& value) {
        auto field = std::dynamic_pointer_cast<engine::ui::TextField>(
            at(std::string(kForm) + "/frameBg/editBoxBg" + std::to_string(n) + "/textField"));
        ASSERT_TRUE(field) << n;
        field->setString(value);
    }
    void openForm() {
        // Level 0 with status 1 makes the first item's button usable, so the form that opens
        // applies for level 1.
        ASSERT_NO_FATAL_FAILURE(begin({{"spreaderTypeId", 0}, {"applyStatus", 1}}));
        open<LayerTGUpgradeDetail>(kList);
        auto button = applyButton(0);
        ASSERT_TRUE(button && button->isVisible());
        // The path names no item, though every item has a btnApply. The press lands on the first
        // one, as the level 1 in the sent request shows.
        ASSERT_TRUE(tap(std::string(kList) + "/frameBg/listView/btnApply"));
        ASSERT_TRUE(at(kForm));
        advance(0.5);  // the form's pop-in
    }
};

// A level 1 promoter may apply for level 2 only, so items 0 and 2 hide their buttons. Status 0
// means an application is pending: item 1 keeps its button in sight, but disabled and relabelled.
TEST_F(PromoterUpgradeTest, OnlyTheNextLevelCanBeAppliedFor) {
    ASSERT_NO_FATAL_FAILURE(begin({{"spreaderTypeId", 1}, {"applyStatus", 0}}));
    auto list = open<LayerTGUpgradeDetail>(kList);
    // Checking the last item first proves the list is long enough for the lookups of items 0 and 1
    // below.
    ASSERT_TRUE(applyButton(2));
    EXPECT_FALSE(applyButton(0)->isVisible());
    EXPECT_FALSE(applyButton(2)->isVisible());
    auto next = std::dynamic_pointer_cast<engine::ui::Widget>(applyButton(1));
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(next->isTouchEnabled());
    EXPECT_EQ(promoter::PromoterUi::textOf(next), LayerTGUpgradeDetail::kUnderReview);
    list->show();
    advance(0.5);
    snap("promoter_upgrade_detail");

    // The review ends: the record raised by another screen brings the button back.
    answer("getspreaderinfo", {{"spreaderTypeId", 1}, {"applyStatus", 2}});
    const size_t before = requestCount();
    mgr().sendGetSpreaderInfoReq();
    ASSERT_TRUE(settle(before + 1));
    // The same widget is checked as before the reply, so the open list has to update its button in
    // place; a rebuilt list would leave this pointer on a stale one.
    EXPECT_TRUE(next->isTouchEnabled());
    EXPECT_EQ(promoter::PromoterUi::textOf(next), LayerTGUpgradeDetail::kApply);
}

// From level 2 upwards the record already holds the personal details, so pressing the button sends
// them straight away and no form opens.
TEST_F(PromoterUpgradeTest, SeniorPromoterAppliesWithTheStoredDetails) {
    ASSERT_NO_FATAL_FAILURE(begin({{"spreaderTypeId", 2},
                                   {"applyStatus", 1},
                                   {"realName", "张三"},
                                   {"phone", "13800138000"},
                                   {"proId", 19},
                                   {"cityId", 1601},
                                   {"wechat", "zs01"},
                                   {"idCard", "11010519491231002X"}}));
    open<LayerTGUpgradeDetail>(kList)->show();
    advance(0.5);
    auto third = applyButton(2);
    ASSERT_TRUE(third && third->isVisible());
    // Counted before the tap on the list as well, so a request wrongly sent by that tap would show
    // up in the single application expected below.
    const size_t before = requestCount();
    answer("applyupgrade", {{"applyStatus", 2}, {"refusal", "资料不全"}});
    ASSERT_TRUE(tap(std::string(kList) + "/frameBg/listView"));  // a tap on the list is no press
    EXPECT_EQ(overlays(), 0u);
    // Press the level-3 item's button.
    auto world = testkit::worldCentre(*third);
    // Tapped by position, because a path to btnApply would not say which item is meant.
    testkit::tapAt(world);
    ASSERT_TRUE(settle(before + 2));  // the application and the refreshed record
    auto s = seen("applyupgrade");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].signOk);
    // The level applied for is the pressed item's id, one above the promoter's own 2.
    EXPECT_EQ(s[0].fields["applyPromotersTypeID"], 3);
    EXPECT_EQ(s[0].fields["realName"], "张三");
    EXPECT_EQ(s[0].fields["phone"], "13800138000");
    EXPECT_EQ(s[0].fields["proId"], 19);
    EXPECT_EQ(s[0].fields["cityId"], 1601);
    EXPECT_EQ(s[0].fields["idCard"], "11010519491231002X");
    // Status 2 is a refusal, and its reason is shown to the player word for word.
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"资料不全"});
    EXPECT_FALSE(at(kForm));
}

// A second tap where the button lies, with the form already open, must not stack another form.
TEST_F(PromoterUpgradeTest, OrdinaryPromoterGetsOneForm) {
    ASSERT_NO_FATAL_FAILURE(openForm());
    ASSERT_TRUE(tap(std::string(kList) + "/frameBg/listView/btnApply"));
    EXPECT_EQ(namedOnScene(kForm), 1u);
    EXPECT_EQ(overlays(), 0u);
    advance(0.5);
    snap("promoter_upgrade_form");
}

// One filled-in form and its expected outcome. The texts are what the player types, before any
// trimming or change of case; with place false no place is set.
struct FormCase {
    const char* name;
    const char* phone;
    const char* realName;
    bool place;
    const char* idCard;
    const char* wechat;
    const char* toast;  // nullptr: sent
};

// Cases print by their names.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// Each refused row breaks a single field, so its toast shows which check fired. Several rows have
// the right length on purpose: "+3800138000", "1380013800a" and "1.38001e+10" are all 11
// characters and "-10105194912310021" is 18, so a length check or a number parser alone would let
// some through. A WeChat id made only of Chinese characters is refused, while one mixed with Latin
// letters passes.
const FormCase kForms[] = {
    {"Valid", "13800138000", " 李四 ", true, "110105194912310021", "lisi_01", nullptr},
    {"LowerCaseXIsSentUpper", "13800138000", "李四", true, "11010519491231002x", "", nullptr},
    {"MixedWeChatPasses", "13800138000", "李四", true, "110105194912310021", "李si", nullptr},
    {"TenDigitPhone", "1380013800", "李四", true, "110105194912310021", "",
     LayerTGApplyUpgrade::kBadPhone},
    {"PhoneWithALetter", "1380013800a", "李四", true, "110105194912310021", "",
     LayerTGApplyUpgrade::kBadPhone},
    {"PhoneWithASign", "+3800138000", "李四", true, "110105194912310021", "",
     LayerTGApplyUpgrade::kBadPhone},
    {"PhoneAsExponent", "1.38001e+10", "李四", true, "110105194912310021", "",
     LayerTGApplyUpgrade::kBadPhone},
    {"BlankName", "13800138000", "   ", true, "110105194912310021", "",
     LayerTGApplyUpgrade::kNoName},
    {"NoPlace", "13800138000", "李四", false, "110105194912310021", "",
     LayerTGApplyUpgrade::kNoPlace},
    {"SeventeenDigits", "13800138000", "李四", true, "11010519491231002", "",
     LayerTGApplyUpgrade::kBadIdCard},
    {"EndsInY", "13800138000", "李四", true, "11010519491231002Y", "",
     LayerTGApplyUpgrade::kBadIdCard},
    {"SignInside", "13800138000", "李四", true, "-10105194912310021", "",
     LayerTGApplyUpgrade::kBadIdCard},
    {"ChineseWeChat", "13800138000", "李四", true, "110105194912310021", "微信号",
     LayerTGApplyUpgrade::kBadWeChat},
};

// Runs the one test below once for each row of kForms, on a fresh fixture each time.
class UpgradeFormTest : public PromoterUpgradeTest,
                        public ::testing::WithParamInterface<FormCase> {};

// Fills the form, presses submit and then takes one of two ways: a refused row ends at its toast,
// a sent row goes on to the request's fields, the tip and the log.
TEST_P(UpgradeFormTest, ChecksOrSends) {
    const FormCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openForm());
    auto form = std::dynamic_pointer_cast<LayerTGApplyUpgrade>(at(kForm));
    ASSERT_NO_FATAL_FAILURE(fill(1, c.phone));
    ASSERT_NO_FATAL_FAILURE(fill(2, c.realName));
    ASSERT_NO_FATAL_FAILURE(fill(4, c.idCard));
    ASSERT_NO_FATAL_FAILURE(fill(5, c.wechat));
    // Set on the form directly, without the picker; the array holds the province first and the
    // city second.
    if (c.place)
        form->setCityString(json{{{"id", 19}, {"name", "广东"}}, {{"id", 1601}, {"name", "广州"}}});
    const size_t before = requestCount();
    ASSERT_TRUE(tap(std::string(kForm) + "/frameBg/btnSubmit"));
    if (c.toast) {
        EXPECT_EQ(tips().toasts, std::vector<std::string>{c.toast});
        EXPECT_EQ(overlays(), 0u);
        return;
    }
    // Two requests again: the application, then the refreshed record.
    ASSERT_TRUE(settle(before + 2));
    auto s = seen("applyupgrade");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].signOk);
    EXPECT_EQ(s[0].fields["phone"], c.phone);
    // The name goes out trimmed, so " 李四 " is sent as "李四".
    EXPECT_EQ(s[0].fields["realName"], LayerTGApplyUpgrade::trim(c.realName));
    std::string id = c.idCard;
    // A final x is sent in upper case: 11010519491231002x becomes 11010519491231002X. No row has
    // an empty card number, so back() is valid.
    if (id.back() == 'x') id.back() = 'X';
    EXPECT_EQ(s[0].fields["idCard"], id);
    EXPECT_EQ(s[0].fields["wechat"], c.wechat);
    EXPECT_EQ(s[0].fields["proId"], 19);
    EXPECT_EQ(s[0].fields["cityId"], 1601);
    EXPECT_EQ(s[0].fields["applyPromotersTypeID"], 1);
    // Status 0: the tip, and the form closes.
    EXPECT_EQ(tipTexts(), std::vector<std::string>{LayerTGApplyUpgrade::kSubmitted});
    EXPECT_FALSE(at(kForm));
    // Nothing personal reached the log.
    for (const auto& line : logLines()) {
        EXPECT_EQ(line.find(c.phone), std::string::npos) << line;
        EXPECT_EQ(line.find(id), std::string::npos) << line;
        EXPECT_EQ(line.find("李四"), std::string::npos) << line;
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Fields, UpgradeFormTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromoterUpgradeTest, TheFrameRisesWhileAFieldHasTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(openForm());
    auto frame = at(std::string(kForm) + "/frameBg");
    const float y = frame->getPositionY();
    auto phone = std::dynamic_pointer_cast<engine::ui::TextField>(
        at(std::string(kForm) + "/frameBg/editBoxBg1/textField"));
    // The keyboard is attached by hand, since the lift follows the field's keyboard state and not
    // the tap.
    phone->attachWithIME();
    EXPECT_EQ(frame->getPositionY(), y + LayerTGApplyUpgrade::kKeyboardLift);
    phone->detachWithIME();
    // The frame must return to exactly where it started; otherwise it would drift with each field
    // the player visits.
    EXPECT_EQ(frame->getPositionY(), y);
}

// Checks both sides of the limit: at 14 characters the cursor shows, at 15 it is gone, and
// deleting one brings it back. The limit counts characters, not bytes: each of these takes three
// bytes in UTF-8, so 14 of them are already 42 bytes.
TEST_F(PromoterUpgradeTest, ACursorShowsUntilAFieldHoldsMoreThanFourteenCharacters) {
    ASSERT_NO_FATAL_FAILURE(openForm());
    auto name = std::dynamic_pointer_cast<engine::ui::TextField>(
        at(std::string(kForm) + "/frameBg/editBoxBg2/textField"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->isCursorEnabled());
    name->attachWithIME();
    // The text goes in through the keyboard's own entry point, unlike fill(), which replaces the
    // string.
    name->insertText("一二三四五六七八九十一二三四");  // 14 characters
    EXPECT_TRUE(name->isCursorEnabled());
    name->insertText("五");
    EXPECT_FALSE(name->isCursorEnabled());
    name->deleteBackward();
    EXPECT_TRUE(name->isCursorEnabled());
    name->detachWithIME();
}

// A refusal keeps the form open so the player can correct it, while status 1 closes it with a
// toast. Status 0 is covered by ChecksOrSends.
TEST_F(PromoterUpgradeTest, ReplyStatusesOfTheForm) {
    ASSERT_NO_FATAL_FAILURE(openForm());
    auto form = std::dynamic_pointer_cast<LayerTGApplyUpgrade>(at(kForm));
    ASSERT_NO_FATAL_FAILURE(fill(1, "13800138000"));
    ASSERT_NO_FATAL_FAILURE(fill(2, "李四"));
    ASSERT_NO_FATAL_FAILURE(fill(4, "110105194912310021"));
    form->setCityString(json{{{"id", 19}, {"name", "广东"}}, {{"id", 1601}, {"name", "广州"}}});
    // The field shows the province and city names joined without a separator.
    EXPECT_EQ(text(std::string(kForm) + "/frameBg/editBoxBg3/textField"), "广东广州");

    answer("applyupgrade", {{"applyStatus", 2}, {"refusal", "身份证已使用"}});
    size_t before = requestCount();
    ASSERT_TRUE(tap(std::string(kForm) + "/frameBg/btnSubmit"));
    ASSERT_TRUE(settle(before + 2));
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"身份证已使用"});
    ASSERT_TRUE(at(kForm));

    answer("applyupgrade", {{"applyStatus", 1}});
    before = requestCount();
    // The fields are not filled again: the second press sends what the form kept after the
    // refusal.
    ASSERT_TRUE(tap(std::string(kForm) + "/frameBg/btnSubmit"));
    ASSERT_TRUE(settle(before + 2));
    // This reply answers with a toast; the refusal before it raised a tip, so the toast list holds
    // just this one.
    EXPECT_EQ(tips().toasts, std::vector<std::string>{LayerTGApplyUpgrade::kAlreadySenior});
    EXPECT_FALSE(at(kForm));
}

// The form tells three answers apart. No value means the picker was cancelled and changes nothing;
// a province alone is reported and the earlier place stays; two entries with a name missing clear
// the place. The steps build on each other, as the first choice is what the next two must
// preserve.
TEST_F(PromoterUpgradeTest, PlaceAnswersOfThePicker) {
    ASSERT_NO_FATAL_FAILURE(openForm());
    auto form = std::dynamic_pointer_cast<LayerTGApplyUpgrade>(at(kForm));
    // nlohmann::json reads a list of key and value pairs as an object and a list of objects as an
    // array, so this is an array of province and city.
    const json chosen = {{{"id", 19}, {"name", "广东"}}, {{"id", 1601}, {"name", "广州"}}};
    form->setCityString(chosen);
    form->setCityString(std::nullopt);  // cancel
    EXPECT_EQ(form->place(), chosen);
    EXPECT_TRUE(tips().toasts.empty());
    form->setCityString(json{{{"id", 20}, {"name", "广西"}}});  // a province alone
    EXPECT_EQ(tips().toasts, std::vector<std::string>{LayerTGApplyUpgrade::kBadPlace});
    EXPECT_EQ(form->place(), chosen);
    form->setCityString(json{{{"id", 20}}, {{"id", 2001}, {"name", "南宁"}}});  // a name missing
    EXPECT_TRUE(form->place().is_null());
    EXPECT_EQ(text(std::string(kForm) + "/frameBg/editBoxBg3/textField"), "");
}

// ---- the place picker over the phone web API ----

class CitySelectorTest : public PromoterUpgradeTest {
  protected:
    // Plays the place service. Both the provinces and the cities of 19 are returned in descending
    // id order, so the tests can tell whether the picker sorts them; any other province gets a
    // single city.
    void SetUp() override {
        PromoterUpgradeTest::SetUp();
        server.setHandler("/do.aspx", [this](const testkit::RecordedRequest& r) {
            const std::string level = r.param("level").value_or("");
            const std::string fid = r.param("fid").value_or("");
            {
                // The handler writes jd_ while the test body reads it through jd(), so both take
                // the mutex. The inner block releases it before the reply is built.
                std::lock_guard<std::mutex> lock(jdMutex_);
                jd_.push_back({level, fid, r.param("sign").value_or("")});
            }
            json data = json::array();
            if (level == "1")
                data = {{{"id", 20}, {"name", "广西"}}, {{"id", 19}, {"name", "广东"}}};
            else if (fid == "19")
                data = {{{"id", 1602}, {"name", "深圳"}}, {{"id", 1601}, {"name", "广州"}}};
            else
                data = {{{"id", 2001}, {"name", "南宁"}}};
            return testkit::HttpReply(200, json{{"Result", 10000}, {"Data", data}}.dump(),
                                      "application/json");
        });
    }
    // The parameters of one request as the service received them, in order of arrival.
    struct Jd {
        std::string level, fid, sign;
    };
    // Returns a copy, so a test can look at it without holding the lock.
    std::vector<Jd> jd() {
        std::lock_guard<std::mutex> lock(jdMutex_);
        return jd_;
    }
    // Waits until n requests in total have arrived, counted from the start of the test, and the
    // loading node is hidden or gone. The count alone would be too early: the server records a
    // request before the picker has the reply.
    bool listed(size_t n) {
        return runUntil([&] {
            auto loading = scene()->getChildByName(common::PlatformBusiness::kLoadingName);
            return jd().size() >= n && (!loading || !loading->isVisible());
        });
    }
    std::string row(size_t i) {
        auto cell = picker_.lock()->table()->cellAtIndex(i);
        return cell ? promoter::PromoterUi::textOf(cell->getChildByName("lblName")) : "<none>";
    }
    void pick(size_t i) {
        auto cell = picker_.lock()->table()->cellAtIndex(i);
        ASSERT_TRUE(cell);
        testkit::tapAt(testkit::worldCentre(*cell));
    }
    // Held weakly so that expired() can prove the picker is destroyed on confirm; an owning
    // pointer here would keep it alive.
    std::weak_ptr<promoter::LayerCitySelector> picker_;
    std::mutex jdMutex_;
    std::vector<Jd> jd_;
};

TEST_F(CitySelectorTest, ChoosesAProvinceAndACity) {
    ASSERT_NO_FATAL_FAILURE(openForm());
    // Must come before the picker is opened, because opening it sends the province request at
    // once.
    common::PlatformBusiness::setRoot(server.url("/do.aspx?"));
    ASSERT_TRUE(tap(std::string(kForm) + "/frameBg/editBoxBg3"));
    ASSERT_TRUE(tap(std::string(kForm) + "/frameBg/editBoxBg3"));  // no second picker
    auto form = std::dynamic_pointer_cast<LayerTGApplyUpgrade>(at(kForm));
    // Also called directly, so the single-picker rule is tested even if the open picker swallowed
    // the second tap.
    form->onTouchCity();
    size_t pickers = 0;
    for (const auto& child : form->getChildren())
        pickers += child->getName() == LayerTGApplyUpgrade::kPickerName;
    EXPECT_EQ(pickers, 1u);
    picker_ = std::dynamic_pointer_cast<promoter::LayerCitySelector>(
        form->getChildByName(LayerTGApplyUpgrade::kPickerName));
    ASSERT_TRUE(picker_.lock());
    ASSERT_TRUE(listed(1));
    // Three attempts to open it cost one request.
    ASSERT_EQ(jd().size(), 1u);
    EXPECT_EQ(jd()[0].level, "1");
    EXPECT_EQ(jd()[0].fid, "");
    // For the province list the signature is the MD5, in hex, of the level "1" followed by the
    // key.
    EXPECT_EQ(jd()[0].sign, engine::crypto::md5Hex(std::string("1") + kSignKey));
    EXPECT_EQ(row(0), "广东");  // sorted by id
    EXPECT_EQ(row(1), "广西");
    // The city tab stays hidden until a province is chosen; after that it shows a prompt until a
    // city is picked.
    EXPECT_FALSE(shown(std::string(kForm) + "/citySelector/Image_bg/text_2"));
    snap("promoter_city_selector");

    ASSERT_NO_FATAL_FAILURE(pick(1));  // 广西
    ASSERT_TRUE(listed(2));
    EXPECT_EQ(jd()[1].fid, "20");
    EXPECT_EQ(text(std::string(kForm) + "/citySelector/Image_bg/text_2"), "请选择");
    EXPECT_EQ(row(0), "南宁");
    // Back to the provinces from memory, then another province.
    ASSERT_TRUE(tap(std::string(kForm) + "/citySelector/Image_bg/text_1"));
    // Still two requests, so going back did not load the provinces again.
    EXPECT_EQ(jd().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(pick(0));  // 广东
    ASSERT_TRUE(listed(3));
    EXPECT_EQ(jd()[2].fid, "19");
    EXPECT_EQ(row(0), "广州");
    // The service sent 1602 before 1601; sorted by id, row 1 is 1602, the id checked at the end.
    ASSERT_NO_FATAL_FAILURE(pick(1));  // 深圳
    EXPECT_EQ(text(std::string(kForm) + "/citySelector/Image_bg/text_2"), "深圳");
    ASSERT_TRUE(tap(std::string(kForm) + "/citySelector/Image_bg/panel_confirm"));
    EXPECT_TRUE(picker_.expired());
    EXPECT_EQ(text(std::string(kForm) + "/frameBg/editBoxBg3/textField"), "广东深圳");
    EXPECT_EQ(form->place()[1]["id"], 1602);
}

// Choosing a province loads its cities but picks none. Confirming then still closes the picker,
// and the form refuses the half answer and keeps its earlier place.
TEST_F(CitySelectorTest, ConfirmWithAProvinceOnlyKeepsTheEarlierPlace) {
    ASSERT_NO_FATAL_FAILURE(openForm());
    common::PlatformBusiness::setRoot(server.url("/do.aspx?"));
    auto form = std::dynamic_pointer_cast<LayerTGApplyUpgrade>(at(kForm));
    const json earlier = {{{"id", 20}, {"name", "广西"}}, {{"id", 2001}, {"name", "南宁"}}};
    form->setCityString(earlier);
    ASSERT_TRUE(tap(std::string(kForm) + "/frameBg/editBoxBg3"));
    picker_ = std::dynamic_pointer_cast<promoter::LayerCitySelector>(
        form->getChildByName(LayerTGApplyUpgrade::kPickerName));
    ASSERT_TRUE(listed(1));
    ASSERT_NO_FATAL_FAILURE(pick(0));
    ASSERT_TRUE(listed(2));
    ASSERT_TRUE(tap(std::string(kForm) + "/citySelector/Image_bg/panel_confirm"));
    EXPECT_EQ(tips().toasts, std::vector<std::string>{LayerTGApplyUpgrade::kBadPlace});
    EXPECT_EQ(form->place(), earlier);
    EXPECT_TRUE(picker_.expired());
}

}  // namespace
}  // namespace promotertest
