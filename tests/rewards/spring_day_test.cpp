// The lucky-word exchange: the exchange check of each combination, and the
// screen's counts, buttons, picker and sends.
#include <gtest/gtest.h>

#include <map>

#include "client.pb.h"
#include "clientex.pb.h"
#include "common/RewardsUi.h"
#include "core/GameCmdDefine.h"
#include "engine/ui/Slider.h"
#include "hall/PlazaNeighbours.h"
#include "rewards/mjhall_active_SpringDay.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace CX = core::cmd::CMDID_ClientEx;
namespace CL = core::cmd::CMDID_Client;
using Screen = mjhall_active_SpringDay;
using Holdings = std::map<int, int64_t>;
using Entries = std::map<int, int64_t>;

// One row of the table for Screen::check: the words held, the combination asked for and the answer
// expected.
struct CheckCase {
    const char* name;
    Holdings held;
    int combination;
    bool canExchange;
    // What a single exchange would spend, wildcards under 809 included. It is empty when the
    // exchange is not possible.
    Entries entries;
    // Whether the player may choose a number of exchanges, which is what opens the picker.
    bool several;
    // The largest number of exchanges on offer: 0 when none is possible and 1 when there is no
    // choice.
    int64_t most;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of CheckCase.
// It makes a failure name the case instead of printing the bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name << " combination " << c.combination;
}

class SpringDayFixture : public RewardsFixture {
  protected:
    // Sets all nine funds to 0 before it writes the given ones, so a fund left out means none held
    // and nothing remains from an earlier call.
    void hold(const Holdings& held) {
        for (int fund = 801; fund <= 809; ++fund) user().userWords[std::to_string(fund)] = 0;
        for (const auto& [fund, count] : held) user().userWords[std::to_string(fund)] = count;
    }
    // Turns the list into a map, so a comparison does not depend on the order of the words.
    static Entries entriesOf(const std::vector<Screen::Word>& words) {
        Entries out;
        for (const auto& word : words) out[word.fund_id] = word.fund_count;
        return out;
    }
    // With rulesFirst the screen starts on its rules page. The name given to open is the one a
    // test later looks for in the hall. Whatever the opening sent is dropped, so the tests count
    // their own sends from zero.
    std::shared_ptr<Screen> openScreen(bool rulesFirst = false) {
        auto screen = std::dynamic_pointer_cast<Screen>(
            hall::PlazaNeighbours::get().mjhall_active_SpringDay(rulesFirst));
        EXPECT_NE(screen, nullptr);
        if (screen) open(screen, Screen::kName);
        clearSends();
        return screen;
    }
    // The bars are numbered like the combinations, so i is also the combination that the button
    // exchanges.
    engine::NodePtr exchangeButton(const std::shared_ptr<Screen>& screen, int i) {
        return common::RewardsUi::find(screen->Image_bg,
                                       "ScrollView/bar" + std::to_string(i) + "/btn_exchange");
    }
    // Returns a new vector each time. Its elements live only as long as that vector, so a loop
    // over a message's words needs a copy of the message first.
    std::vector<bs::clientex::ExchangeWordReq> exchanges() const {
        return sentMessages<bs::clientex::ExchangeWordReq>(Kind::ClientEx, CX::IDExchangeWordReq);
    }
};

// The shared fixture is not parameterised, so the parameter is mixed in here and the screen tests
// stay free of it.
class ExchangeCheckTest : public SpringDayFixture,
                          public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ExchangeCheckTest, WordsAndWildcardsDecideTheExchange) {
    const CheckCase& c = GetParam();
    bootToHall();
    hold(c.held);
    // Check reads the words now stored for the user, so hold has to come first.
    const Screen::Check result = Screen::check(c.combination);
    EXPECT_EQ(result.canExchange, c.canExchange);
    EXPECT_EQ(entriesOf(result.entries), c.entries);
    EXPECT_EQ(result.several, c.several);
    EXPECT_EQ(result.most, c.most);
}

// An exchange takes 10 of every word in the combination, and fund 809 fills the gaps. Holding 7
// and 10 needs 3 wildcards of the 5. Holding 7 and 6 needs 3 + 4 = 7, so 5 are too few. Holding 3
// and 4 needs 7 + 6 = 13, which uses up all 13. Four words of 300 allow 300 / 10 = 30 exchanges.
// With 60 and 40 the scarcer word would cover 4, yet one single exchange is offered. The last
// argument turns the case names into test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Holdings, ExchangeCheckTest,
    ::testing::Values(
        CheckCase{
            "enough_words", {{801, 25}, {802, 10}}, 1, true, {{801, 10}, {802, 10}}, false, 1},
        CheckCase{"three_wildcards",
                  {{801, 7}, {802, 10}, {809, 5}},
                  1,
                  true,
                  {{801, 7}, {802, 10}, {809, 3}},
                  false,
                  1},
        CheckCase{"too_few_wildcards", {{801, 7}, {802, 6}, {809, 5}}, 1, false, {}, false, 0},
        CheckCase{"wildcards_for_two_words",
                  {{805, 3}, {806, 4}, {809, 13}},
                  3,
                  true,
                  {{805, 3}, {806, 4}, {809, 13}},
                  false,
                  1},
        CheckCase{"many_of_four",
                  {{801, 300}, {802, 300}, {803, 300}, {804, 300}},
                  5,
                  true,
                  {{801, 10}, {802, 10}, {803, 10}, {804, 10}},
                  true,
                  30},
        CheckCase{"one_word_allows_four",
                  {{801, 60}, {802, 40}},
                  1,
                  true,
                  {{801, 10}, {802, 10}},
                  false,
                  1}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Adds nothing to the base; it gives the screen tests a suite name of their own beside the
// parameterised one.
class SpringDayTest : public SpringDayFixture {};

TEST_F(SpringDayTest, AnExchangeSendsOnceAndTheCountsFollowTheFundAnswer) {
    bootToHall();
    hold({{801, 25}, {802, 10}, {809, 2}});
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf(common::RewardsUi::find(screen->Image_bg, "Panel/word_chun/Text")), "25");
    // The word_fu counter shows the wildcards, fund 809.
    EXPECT_EQ(textOf(common::RewardsUi::find(screen->Image_bg, "Panel/word_fu/Text")), "2");
    EXPECT_TRUE(
        std::dynamic_pointer_cast<engine::ui::Widget>(exchangeButton(screen, 1))->isEnabled());
    // Two wildcards cannot replace the words missing for combination 2.
    EXPECT_FALSE(
        std::dynamic_pointer_cast<engine::ui::Widget>(exchangeButton(screen, 2))->isEnabled());
    snap("rewards_spring_day");

    tapNode(exchangeButton(screen, 1));
    // Calls the handler directly, past whatever state the button is in. The pending exchange
    // itself must hold back this second send.
    screen->onExchange(1);
    ASSERT_EQ(exchanges().size(), 1u);
    EXPECT_EQ(exchanges()[0].combi_id(), 1);
    EXPECT_EQ(exchanges()[0].exchange_num(), 1);
    // Two words, because 25 and 10 are enough and no wildcard is spent.
    EXPECT_EQ(exchanges()[0].words_size(), 2);

    bs::clientex::ExchangeWordRsp done;
    done.set_result_code(0);
    deliver(Kind::ClientEx, CX::IDExchangeWordRsp, done);
    advance(0.1);
    // The success ends the wait, but it carries no counts; the new numbers arrive with the fund
    // answer that follows.
    EXPECT_FALSE(screen->exchangePending());
    bs::client::QueryFundRsp funds;
    funds.set_user_id(kUserId);
    // What is left after one exchange: 25 - 10 = 15 and 10 - 10 = 0.
    for (auto [fund, count] : {std::pair{801, 15}, {802, 0}}) {
        auto* item = funds.add_fund_items();
        item->set_id(fund);
        item->set_count(count);
    }
    deliver(Kind::Client, CL::IDQueryFundRsp, funds);
    advance(0.1);
    EXPECT_EQ(textOf(common::RewardsUi::find(screen->Image_bg, "Panel/word_chun/Text")), "15");
    EXPECT_EQ(textOf(common::RewardsUi::find(screen->Image_bg, "Panel/word_jie/Text")), "0");
    // The fund answer has to refresh the buttons along with the counts: with 0 of word 802 and 2
    // wildcards, 8 are missing.
    EXPECT_FALSE(
        std::dynamic_pointer_cast<engine::ui::Widget>(exchangeButton(screen, 1))->isEnabled());
}

TEST_F(SpringDayTest, ARefusedExchangeShowsTheServersTextAndMayBeSentAgain) {
    bootToHall();
    hold({{801, 25}, {802, 10}});
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    screen->onExchange(1);
    bs::clientex::ExchangeWordRsp refused;
    refused.set_result_code(3);
    refused.set_result_info("兑换失败");
    deliver(Kind::ClientEx, CX::IDExchangeWordRsp, refused);
    advance(0.1);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"兑换失败"});
    // A refusal spends nothing, so the count is still 25.
    EXPECT_EQ(textOf(common::RewardsUi::find(screen->Image_bg, "Panel/word_chun/Text")), "25");
    // The answer ended the wait, so the same exchange goes out a second time.
    screen->onExchange(1);
    EXPECT_EQ(exchanges().size(), 2u);
}

TEST_F(SpringDayTest, WildcardsAreSpentOnlyAfterTheConfirmation) {
    bootToHall();
    hold({{801, 7}, {802, 10}, {809, 5}});
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    tapNode(exchangeButton(screen, 1));
    // Word 801 is 3 short, so wildcards would be spent and the screen asks before it sends
    // anything.
    EXPECT_TRUE(exchanges().empty());
    ASSERT_EQ(tips().requests().size(), 1u);
    const auto& ask = tips().requests()[0];
    EXPECT_EQ(ask.text, "本次领取将消耗 3 个福字，是否确定？");
    EXPECT_EQ(ask.mode, 2);
    ASSERT_TRUE(ask.onOk);
    // The test plays the player's part by calling the stored OK handler, and the request goes out
    // from there.
    EXPECT_TRUE(ask.onOk());
    ASSERT_EQ(exchanges().size(), 1u);
    Entries sent;
    // Copied on purpose: in the loop below, a reference into the vector returned by exchanges()
    // would outlive that vector.
    const auto request = exchanges()[0];
    for (const auto& word : request.words()) sent[word.fund_id()] = word.fund_count();
    EXPECT_EQ(sent, (Entries{{801, 7}, {802, 10}, {809, 3}}));
}

TEST_F(SpringDayTest, ThePickerKeepsItsCountWithinOneAndTwenty) {
    bootToHall();
    hold({{801, 300}, {802, 300}, {803, 300}, {804, 300}});
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    tapNode(exchangeButton(screen, 5));
    // Several exchanges are possible, so the tap opens the picker instead of sending.
    EXPECT_TRUE(exchanges().empty());
    EXPECT_TRUE(screen->Image_mask->isVisible());
    // The two masks take turns: PanelMask goes while the picker is open and returns once it
    // closes.
    EXPECT_FALSE(screen->PanelMask->isVisible());
    // The words would allow 300 / 10 = 30, but the picker starts at its own upper limit of 20.
    EXPECT_EQ(textOf(common::RewardsUi::find(screen->Image_mask, "Image_slider/Text_1/Text_2")),
              "20");
    snap("rewards_spring_day_picker");
    auto slider = common::RewardsUi::find<engine::ui::Slider>(screen->Image_mask,
                                                              "Image_slider/Image_Slider/Slider_1");
    ASSERT_NE(slider, nullptr);
    tapNode(common::RewardsUi::find(screen->Image_mask, "Image_slider/Image_Slider/Button_Add"));
    // Already at 20, so Add changes nothing and the slider stays at its end.
    EXPECT_EQ(screen->pickedCount(), 20);
    EXPECT_EQ(slider->getPercent(), 100);
    // The slider's lowest position still means one exchange, since a request for none makes no
    // sense.
    screen->onSlider(0);
    EXPECT_EQ(screen->pickedCount(), 1);
    tapNode(common::RewardsUi::find(screen->Image_mask, "Image_slider/Image_Slider/Button_Minus"));
    EXPECT_EQ(screen->pickedCount(), 1);
    EXPECT_EQ(slider->getPercent(), 0);
    // 37 percent of 20 is 7.4, and the picked count is the whole number 7.
    screen->onSlider(37);
    EXPECT_EQ(screen->pickedCount(), 7);
    tapNode(common::RewardsUi::find(screen->Image_mask, "Image_slider/Button_sure"));
    ASSERT_EQ(exchanges().size(), 1u);
    EXPECT_EQ(exchanges()[0].exchange_num(), 7);
    EXPECT_EQ(exchanges()[0].combi_id(), 5);
    EXPECT_FALSE(screen->Image_mask->isVisible());
    EXPECT_TRUE(screen->PanelMask->isVisible());
}

TEST_F(SpringDayTest, AButtonLeftEnabledChecksTheCurrentWordsAtItsTap) {
    bootToHall();
    hold({{801, 10}, {802, 10}});
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Changes the stored words without telling the screen, so the button keeps the enabled state
    // it got from 10 and 10. Word 802 falls to 0 here as well.
    hold({{801, 3}});
    // The tap checks again and finds 3 and 0 with no wildcards, so it shows a toast and sends
    // nothing.
    tapNode(exchangeButton(screen, 1));
    EXPECT_TRUE(exchanges().empty());
    EXPECT_EQ(toasts(), std::vector<std::string>{Screen::kTooFew});
}

TEST_F(SpringDayTest, ThePreviewAndTheRulesPages) {
    bootToHall();
    // The previews and rules have to work for a player who holds no words at all.
    hold({});
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    tapNode(common::RewardsUi::find(screen->Image_bg, "ScrollView/bar6/Image_reward"));
    // The picture on bar 6 opens its own gift panel and leaves the other one hidden.
    EXPECT_TRUE(
        common::RewardsUi::find(screen->Image_mask, "Image_gifttip/Panel_facai")->isVisible());
    EXPECT_FALSE(
        common::RewardsUi::find(screen->Image_mask, "Image_gifttip/Panel_kuaile")->isVisible());
    tapNode(common::RewardsUi::find(screen->Image_mask, "Image_gifttip/Button_close"));
    EXPECT_FALSE(screen->Image_mask->isVisible());
    tapNode(common::RewardsUi::find(screen->Image_bg, "btn_help"));
    // Lets the change of page finish before the two pages are compared.
    advance(0.5);
    EXPECT_TRUE(screen->Image_tip->isVisible());
    EXPECT_FALSE(screen->Image_bg->isVisible());
    tapNode(common::RewardsUi::find(screen->Image_tip, "btn_tip_close"));
    advance(0.5);
    EXPECT_TRUE(screen->Image_bg->isVisible());
    // Opened from the main page, the rules lead back to it, so the screen must still be in the
    // hall. The next test has the opposite case.
    EXPECT_EQ(screen->getParent(), hall().get());
}

TEST_F(SpringDayTest, OpenedOnTheRulesTheirCloseRemovesTheScreen) {
    bootToHall();
    auto screen = openScreen(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Image_tip->isVisible());
    EXPECT_FALSE(screen->Image_bg->isVisible());
    snap("rewards_spring_day_rules");
    tapNode(common::RewardsUi::find(screen->Image_tip, "btn_tip_close"));
    advance(0.5);
    // The player came for the rules alone, so there is no main page to go back to and the same
    // button takes the whole screen away.
    EXPECT_EQ(hall()->getChildByName(Screen::kName), nullptr);
}

}  // namespace
}  // namespace rewards
