// The relive month card's dialog, opened from the bag's month-card node:
// the offer list from the phone web API, the prices and what the bargain
// took off, the days left of a running card, the buy choices (WeChat at a
// price of 0, vouchers checked against the price) and the bargain share.
#include <gtest/gtest.h>

#include "common/RewardsUi.h"
#include "core/Clock.h"
#include "core/PayState.h"
#include "engine/HttpResponse.h"
#include "engine/ui/Text.h"
#include "rewards/month/redBag_month.h"
#include "rewards/month/redBag_share_kanjia.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/personal/WaitFor.h"
#include "tests/support/Snapshot.h"

namespace personaltest {
namespace {

using common::RewardsUi;
using rewards::redBag_month;

// Wraps the entries in an answer with the result code the dialog accepts. Without entries the list
// is empty.
std::string offers(const std::string& entries) {
    return "<r><info Result=\"10000\"/><list>" + entries + "</list></r>";
}

// The values are strings so that a test can send malformed ones, such as an empty id or the price
// "x". The discount is a factor on the price: 30 at 0.6 sells for 18.
std::string offer(const char* id, const char* days, const char* price, const char* discount) {
    return std::string("<mc><item mcId=\"") + id + "\" mcName=\"复活月卡\" days=\"" + days +
           "\" price=\"" + price + "\" discount=\"" + discount + "\"/></mc>";
}

class MonthCardTest : public PersonalFixture {
  protected:
    void SetUp() override {
        PersonalFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses the server.
        if (HasFatalFailure()) return;
        redBag_month::setRoot(server.url("/do.aspx?"));
        // -1 stands for no bargained price yet, so the sale price of the first offer is taken
        // over. 0 cannot serve for this, because a card may be bargained down to nothing.
        user().curMonthCardPrice = -1;
    }
    // The answer must be in place before the dialog opens, since opening it already sends the
    // request. The extra frame at the end comes after the offers have arrived.
    std::shared_ptr<redBag_month> openWith(const std::string& answer) {
        replyText(redBag_month::kAction, answer);
        auto dialog = open<redBag_month>("monthVIP");
        // The red-envelope state is asked for as well: wait for the offers.
        EXPECT_TRUE(waitFor([&dialog] { return !dialog->chargeData.empty(); }, "the offer list"));
        advance(1.0 / 60);
        return dialog;
    }
    // A missing node or one that is not a text gives a marker string, so a comparison fails with a
    // readable message and no null pointer is followed.
    std::string label(const std::shared_ptr<redBag_month>& d, const char* name) {
        auto text = std::dynamic_pointer_cast<engine::ui::Text>(RewardsUi::find(d->Image_bg, name));
        return text ? text->getString() : "<no text>";
    }
    // A missing node counts as not shown, so a false result does not tell a hidden node from an
    // absent one.
    bool shown(const std::shared_ptr<redBag_month>& d, const char* name) {
        auto node = RewardsUi::find(d->Image_bg, name);
        return node && node->isVisible();
    }
};

TEST_F(MonthCardTest, TheOfferListIsASignedRequestAndTheFirstOfferIsShown) {
    // The first offer sells for 30 * 0.6 = 18 and the second for 80 * 0.5 = 40. Both are kept in
    // chargeData, but the labels and the user's current price follow the first.
    auto d = openWith(offers(offer("7", "30", "30", "0.6") + offer("8", "90", "80", "0.5")));
    const auto asked = seen(redBag_month::kAction);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].field("gameid"), "2");
    EXPECT_EQ(asked[0].field("type"), "1");
    EXPECT_EQ(asked[0].field("userid"), std::to_string(kUser));
    EXPECT_EQ(asked[0].field("guid"), kDevice);
    EXPECT_EQ(asked[0].field("sign"), expectedSign(asked[0]));
    ASSERT_EQ(d->chargeData.size(), 2u);
    EXPECT_DOUBLE_EQ(user().curMonthCardPrice, 18);
    EXPECT_EQ(label(d, "lbl_days"), "30");
    EXPECT_EQ(label(d, "lbl_old_price"), "30");
    EXPECT_EQ(label(d, "lbl_now_price"), "18");
    // The amount taken off is the listed price less the current one: 30 - 18 = 12.
    EXPECT_EQ(label(d, "Text_Has_Cut_Down"), "已减免12元");
    EXPECT_TRUE(shown(d, "btn_buy"));
    EXPECT_FALSE(shown(d, "left_days"));
    EXPECT_FALSE(testkit::snapshot(*scene(), "rewards_month_card_offer").empty());
}

TEST_F(MonthCardTest, ABargainedPriceStaysAndMalformedOffersAreSkipped) {
    // Set before opening, so the offer's own sale price of 18 must not overwrite it. The amount
    // taken off then becomes 30 - 12 = 18.
    user().curMonthCardPrice = 12;
    // The first offer has no id and the second no numeric price. Each is dropped alone, and the
    // valid third one still becomes the first in the list.
    auto d = openWith(offers(offer("", "30", "30", "0.6") + offer("7", "30", "x", "0.6") +
                             offer("9", "30", "30", "0.6")));
    ASSERT_EQ(d->chargeData.size(), 1u);
    EXPECT_EQ(d->chargeData[0].mcId, "9");
    EXPECT_EQ(label(d, "lbl_now_price"), "12");
    EXPECT_EQ(label(d, "Text_Has_Cut_Down"), "已减免18元");
}

TEST_F(MonthCardTest, ARunningCardShowsItsDaysLeftInPlaceOfTheButtons) {
    // 36 hours are a day and a half, and the label shows 2: a started day counts as a whole one.
    // The time comes from the client's own clock, as local time.
    const core::LocalTime t =
        core::Clock::current().toLocal(core::Clock::current().nowSeconds() + 36 * 3600);
    char expiry[32];
    std::snprintf(expiry, sizeof expiry, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    user().redBag_monthCardTime = expiry;
    auto d = openWith(offers(offer("7", "30", "30", "0.6")));
    EXPECT_FALSE(shown(d, "btn_buy"));
    EXPECT_FALSE(shown(d, "btn_kanjia"));
    EXPECT_TRUE(shown(d, "left_days"));
    EXPECT_EQ(label(d, "left_days"), "2");
    EXPECT_FALSE(testkit::snapshot(*scene(), "rewards_month_card_days_left").empty());
}

TEST_F(MonthCardTest, ABuyBeforeTheListAsksAgainWithTheNetworkTip) {
    replyText(redBag_month::kAction, "<r/>");
    auto d = open<redBag_month>("monthVIP");
    // Both answers of the opening: the empty list and the red-envelope state.
    ASSERT_TRUE(settle(2));
    EXPECT_TRUE(d->chargeData.empty());
    // With no offer there is no price to ask for, so the buy sends the request again and opens no
    // choice of payment.
    d->onBuy();
    ASSERT_TRUE(waitFor([this] { return seen(redBag_month::kAction).size() == 2; },
                        "the second offer request"));
    ASSERT_TRUE(settle(3));
    EXPECT_EQ(tips().back(), redBag_month::kNetworkTip);
    EXPECT_EQ(d->getChildByName("tipPay"), nullptr);
}

TEST_F(MonthCardTest, VouchersMustCoverThePrice) {
    auto d = openWith(offers(offer("7", "30", "30", "0.6")));
    // 100 vouchers pay for 1 of the price: 1500 are worth 15 and fall short of 18, while 1800 are
    // worth exactly 18, which is enough.
    user().redBag_bond = 1500;
    d->onBuy();
    ASSERT_NE(d->getChildByName("tipPay"), nullptr);
    d->onPayChoice("quanpay");
    EXPECT_EQ(tips().back(), redBag_month::kNoVouchers);
    user().redBag_bond = 1800;
    d->payWithVouchers();
    EXPECT_EQ(tips().back(), "您确定使用18话费券购买该月卡？");
    // The tip is still a question, so the payment type must not be set before the player confirms.
    EXPECT_NE(core::PayState::get().paymentType, "red_bag_quan");
}

TEST_F(MonthCardTest, AFullyBargainedCardGoesStraightToWeChat) {
    // Listed at 30 for 18, bargained down to nothing.
    user().curMonthCardPrice = 0;
    auto d = openWith(offers(offer("7", "30", "30", "0.6")));
    d->onBuy();
    EXPECT_EQ(d->getChildByName("tipPay"), nullptr);
    EXPECT_EQ(d->paytype, 29);
    EXPECT_EQ(d->loading()->caption()->getString(), redBag_month::kBusy);
    EXPECT_DOUBLE_EQ(user().curMonthCardPrice, 0);
    EXPECT_EQ(label(d, "Text_Has_Cut_Down"), "已减免30元");
}

TEST_F(MonthCardTest, ABargainedCardIsSoldAtTheBargainedPrice) {
    user().curMonthCardPrice = 12;
    auto d = openWith(offers(offer("7", "30", "30", "0.6")));
    user().redBag_bond = 1500;
    d->onBuy();
    ASSERT_NE(d->getChildByName("tipPay"), nullptr);
    // The bargained price has to agree in three places: the user's current price, the offer
    // itself, and the charge built from it, which carries it as text without decimals.
    EXPECT_DOUBLE_EQ(user().curMonthCardPrice, 12);
    EXPECT_DOUBLE_EQ(d->chargeData.front().nPrice, 12);
    EXPECT_EQ(d->chargeData.front().charge().nPrice, "12");
    // Vouchers worth 15 cover the bargained 12, not the sale price of 18.
    d->onPayChoice("quanpay");
    EXPECT_EQ(tips().back(), "您确定使用12话费券购买该月卡？");
    // Drawing the dialog again must not bring back the sale price of 18.
    d->refreshData();
    EXPECT_EQ(label(d, "lbl_now_price"), "12");
    EXPECT_EQ(label(d, "Text_Has_Cut_Down"), "已减免18元");
}

TEST_F(MonthCardTest, TheRealNameGateComesBeforeAnyPurchase) {
    auto d = openWith(offers(offer("7", "30", "30", "0.6")));
    user().IsNeedRealVertify = 1;
    user().hasIdentified = false;
    // Two presses may add one child in all, so the second press must not stack another form on the
    // first.
    const size_t before = d->getChildren().size();
    d->onBuy();
    d->onBuy();
    EXPECT_EQ(d->getChildByName("tipPay"), nullptr);
    EXPECT_EQ(d->getChildren().size(), before + 1);
}

TEST_F(MonthCardTest, OnTheDesktopTheBargainOpensTheActivityOnItsInviteTab) {
    auto d = openWith(offers(offer("7", "30", "30", "0.6")));
    // Starts at a value that is no mode used here, so an opener that is not called shows up as a
    // failure.
    int asked = -1;
    redBag_month::activityOpener() = [&asked](int mode) {
        asked = mode;
        return engine::Node::create();
    };
    user().isHighSpreader = 0;
    d->onKanjia();
    d->onKanjia();
    EXPECT_EQ(asked, 3);
    size_t dialogs = 0;
    // The opener returns a node without a name, so the name "activity" is given by the dialog.
    // Counting it after two presses shows that the second one opens nothing new.
    for (const auto& child : d->getChildren())
        if (child->getName() == "activity") ++dialogs;
    EXPECT_EQ(dialogs, 1u);
}

TEST_F(MonthCardTest, TheQrShareDrawsTheCodeOrShowsTheRefusal) {
    auto share = open<rewards::redBag_share_kanjia>("redBag_share_kanjia_view");
    engine::HttpResponse refused;
    // The transfer itself succeeds with status 200; the refusal is only in the body, whose message
    // is shown as the tip.
    refused.succeed = true;
    refused.responseCode = 200;
    refused.body = R"({"Result":"1","Message":"分享次数已用完"})";
    share->onQrAnswer(refused);
    EXPECT_EQ(tips().back(), "分享次数已用完");
    EXPECT_EQ(share->Image_bg->getChildByName("QRCode"), nullptr);
    // The copy keeps the successful transfer and changes only the body. Result is a number here
    // and a string in the refusal, so both forms have to be read.
    engine::HttpResponse answer = refused;
    answer.body = R"({"Result":10000,"ShareURL":"https://share.example/kanjia?u=1"})";
    share->onQrAnswer(answer);
    auto code = share->Image_bg->getChildByName("QRCode");
    ASSERT_NE(code, nullptr);
    EXPECT_FLOAT_EQ(code->getPositionX(), 400);
    bool closed = false;
    // Must be set before close, which runs it and also takes the view off the scene.
    share->setCallBack([&closed] { closed = true; });
    share->close();
    EXPECT_TRUE(closed);
    EXPECT_EQ(scene()->getChildByName("redBag_share_kanjia_view"), nullptr);
}

}  // namespace
}  // namespace personaltest
