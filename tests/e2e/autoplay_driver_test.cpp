// The autoplay driver on scenes of the test's own that carry the node names
// of the screens: it picks the tile by the record it carries, presses
// through the engine's touch dispatch (a button's own click listener hears
// it), plays the table's rows in order (hint, then play), follows the road
// to the hall and checks the balance shown, and names the node it waited for
// when a screen never comes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AutoplayDriver.h"
#include "core/GlobalFunFormat.h"
#include "core/Table.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/app/AppFixture.h"

namespace {

using app::AutoplayDriver;
using namespace std::chrono_literals;

class AutoplayDriverTest : public testkit::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(boot());
    }

    // A scene holding one view node of that name.
    engine::NodePtr show(const std::string& viewName) {
        auto scene = engine::Scene::create();
        auto view = engine::Node::create();
        view->setName(viewName);
        scene->addChild(view);
        engine::Director::getInstance().replaceScene(scene);
        advance(0.05);
        return view;
    }

    std::shared_ptr<engine::ui::Button> button(const engine::NodePtr& parent,
                                               const std::string& name, float x, float y) {
        auto b = engine::ui::Button::create();
        b->setName(name);
        b->setContentSize({120, 60});
        b->setPosition(x, y);
        b->addClickEventListener([this, name](engine::ui::Widget*) { pressed.push_back(name); });
        parent->addChild(b);
        return b;
    }

    // Frames until the driver leaves its step or finishes (at most `frames`).
    void run(AutoplayDriver& driver, int frames = 200) {
        const auto step = driver.step();
        for (int i = 0; i < frames && driver.step() == step && !driver.finished(); ++i) {
            advance(1.0 / 60);
            driver.afterFrame(engine::Director::getInstance());
        }
    }

    std::vector<std::string> pressed;
};

TEST_F(AutoplayDriverTest, TapsTheTileOfTheGameByItsRecord) {
    auto hall = show("KelHallView");
    auto list = engine::Node::create();
    list->setName("GameScrollView");
    hall->addChild(list);
    auto other = button(list, "Image_bg", 200, 300);
    other->setUserData(nlohmann::json{{"gamekind", 518}});
    auto ours = button(list, "Image_bg", 600, 300);
    core::TablePtr record = core::Table::make();
    record->set("gamekind", 519);
    ours->setUserData(record);
    pressed.clear();

    AutoplayDriver driver(10s);
    run(driver);
    EXPECT_EQ(driver.step(), AutoplayDriver::Step::Rooms);
    // Only the 519 tile was pressed: one click, at its place.
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(ours->getPosition().x, 600);
}

TEST_F(AutoplayDriverTest, ANodeThatNeverComesIsNamedInTheFailure) {
    show("KelHallView");
    AutoplayDriver driver(0ms);
    for (int i = 0; i < 1000 && !driver.finished(); ++i)
        driver.afterFrame(engine::Director::getInstance());
    ASSERT_EQ(driver.step(), AutoplayDriver::Step::Failed);
    EXPECT_NE(driver.failure().find("\"GameScrollView\""), std::string::npos) << driver.failure();
    EXPECT_FALSE(driver.roundEnded());
}

TEST_F(AutoplayDriverTest, PlaysTheRowsTheTableOffersThenLeavesToTheHall) {
    AutoplayDriver driver(10s);
    // Straight to the table: skip the hall and rooms steps.
    {
        auto hall = show("KelHallView");
        auto list = engine::Node::create();
        list->setName("GameScrollView");
        hall->addChild(list);
        button(list, "Image_bg", 500, 300)->setUserData(nlohmann::json{{"gamekind", 519}});
        run(driver);
        auto rooms = show("roomsLayer");
        auto page = engine::Node::create();
        page->setName("hall_rooms_pageview");
        rooms->addChild(page);
        core::PlanNode plan;
        plan.info.set_plan_type(10);
        button(page, "Image_bg", 500, 300)->setUserData(plan);
        run(driver);
        ASSERT_EQ(driver.step(), AutoplayDriver::Step::Table);
    }
    auto game = show("KelGameView");
    pressed.clear();

    auto call = button(game, "btn_call", 400, 270);
    run(driver, 30);
    call->setVisible(false);
    // The play row: a hint first, then the play once it is enabled.
    auto hint = button(game, "btn_tishi", 500, 270);
    auto play = button(game, "btn_out", 800, 270);
    play->setEnabled(false);
    run(driver, 30);
    play->setEnabled(true);
    run(driver, 30);
    hint->setVisible(false);
    play->setVisible(false);
    auto nothing = button(game, "btn_nocan", 568, 270);
    run(driver, 30);
    nothing->setVisible(false);
    EXPECT_EQ(pressed, (std::vector<std::string>{"btn_call", "btn_tishi", "btn_out", "btn_nocan"}));

    // The result, then the free-match exit.
    auto win = engine::Node::create();
    win->setName("Panel_Bg_Win");
    game->addChild(win);
    run(driver);
    EXPECT_TRUE(driver.roundEnded());
    ASSERT_EQ(driver.step(), AutoplayDriver::Step::LeaveTable);
    button(game, "exit", 100, 40);
    run(driver, 30);
    EXPECT_EQ(pressed.back(), "exit");

    // The rooms screen uncovered: its back button; then the hall's balance.
    auto rooms = show("roomsLayer");
    run(driver);
    ASSERT_EQ(driver.step(), AutoplayDriver::Step::LeaveRooms);
    button(rooms, "btnBack", 60, 600);
    run(driver, 30);
    EXPECT_EQ(pressed.back(), "btnBack");

    core::UserInfo::getInstance().redBag_coin = 100200;
    auto hall = show("KelHallView");
    auto label = engine::ui::Text::create();
    label->setName("label_coin");
    label->setString("10万");  // not yet refreshed
    hall->addChild(label);
    run(driver);
    ASSERT_EQ(driver.step(), AutoplayDriver::Step::Balance);
    // The hall settles before the driver reads it.
    run(driver, AutoplayDriver::kScreenSettleFrames + 30);
    EXPECT_FALSE(driver.finished()) << "a stale balance must not count";
    label->setString(*core::format_number(core::Value(100200)));
    run(driver, 30);
    EXPECT_TRUE(driver.succeeded()) << driver.failure();
}

TEST_F(AutoplayDriverTest, OnTheMatchRoadRoundsGoOnUntilTheMatchsEndPanel) {
    AutoplayDriver driver(10s, AutoplayDriver::matchRoad());
    {
        auto hall = show("KelHallView");
        auto list = engine::Node::create();
        list->setName("GameScrollView");
        hall->addChild(list);
        button(list, "Image_bg", 500, 300)->setUserData(nlohmann::json{{"gamekind", 519}});
        run(driver);
        auto rooms = show("roomsLayer");
        auto page = engine::Node::create();
        page->setName("hall_rooms_pageview");
        rooms->addChild(page);
        core::PlanNode gold;
        gold.info.set_plan_type(10);
        button(page, "Image_bg", 300, 300)->setUserData(gold);
        core::PlanNode match;
        match.info.set_plan_type(1);
        button(page, "Image_bg", 800, 300)->setUserData(match);
        pressed.clear();
        run(driver);
        ASSERT_EQ(driver.step(), AutoplayDriver::Step::Table);
        ASSERT_EQ(pressed.size(), 1u);
    }
    auto game = show("KelGameView");
    pressed.clear();
    // A round's result does not end the match road.
    auto result = engine::Node::create();
    result->setName("Panel_Bg_Lose");
    game->addChild(result);
    run(driver, 60);
    EXPECT_EQ(driver.step(), AutoplayDriver::Step::Table);
    EXPECT_EQ(driver.roundsEnded(), 1);
    result->setVisible(false);
    auto call = button(game, "btn_call", 400, 270);
    run(driver, 30);
    call->setVisible(false);
    EXPECT_EQ(pressed, (std::vector<std::string>{"btn_call"}));
    // The match's end panel: its leave button.
    auto end = engine::Node::create();
    end->setName("MatchWin");
    game->addChild(end);
    button(end, "B_Leave", 300, 100);
    run(driver);
    ASSERT_EQ(driver.step(), AutoplayDriver::Step::LeaveTable);
    run(driver, 30);
    EXPECT_EQ(pressed.back(), "B_Leave");
}

// The hall and rooms steps of one road, up to its table.
class AutoplayRoadsTest : public AutoplayDriverTest {
  protected:
    // Exactly that many frames, whatever the driver's step.
    void runFrames(AutoplayDriver& driver, int frames) {
        for (int i = 0; i < frames; ++i) {
            advance(1.0 / 60);
            driver.afterFrame(engine::Director::getInstance());
        }
    }
    void toTheTable(AutoplayDriver& driver) {
        auto hall = show("KelHallView");
        auto list = engine::Node::create();
        list->setName("GameScrollView");
        hall->addChild(list);
        button(list, "Image_bg", 500, 300)->setUserData(nlohmann::json{{"gamekind", 519}});
        runFrames(driver, AutoplayDriver::kScreenSettleFrames + 30);
        auto rooms = show("roomsLayer");
        auto page = engine::Node::create();
        page->setName("hall_rooms_pageview");
        rooms->addChild(page);
        core::PlanNode plan;
        plan.info.set_plan_type(10);
        button(page, "Image_bg", 500, 300)->setUserData(plan);
        runFrames(driver, AutoplayDriver::kScreenSettleFrames + 30);
        ASSERT_EQ(driver.step(), AutoplayDriver::Step::Table);
    }
    // The hall showing the server's balance.
    void hallWithTheBalance(AutoplayDriver& driver) {
        core::UserInfo::getInstance().redBag_coin = 100200;
        auto hall = show("KelHallView");
        auto label = engine::ui::Text::create();
        label->setName("label_coin");
        label->setString(*core::format_number(core::Value(100200)));
        hall->addChild(label);
        runFrames(driver, AutoplayDriver::kScreenSettleFrames + 30);
    }
};

// A row the server's answer hid and the next turn shows again is a new
// decision: it is pressed at once, not after the wait for a lost press.
TEST_F(AutoplayRoadsTest, ARowShownAgainAfterItsAnswerIsPressedAtOnce) {
    AutoplayDriver driver(10s);
    ASSERT_NO_FATAL_FAILURE(toTheTable(driver));
    auto game = show("KelGameView");
    auto hint = button(game, "btn_tishi", 500, 270);
    auto play = button(game, "btn_out", 800, 270);
    runFrames(driver, 40);
    pressed.clear();
    // The answer hides the row; the next turn shows it again.
    hint->setVisible(false);
    play->setVisible(false);
    runFrames(driver, 20);
    hint->setVisible(true);
    play->setVisible(true);
    runFrames(driver, 40);
    EXPECT_EQ(pressed, (std::vector<std::string>{"btn_tishi", "btn_out"}));
}

// Roads in a row: a table that goes before its round ended (the server
// lost it) leads on through the screen under it to the hall's balance, and
// the next road starts from the hall.
TEST_F(AutoplayRoadsTest, ATableLostMidRoundEndsItsRoadInTheHallAndTheNextRoadStarts) {
    AutoplayDriver driver(10s);
    driver.playRoads(2);
    ASSERT_NO_FATAL_FAILURE(toTheTable(driver));
    auto game = show("KelGameView");
    button(game, "btn_call", 400, 270);
    runFrames(driver, 30);
    // The table is gone: the rooms screen is uncovered.
    auto rooms = show("roomsLayer");
    runFrames(driver, 30);
    ASSERT_EQ(driver.step(), AutoplayDriver::Step::LeaveRooms);
    EXPECT_EQ(driver.tablesLost(), 1);
    EXPECT_FALSE(driver.roundEnded());
    button(rooms, "btnBack", 60, 600);
    runFrames(driver, 30);
    EXPECT_EQ(pressed.back(), "btnBack");
    ASSERT_NO_FATAL_FAILURE(hallWithTheBalance(driver));
    EXPECT_EQ(driver.roadsDone(), 1);
    EXPECT_EQ(driver.step(), AutoplayDriver::Step::Hall);
    EXPECT_FALSE(driver.finished());

    // The second road, played to its end, is the last.
    ASSERT_NO_FATAL_FAILURE(toTheTable(driver));
    game = show("KelGameView");
    auto win = engine::Node::create();
    win->setName("Panel_Bg_Win");
    game->addChild(win);
    button(game, "exit", 100, 40);
    runFrames(driver, 60);
    show("roomsLayer");
    runFrames(driver, 30);
    ASSERT_NO_FATAL_FAILURE(hallWithTheBalance(driver));
    EXPECT_EQ(driver.roadsDone(), 2);
    EXPECT_TRUE(driver.succeeded()) << driver.failure();
}

}  // namespace
