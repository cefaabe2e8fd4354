// The bag's prize rows, their claim routing and address form, and the
// prize-claim dialog, against the loopback phone web API. The bag itself
// belongs to the personal centre; a small stand-in offers what the rows ask
// of it and records what they did.
#include <gtest/gtest.h>

#include "common/PlatformBusiness.h"
#include "core/Loading.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "shop/mjhall_getGiftDlg.h"
#include "shop/mjhall_realGift.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/HttpWait.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace shop {
namespace {

// A null node or one that is not a Text gives the marker "<no text>", so a missing label fails its
// comparison with a readable value instead of crashing. It also stays distinct from a Text holding
// an empty string, which one record row expects.
std::string textOf(const engine::NodePtr& node) {
    auto text = std::dynamic_pointer_cast<engine::ui::Text>(node);
    return text ? text->getString() : "<no text>";
}

engine::NodePtr runningScene() { return engine::Director::getInstance().getRunningScene(); }

// ASSERT_NE leaves just this helper, not the test that called it. A missing button is recorded as
// a failure and the caller carries on with its next line.
void tapNode(const engine::NodePtr& node) {
    ASSERT_NE(node, nullptr);
    testkit::tapAt(testkit::worldCentre(*node));
}

// The rows get this object as their bag, so it has to be a scene node and a PrizeBag at once. Its
// overrides count calls and act on nothing: the bag stays in the scene after onCloseClick, and a
// test can tap the same row again.
class StandInBag : public engine::Node, public PrizeBag {
  public:
    std::shared_ptr<mjhall_getGiftDlg> prizeClaimDialog() override { return dialog; }
    std::function<void()> jumpToMatch() override { return jump; }
    void onCloseClick() override { ++closed; }
    void refreshPrizeTab() override { ++refreshed; }

    std::shared_ptr<mjhall_getGiftDlg> dialog;
    // Empty until a test fills it, which stands for a bag that has nowhere to jump to.
    std::function<void()> jump;
    int closed = 0;
    int refreshed = 0;
};

class PrizeScreensTest : public ShopFixture {
  protected:
    // The phone query is given a good answer here because a tap on a claim button sends it before
    // the prize is routed; without it claim() would have no answer to go on with. The boot comes
    // before the dialog and bag are built, as they are hung in the running scene.
    void SetUp() override {
        ShopFixture::SetUp();
        bootOn("android");
        cipherBodies();
        core::UserInfo::getInstance().setUserID(kUser);
        common::PlatformBusiness::setRoot(server.url("/do.aspx?"));
        replyJson("issetprotectorpbind",
                  R"({"Result":10000,"IsPhoneBind":1,"Phone":"13800000000"})");
        bag = std::make_shared<StandInBag>();
        bag->dialog = mjhall_getGiftDlg::create();
        bag->dialog->setCallBackFun([this] { ++claimCallbacks; });
        bag->addChild(bag->dialog, 10);
        // Hidden at the start, so a visible dialog after a claim proves that the claim opened it.
        bag->dialog->setVisible(false);
        runningScene()->addChild(bag);
    }
    // A goods entry element, as the goods list carries it.
    pugi::xml_node entry(const std::map<std::string, std::string>& attributes) {
        // The element is appended to the fixture's document, which owns it. The returned value is
        // a light handle that stays usable as long as that document does, so a row may go on
        // reading it after this call.
        pugi::xml_node node = doc.append_child("item");
        for (const auto& [name, value] : attributes)
            node.append_attribute(name.c_str()) = value.c_str();
        return node;
    }
    // The builder object is kept in rows for the length of the test, so it is still there when the
    // row's buttons are tapped later. Rows share one position, so two made in the same test would
    // lie on top of each other.
    engine::NodePtr prizeRow(const std::map<std::string, std::string>& attributes) {
        rows.push_back(std::make_shared<mjhall_realGift>());
        auto row = rows.back()->getGift(entry(attributes), bag);
        row->setPosition({300, 300});
        bag->addChild(row);
        return row;
    }
    // Reports its own failure message and hands back a plain bool, so it can be chained with &&
    // and also be wrapped in ASSERT_TRUE where going on makes no sense.
    bool waitFor(const std::function<bool()>& done, const char* what) {
        auto held = testkit::runUntil(done, what);
        if (!held) ADD_FAILURE() << held.message();
        return held;
    }
    // Taps the row's claim button and waits for the bound-phone answer.
    bool claim(const engine::NodePtr& row) {
        // Counted before the tap so that a repeated claim waits for a new query and is not
        // satisfied by an earlier one: with one query already seen, the wait ends at two.
        const size_t before = seen("issetprotectorpbind").size();
        tapNode(row->findChildByName("btn_receive"));
        // The && keeps the order: the request count given to settle is read after the query has
        // arrived, so it includes that query. If the wait fails, settle is not run at all.
        return waitFor([&] { return seen("issetprotectorpbind").size() > before; },
                       "the phone query") &&
               settle(seen().size());
    }
    // Looked up afresh at each call, so null means that no form is open under the bag at that
    // moment.
    engine::NodePtr form() { return bag->getChildByName(mjhall_realGift::kFormName); }

    // Declared ahead of bag and rows and therefore destroyed after them, since members go in
    // reverse order.
    pugi::xml_document doc;
    std::shared_ptr<StandInBag> bag;
    std::vector<std::shared_ptr<mjhall_realGift>> rows;
    int claimCallbacks = 0;
};

enum class Route { GiftPack, Nothing, PhoneView, QQView, AddressForm };

// The two types are kept as strings because they go into the XML attributes as they are. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct RouteCase {
    std::string name;
    std::string fundType;
    std::string goodsType;
    Route expected;
};

std::string routeName(const testing::TestParamInfo<RouteCase>& info) { return info.param.name; }
// GoogleTest finds this by argument lookup and prints the case's name in a failure. Without it the
// struct would be shown as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class PrizeRouteTest : public PrizeScreensTest, public testing::WithParamInterface<RouteCase> {};

// One row is claimed per case and every possible outcome is checked, the ones that must not happen
// included, so a prize that opens two things at once fails as well.
TEST_P(PrizeRouteTest, TheFundTypeIsTestedBeforeTheGoodsType) {
    const RouteCase& c = GetParam();
    replyJson("receivegiftpack", R"({"Result":10000,"Message":"已放入背包"})");
    auto row = prizeRow({{"Rid", "5"},
                         {"Fundid", "9"},
                         {"FundName", "奖品"},
                         {"FundCount", "2"},
                         {"FundType", c.fundType},
                         {"GoodsType", c.goodsType},
                         {"Imgsrc", ""}});
    // Taken after the row is built and just before the tap, so the comparison at the end covers
    // what the claim itself sent.
    const size_t sendsBefore = sentRecords().size();
    ASSERT_TRUE(claim(row));
    // The gift pack needs a second request after the phone query, and the tab refresh marks its
    // end. The other routes have no such follow-up to wait for.
    if (c.expected == Route::GiftPack) {
        ASSERT_TRUE(waitFor([&] { return bag->refreshed == 1; }, "the gift pack"));
    }
    EXPECT_EQ(seen("receivegiftpack").size(), c.expected == Route::GiftPack ? 1u : 0u);
    EXPECT_EQ(bag->dialog->isVisible(),
              c.expected == Route::PhoneView || c.expected == Route::QQView);
    // Both views are checked in each case: the phone and QQ parts must not show together, and
    // neither may be marked visible when the route leaves the dialog closed.
    EXPECT_EQ(bag->dialog->Image_shouji->isVisible(), c.expected == Route::PhoneView);
    EXPECT_EQ(bag->dialog->Image_qb->isVisible(), c.expected == Route::QQView);
    EXPECT_EQ(form() != nullptr, c.expected == Route::AddressForm);
    // The balance is asked for after every route.
    EXPECT_GT(sentRecords().size(), sendsBefore);
}

// Two pairs pin the order of the tests. Goods type 7 opens the phone view under fund type 3 but
// nothing under 10000000, and goods type 6 under fund type 8 still ends in the gift pack. Under
// fund type 3 the goods type decides: 7 and 1 give the phone view, 2 the QQ view, 3 the address
// form.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrizeRouteTest,
    testing::Values(RouteCase{"GiftPack", "8", "3", Route::GiftPack},
                    RouteCase{"GiftPackBeforePhone", "8", "6", Route::GiftPack},
                    RouteCase{"NothingToClaim", "10000000", "7", Route::Nothing},
                    RouteCase{"PhoneCredit", "3", "7", Route::PhoneView},
                    RouteCase{"PhoneData", "3", "1", Route::PhoneView},
                    RouteCase{"QQ", "3", "2", Route::QQView},
                    RouteCase{"Physical", "3", "3", Route::AddressForm}),
    routeName);

TEST_F(PrizeScreensTest, TheTicketEntryGoesToTheMatchesOnlyWithAJump) {
    auto row = prizeRow({{"FundType", "7"},
                         {"GoodsType", "4"},
                         {"FundName", "门票"},
                         {"Imgsrc", "comm_ticket1.png"},
                         {"FundCount", "3"},
                         {"menpiao", "1"}});
    // A ticket row swaps the claim button for btn_qsy, and its count carries a leading slash: a
    // FundCount of 3 reads "/3".
    EXPECT_FALSE(row->findChildByName("btn_receive")->isVisible());
    EXPECT_TRUE(row->findChildByName("btn_qsy")->isVisible());
    EXPECT_EQ(textOf(row->findChildByName("count")), "/3");
    tapNode(row->findChildByName("btn_qsy"));
    // With no jump the tap must not even close the bag, or the player would lose the screen and
    // arrive nowhere.
    EXPECT_EQ(bag->closed, 0);
    int jumps = 0;
    // Set after the row was built, so the second tap succeeds just if the row asks the bag for its
    // jump at the time of the tap and does not keep the answer from when it was made.
    bag->jump = [&] { ++jumps; };
    tapNode(row->findChildByName("btn_qsy"));
    EXPECT_EQ(bag->closed, 1);
    EXPECT_EQ(jumps, 1);
    testkit::snapshot(*runningScene(), "shop_bag_ticket_row");
    // Reads the result of the snapshot taken on the line above, so the two calls must stay in this
    // order.
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
}

TEST_F(PrizeScreensTest, RecordRowsShowTheStateAndTheRemarkTip) {
    struct Case {
        std::string state;
        std::string text;
        bool info;
    };
    // State 5 is the one that hides the info button. State 3 has no wording of its own and must
    // give an empty label while the button stays.
    const std::vector<Case> cases = {{"0", "未发货", true},
                                     {"1", "领取成功", true},
                                     {"2", "已发货", true},
                                     {"5", "领取失败", false},
                                     {"3", "", true}};
    int index = 0;
    for (const Case& c : cases) {
        // Adds the state to any failure below, which would otherwise not tell which turn of the
        // loop it came from.
        SCOPED_TRACE(c.state);
        pugi::xml_node record = entry({{"Rewardid", "1"},
                                       {"Date", "2026-03-04 05:06:07"},
                                       {"Remark", "兑换 话费50元，已充值到账"},
                                       {"State", c.state},
                                       {"OrderNum", "N9"}});
        // The index is raised before it is passed, so the rows are numbered from 1, and that
        // number is what the count label shows.
        auto row = std::make_shared<mjhall_realGift>()->getRecord(record, ++index, bag);
        bag->addChild(row);
        EXPECT_EQ(textOf(row->findChildByName("stateText")), c.text);
        // The prize name is cut out of the remark, from after the space up to the full-width
        // comma: "兑换 话费50元，已充值到账" leaves "话费50元". The date is likewise split at its space into a
        // day and a time label.
        EXPECT_EQ(textOf(row->findChildByName("typeText")), "话费50元");
        EXPECT_EQ(textOf(row->findChildByName("dateText")), "2026-03-04");
        EXPECT_EQ(textOf(row->findChildByName("timeText")), "05:06:07");
        EXPECT_EQ(textOf(row->findChildByName("count")), std::to_string(index));
        EXPECT_EQ(row->findChildByName("btn_info")->isVisible(), c.info);
        EXPECT_FALSE(row->findChildByName("btn_chongxinlingqu")->isVisible());
    }
    // A remark without a comma cannot be split, so the tip shows it whole, then an empty line and
    // the order number.
    common::FundGiftInfo noComma;
    noComma.attrs = {{"Remark", "只有一段"}, {"OrderNum", "N1"}};
    EXPECT_EQ(mjhall_realGift::recordTip(noComma), "只有一段\n\n订单号 N1");
}

// The same form is sent twice, first refused and then accepted. The refusal must leave the form
// open and raise no event; the acceptance closes it and raises the event once.
TEST_F(PrizeScreensTest, ThePhysicalClaimIsSentFromTheFormAndAnnounced) {
    replyJson("receiveshiwu", R"({"Result":20001,"Message":"地址有误"})");
    auto row = prizeRow({{"Rid", "5"},
                         {"Fundid", "9"},
                         {"FundName", "电饭煲 & 锅"},
                         {"FundType", "3"},
                         {"GoodsType", "3"},
                         {"FundCount", "1"}});
    ASSERT_TRUE(claim(row));
    auto f = std::dynamic_pointer_cast<ShopAddressForm>(form());
    ASSERT_NE(f, nullptr);
    testkit::snapshot(*runningScene(), "shop_bag_address_form");
    f->name.setText("王五");
    f->address.setText("人民路3号");
    f->phone.setText("13700000000");
    // The form gets the text to show and, separately, the province and city entries. The request
    // draws on the entries: provinceid comes from the first one's code, 32, and cityname from the
    // second one's name.
    f->setArea("江苏省南京市",
               {common::AreaEntry{"32", "江苏省"}, common::AreaEntry{"3201", "南京市"}});
    int announced = 0;
    auto listener = engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
        mjhall_realGift::kSentEvent, [&](engine::EventCustom&) { ++announced; });
    tapNode(f->Image_bg->getChildByName("btn_commit"));
    ASSERT_TRUE(waitFor([&] { return !tips().requests().empty(); }, "the refused claim"));
    EXPECT_EQ(tips().requests().back().text, "地址有误");
    // Compares the pointer, not just its presence: the very form the player filled in must survive
    // a refusal, with its fields.
    EXPECT_EQ(form(), f);
    EXPECT_EQ(announced, 0);
    const Seen sent = seen("receiveshiwu")[0];
    // Names are compared in the form wireText gives them, here with an ampersand, spaces and
    // Chinese text. Plain digits such as the area code and the phone are compared as typed.
    EXPECT_EQ(sent.bodyField("fundname"), core::SignedApiRequest::wireText("电饭煲 & 锅"));
    EXPECT_EQ(sent.bodyField("provinceid"), "32");
    EXPECT_EQ(sent.bodyField("cityname"), core::SignedApiRequest::wireText("南京市"));
    EXPECT_EQ(sent.bodyField("phone"), "13700000000");

    // Replaces the refusal for the next request. Nothing is typed again, so the second tap relies
    // on what the form kept.
    replyJson("receiveshiwu", R"({"Result":10000,"Message":"提交成功"})");
    advance(core::Loading::kDelaySeconds);
    tapNode(f->Image_bg->getChildByName("btn_commit"));
    ASSERT_TRUE(waitFor([&] { return announced == 1; }, "the announcement"));
    EXPECT_EQ(tips().requests().back().text, "提交成功");
    EXPECT_EQ(form(), nullptr);
    engine::Director::getInstance().getEventDispatcher().removeEventListener(listener);
}

TEST_F(PrizeScreensTest, TheFormSendsWhatIsTypedOnceUntilTheReply) {
    replyJson("receiveshiwu", R"({"Result":20002,"Message":"请填写正确的联系方式"})");
    auto row = prizeRow({{"Rid", "5"}, {"FundType", "3"}, {"GoodsType", "3"}});
    ASSERT_TRUE(claim(row));
    auto f = std::dynamic_pointer_cast<ShopAddressForm>(form());
    ASSERT_NE(f, nullptr);
    // A landline and a name of blanks are the server's to judge.
    f->name.setText("  ");
    f->phone.setText("010-65123456");
    // Two taps with no wait between them, so the second falls before the reply to the first has
    // been handled.
    tapNode(f->Image_bg->getChildByName("btn_commit"));
    tapNode(f->Image_bg->getChildByName("btn_commit"));
    ASSERT_TRUE(waitFor([&] { return !tips().requests().empty(); }, "the claim reply"));
    EXPECT_EQ(tips().requests().back().text, "请填写正确的联系方式");
    // Fatal on purpose, since the next line indexes the list. A count of one shows that the second
    // tap was dropped and not merely delayed.
    ASSERT_EQ(seen("receiveshiwu").size(), 1u);
    const Seen sent = seen("receiveshiwu")[0];
    // The two blanks must arrive untrimmed, and the address and area that were not filled in go
    // out as empty fields instead of holding the claim back.
    EXPECT_EQ(sent.bodyField("realname"), core::SignedApiRequest::wireText("  "));
    EXPECT_EQ(sent.bodyField("phone"), "010-65123456");
    EXPECT_EQ(sent.bodyField("address"), "");
    EXPECT_EQ(sent.bodyField("provinceid"), "");
    // The reply ends the wait: the player may try again at once.
    tapNode(f->Image_bg->getChildByName("btn_commit"));
    ASSERT_TRUE(waitFor([&] { return seen("receiveshiwu").size() == 2; }, "the second claim"));
}

TEST_F(PrizeScreensTest, AnAnsweredPhoneQueryLeavesNoWaitBehindForTheNext) {
    // This fund type opens neither the dialog nor the form, so nothing covers the button when it
    // is tapped again.
    auto row = prizeRow({{"Rid", "5"}, {"FundType", "10000000"}, {"GoodsType", "3"}});
    ASSERT_TRUE(claim(row));
    // The next queries go unanswered.
    reply("issetprotectorpbind", {500, ""});
    // With D for kDelaySeconds and the first tap at 0, the second query goes out at about D/2. The
    // tap at D + 0.1 comes after the first wait's end but before the second's at 1.5 D, so it must
    // send nothing. The tap at 1.5 D + 0.1 is free again.
    advance(core::Loading::kDelaySeconds / 2);
    tapNode(row->findChildByName("btn_receive"));
    ASSERT_TRUE(
        waitFor([&] { return seen("issetprotectorpbind").size() == 2; }, "the second query"));
    // The first query's wait would end here; the second one's is still on.
    advance(core::Loading::kDelaySeconds / 2 + 0.1);
    tapNode(row->findChildByName("btn_receive"));
    // Gives a wrongly sent third query the chance to arrive before the count is checked; otherwise
    // the check could pass merely by being early.
    EXPECT_TRUE(settle(seen().size()));
    EXPECT_EQ(seen("issetprotectorpbind").size(), 2u);
    advance(core::Loading::kDelaySeconds / 2);
    tapNode(row->findChildByName("btn_receive"));
    ASSERT_TRUE(
        waitFor([&] { return seen("issetprotectorpbind").size() == 3; }, "the third query"));
}

// ---- prize-claim dialog ----

class PrizeClaimDialogTest : public PrizeScreensTest {
  protected:
    // Fills the dialog directly, without a row or a phone query. The record has a Rid and no
    // Rewardid, which the QQ claim relies on, and the goods type alone picks the view.
    std::shared_ptr<mjhall_getGiftDlg> show(const std::string& goodsType) {
        common::FundGiftInfo record;
        record.attrs = {
            {"Rid", "55"}, {"Fundid", "66"}, {"FundName", "Q币10个"}, {"GoodsType", goodsType}};
        bag->dialog->setData(record);
        bag->dialog->setVisible(true);
        return bag->dialog;
    }
};

// The phone is checked before the code. With a number and no code the tip asks for the code; with
// a blank phone and still no code it asks for the phone. A single space counts as empty, and
// neither attempt may reach the server.
TEST_F(PrizeClaimDialogTest, APhonePrizeAsksForBothFieldsBeforeSending) {
    auto dialog = show("7");
    EXPECT_TRUE(dialog->Image_shouji->isVisible());
    EXPECT_FALSE(dialog->Image_qb->isVisible());
    testkit::snapshot(*runningScene(), "shop_prize_claim_phone");
    dialog->phoneField.setText("13800000000");
    dialog->claimPhone();
    EXPECT_EQ(tips().requests().back().text, "请输入验证码");
    dialog->phoneField.setText(" ");
    dialog->claimPhone();
    EXPECT_EQ(tips().requests().back().text, "请输入手机号");
    EXPECT_TRUE(settle(0));
    EXPECT_TRUE(seen("receivehforll").empty());
}

// The number is not judged on the client: an empty one is sent as it is. A refusal frees the
// button again and shows no tip, while an accepted request starts the countdown from the Seconds
// in the reply, so 60 gives "60s后重新发送".
TEST_F(PrizeClaimDialogTest, TheCodeButtonSendsWhateverIsTyped) {
    replyJson("sendmessage", R"({"Result":10001,"Message":"手机号有误"})");
    auto dialog = show("1");
    dialog->phoneField.setText("");
    dialog->getCode();
    // Checked straight after the call, before any reply can have been handled, because the button
    // has to be blocked from the moment of sending.
    EXPECT_FALSE(dialog->codeButton->isEnabled()) << "one request at a time";
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(seen("sendmessage")[0].bodyField("phone"), "");
    ASSERT_TRUE(waitFor([&] { return dialog->codeButton->isEnabled(); }, "no countdown granted"));
    EXPECT_TRUE(tips().requests().empty());

    replyJson("sendmessage", R"({"Result":10000,"Seconds":60})");
    dialog->phoneField.setText("0085291234567");
    dialog->getCode();
    // The count runs over the whole test, so 2 means the refused request plus this one, and index
    // 1 below is this one.
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(seen("sendmessage")[1].bodyField("phone"), "0085291234567");
    ASSERT_TRUE(waitFor([&] { return dialog->codeButton->getTitleText() == "60s后重新发送"; },
                        "the countdown"));
}

// Blanks are stopped in the dialog with a tip, while a typed number is left to the server. The
// claim callback runs for a refused claim too, so it marks a reply and not a success.
TEST_F(PrizeClaimDialogTest, AQQClaimSendsTheRidAndStaysOpenAfterTheReply) {
    replyJson("receiveqb", R"({"Result":30001,"Message":"QQ号不存在"})");
    auto dialog = show("2");
    EXPECT_TRUE(dialog->Image_qb->isVisible());
    dialog->qqField.setText("   ");
    dialog->claimQQ();
    EXPECT_EQ(tips().requests().back().text, "请输入QQ号");
    dialog->qqField.setText("123456");
    dialog->claimQQ();
    ASSERT_TRUE(waitFor([&] { return claimCallbacks == 1; }, "the claim reply"));
    const Seen sent = seen("receiveqb")[0];
    EXPECT_EQ(sent.bodyField("rid"), "55");
    // The record holds no Rewardid, so the field goes out empty and the Rid alone names the prize.
    EXPECT_EQ(sent.bodyField("rewardid"), "");
    EXPECT_EQ(sent.bodyField("fundid"), "66");
    EXPECT_EQ(sent.bodyField("qq"), "123456");
    EXPECT_EQ(sent.bodyField("type"), "0");
    // A refused claim tells the player why.
    EXPECT_EQ(tips().requests().back().text, "QQ号不存在");
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace shop
