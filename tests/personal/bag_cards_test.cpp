// The bag's card list over the user's cards: the groups and rows it builds
// with the card nodes, what each node shows for its kind and state, the
// use, give and buy buttons, and the fragment exchange cell.
#include <gtest/gtest.h>

#include <cstdio>

#include "clientex.pb.h"
#include "common/RewardsUi.h"
#include "common/bag/CardCreator.h"
#include "common/bag/redBag_useStuff.h"
#include "core/Clock.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunEvents.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/TipLog.h"
#include "personal/prizes/mjhall_pocket.h"
#include "rewards/bag/redBag_monthCard.h"
#include "rewards/bag/redBag_reliveCard.h"
#include "tests/personal/BagFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

namespace CL = core::cmd::CMDID_Client;
using common::RewardsUi;
using personal::mjhall_pocket;
using rewards::redBag_monthCard;
using rewards::redBag_reliveCard;

struct CardsCase {
    const char* name;
    std::vector<core::UserCard> cards;
    std::vector<std::string> keys;    // the relive nodes' names, in order
    std::vector<std::string> labels;  // their "name×count" labels
    size_t rows;
};
void PrintTo(const CardsCase& c, std::ostream* os) {
    *os << c.name << " (" << c.cards.size() << " cards)";
}

std::string caseName(const testing::TestParamInfo<CardsCase>& info) { return info.param.name; }

// A local date-time text of the clock's time zone.
std::string dateText(long long seconds) {
    const core::LocalTime t = core::Clock::current().toLocal(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

core::UserCard named(core::UserCard card, const std::string& name) {
    if (card.message) card.message->set_name(name);
    return card;
}

class BagCardsTest : public BagFixture {
  protected:
    std::shared_ptr<mjhall_pocket> bag() {
        auto made = core::CXUiViewBase::create<mjhall_pocket>("", std::function<void()>());
        made->setName("pocket");
        scene()->addChild(made, 10001);
        return made;
    }
    static std::vector<engine::NodePtr> nodes(const std::shared_ptr<mjhall_pocket>& b) {
        std::vector<engine::NodePtr> all;
        for (const auto& row : b->cardList()->getItems())
            for (const auto& node : row->getChildren()) all.push_back(node);
        return all;
    }
    static std::string label(const engine::NodePtr& node, const char* path) {
        auto text = std::dynamic_pointer_cast<engine::ui::Text>(RewardsUi::find(node, path));
        return text ? text->getString() : "<no text>";
    }
    static bool shown(const std::shared_ptr<redBag_reliveCard>& node, const char* part) {
        auto found = node->part(part);
        return found && found->isVisible();
    }
    std::shared_ptr<redBag_reliveCard> reliveNode(const core::UserCard& first, int64_t more = 0) {
        common::stuff_data group(first);
        for (int64_t i = 0; i < more; ++i) group.add(first.cardId() + 1 + i);
        auto node = core::CXUiViewBase::create<redBag_reliveCard>();
        node->initView(common::CardCreator::create(group.get()));
        row_ = engine::Node::create();
        scene()->addChild(row_);
        row_->addChild(node);
        return node;
    }
    const hub::TipRequest& lastTip() {
        auto& log = dynamic_cast<hub::TipLog&>(hub::DataTrans::getInstance().tipPresenter());
        return log.requests().back();
    }
    engine::NodePtr row_;
};

class BagCardRowsTest : public BagCardsTest, public testing::WithParamInterface<CardsCase> {};

TEST_P(BagCardRowsTest, TheMonthCardLeadsAndEachGroupGetsANode) {
    const CardsCase& c = GetParam();
    user().getMyCards() = c.cards;
    auto b = bag();
    b->Cards();
    EXPECT_TRUE(b->cardList()->isVisible());
    ASSERT_EQ(b->cardList()->getItems().size(), c.rows);
    const auto all = nodes(b);
    ASSERT_EQ(all.size(), c.keys.size() + 1);
    ASSERT_TRUE(std::dynamic_pointer_cast<redBag_monthCard>(all[0]));
    EXPECT_FLOAT_EQ(all[0]->getPositionX(), 123.5f);
    EXPECT_FLOAT_EQ(all[0]->getPositionY(), 100);
    for (size_t i = 0; i < c.keys.size(); ++i) {
        auto node = std::dynamic_pointer_cast<redBag_reliveCard>(all[i + 1]);
        ASSERT_TRUE(node) << i;
        EXPECT_EQ(node->engine::Node::getName(), c.keys[i]);
        EXPECT_EQ(label(node->Image_bg, "Card/text"), c.labels[i]) << c.keys[i];
        EXPECT_FLOAT_EQ(node->getPositionX(), 123.5f + 210.f * static_cast<float>((i + 1) % 3));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, BagCardRowsTest,
    testing::Values(
        CardsCase{"NoCards", {}, {}, {}, 1},
        CardsCase{"OneStackOfRelieveCards",
                  {named(BagFixture::serverCard(11, 1), "复活银卡"),
                   named(BagFixture::serverCard(12, 1), "复活银卡"),
                   named(BagFixture::serverCard(13, 1), "复活银卡")},
                  {"Type1Start2020-01-01"},
                  {"复活银卡×3"},
                  1},
        CardsCase{"StartDaysSplitGroups",
                  {named(BagFixture::serverCard(11, 1, "2020-01-01"), "复活银卡"),
                   named(BagFixture::serverCard(12, 1, "2099-05-01", "2099-05-02"), "复活银卡")},
                  {"Type1Start2020-01-01", "Type1Start2099-05-01"},
                  {"复活银卡×1", "复活银卡×1"},
                  1},
        CardsCase{"ExpiredCardsShareTheKindKey",
                  {named(BagFixture::serverCard(11, 1, "2019-01-01", "2019-02-01"), "复活银卡"),
                   named(BagFixture::serverCard(12, 1, "2018-01-01", "2018-02-01"), "复活银卡")},
                  {"Type1"},
                  {"复活银卡×2"},
                  1},
        CardsCase{"CountedSuperCardsAndTickets",
                  {BagFixture::countedCard(99, 4), BagFixture::countedCard(94, 2),
                   named(BagFixture::serverCard(11, 1), "复活银卡")},
                  {"Type99", "Type94", "Type1Start2020-01-01"},
                  {"超级复活卡×4", "比赛场门票×2", "复活银卡×1"},
                  2},
        CardsCase{"AKindWithoutAClassKeepsTheLayout",
                  {named(BagFixture::serverCard(21, 2), "复活金卡")},
                  {"Type2Start2020-01-01"},
                  {""},
                  1}),
    caseName);

TEST_F(BagCardsTest, TheCardListShowsOnTheBagScreen) {
    user().getMyCards() = {
        BagFixture::countedCard(99, 4), BagFixture::countedCard(94, 2),
        named(BagFixture::serverCard(11, 1), "复活银卡"),
        named(BagFixture::serverCard(12, 1, "2099-05-01", "2099-05-02"), "复活银卡")};
    auto b = bag();
    advance(0.5);
    b->Cards();
    advance(0.1);
    EXPECT_FALSE(RewardsUi::find(b->Image_bg, "realGifts")->isVisible());
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_bag_cards").empty());
}

TEST_F(BagCardsTest, ANotYetActiveCardShowsItsStartUnderTheOverlay) {
    auto node = reliveNode(named(serverCard(31, 1, "2099-05-01", "2099-05-09"), "复活银卡"));
    EXPECT_EQ(label(node->Image_bg, "Card/effect_time"), "生效期:05-01");
    EXPECT_TRUE(shown(node, "effect_time"));
    EXPECT_TRUE(shown(node, "black_bg"));
    EXPECT_FALSE(shown(node, "btn_use_center"));
    EXPECT_FALSE(shown(node, "btn_use"));
}

TEST_F(BagCardsTest, EachKindOffersItsOwnButtons) {
    auto relive = reliveNode(named(serverCard(31, 1), "复活银卡"));
    EXPECT_TRUE(shown(relive, "btn_use_center"));
    EXPECT_FALSE(shown(relive, "btn_use"));
    EXPECT_FALSE(shown(relive, "btn_give"));
    EXPECT_EQ(label(relive->Image_bg, "Card/validity_time"), "仅当天可用");

    auto super = reliveNode(countedCard(99, 4));
    EXPECT_FALSE(shown(super, "btn_use_center"));
    EXPECT_TRUE(shown(super, "btn_use"));
    EXPECT_TRUE(shown(super, "btn_give"));
    EXPECT_EQ(label(super->Image_bg, "Card/validity_time"), "");

    auto ticket = reliveNode(countedCard(94, 2));
    EXPECT_FALSE(shown(ticket, "btn_use_center"));
    EXPECT_FALSE(shown(ticket, "btn_use"));
    EXPECT_FALSE(shown(ticket, "btn_give"));
}

TEST_F(BagCardsTest, WithGiftsClosedTheUseButtonTakesTheGivePlace) {
    user().IsOpenGiveCard = 1;
    auto super = reliveNode(countedCard(99, 4));
    EXPECT_FALSE(shown(super, "btn_give"));
    EXPECT_TRUE(shown(super, "btn_use"));
    EXPECT_FLOAT_EQ(super->part("btn_use")->getPositionX(), 85);
}

TEST_F(BagCardsTest, AStackOfSeveralOpensTheUseDialogAndASingleCardAsksFirst) {
    auto four = reliveNode(countedCard(99, 4));
    four->onUse();
    bool dialog = false;
    for (const auto& child : scene()->getChildren())
        dialog = dialog || std::dynamic_pointer_cast<common::redBag_useStuff>(child) != nullptr;
    EXPECT_TRUE(dialog);

    auto one = reliveNode(countedCard(99, 1));
    markSends();
    one->onUse();
    const hub::TipRequest question = lastTip();
    EXPECT_EQ(question.text, "确定使用超级复活卡吗?");
    EXPECT_EQ(question.mode, 2);
    EXPECT_FALSE(question.onOk());
    const auto sends = sendsSinceMark();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].sub_id, CL::IDUseFund99ReliveCardReq);
}

TEST_F(BagCardsTest, TheLastCardGivenAwayRemovesItsNode) {
    auto one = reliveNode(countedCard(99, 1));
    ASSERT_TRUE(one->card->doSth(
        "GIVE", 1, [one] { one->refreshView(); }, 880001));
    bs::client::GiveFund99ReliveCardRsp given;
    given.set_result(0);
    given.set_give_count(1);
    reply(CL::IDGiveFund99ReliveCardRsp, given);
    EXPECT_EQ(one->getParent(), nullptr);
    EXPECT_TRUE(row_->getChildren().empty());
}

TEST_F(BagCardsTest, TheMonthCardShowsDaysLeftUsedUpOrItsBuyButton) {
    auto monthOf = [this] {
        core::UserCard month;
        month.card_id = month.card_type = 100;
        month.name = "复活会员";
        month.count = 1;
        auto node = core::CXUiViewBase::create<redBag_monthCard>();
        node->initView(common::CardCreator::create(common::stuff_data(month).get()));
        scene()->addChild(node);
        return node;
    };
    auto visible = [](const std::shared_ptr<redBag_monthCard>& node, const char* part) {
        auto found = RewardsUi::find(node->Image_bg, part);
        return found && found->isVisible();
    };
    user().redBag_monthCardTime.clear();
    auto none = monthOf();
    EXPECT_TRUE(visible(none, "btn_buy"));
    EXPECT_FALSE(visible(none, "left_days"));

    const long long now = core::Clock::current().nowSeconds();
    user().redBag_monthCardTime = dateText(now + 36 * 3600);
    user().monthcard_today_left = 1;
    auto running = monthOf();
    EXPECT_FALSE(visible(running, "btn_buy"));
    EXPECT_TRUE(visible(running, "left_days"));
    EXPECT_EQ(label(running->Image_bg, "left_days"), "2");

    user().monthcard_today_left = 0;
    auto used = monthOf();
    EXPECT_FALSE(visible(used, "btn_buy"));
    EXPECT_TRUE(visible(used, "black_bg"));
    EXPECT_TRUE(visible(used, "text"));
}

TEST_F(BagCardsTest, TheBuyButtonOpensOneMonthDialogAndTheNodeWaitsForTheList) {
    core::UserCard month;
    month.card_id = month.card_type = 100;
    month.count = 1;
    auto node = core::CXUiViewBase::create<redBag_monthCard>();
    node->initView(common::CardCreator::create(common::stuff_data(month).get()));
    scene()->addChild(node);
    node->onBuy();
    node->onBuy();
    size_t dialogs = 0;
    for (const auto& child : scene()->getChildren()) dialogs += child->getName() == "monthVIP";
    EXPECT_EQ(dialogs, 1u);
    // The purchase brings the expiry with the card list; "BuyVIP" redraws.
    user().redBag_monthCardTime = dateText(core::Clock::current().nowSeconds() + 86400 * 30);
    core::dispatchEventByName("BuyVIP");
    EXPECT_FALSE(RewardsUi::find(node->Image_bg, "btn_buy")->isVisible());
    EXPECT_EQ(label(node->Image_bg, "left_days"), "30");
}

TEST_F(BagCardsTest, TheFragmentCellExchangesThreeHundredOnly) {
    auto b = bag();
    b->Huodong({std::string("粽子碎片"), 120});
    ASSERT_EQ(b->huodongScroll()->getChildren().size(), 1u);
    auto cell = b->huodongScroll()->getChildren()[0];
    EXPECT_EQ(label(cell, "wupin_dikuang/wb_wupinmingcheng"), "粽子碎片");
    EXPECT_EQ(label(cell, "wupin_dikuang/wb_wupinshuliang"), "120");
    user().redBag_zongzi = 299;
    markSends();
    b->onHuodongUse();
    EXPECT_EQ(lastTip().text, "您的粽子碎片不足300，无法领取");
    user().redBag_zongzi = 300;
    b->onHuodongUse();
    EXPECT_EQ(lastTip().text, "您确定使用300碎片领取礼盒？");
    EXPECT_TRUE(lastTip().onOk());
    const auto sends = sendsSinceMark();
    ASSERT_EQ(sends.size(), 1u);
    bs::clientex::ExchangeFundReq exchange;
    ASSERT_TRUE(exchange.ParseFromString(sends[0].buff));
    EXPECT_EQ(exchange.exchange_type(), 347);
    EXPECT_EQ(exchange.exchange_count(), 300);
    EXPECT_EQ(exchange.dest_exchange_type(), 348);
}

}  // namespace
}  // namespace personaltest
