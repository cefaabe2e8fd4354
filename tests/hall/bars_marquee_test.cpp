// The server marquee bar: show rules of the roll records, picking, saving
// to the record file, and the step timer.
#include <gtest/gtest.h>

#include "app/ResourceLookup.h"
#include "core/ManualClock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "hall/MarqueeText.h"
#include "tests/support/app/AppFixture.h"

namespace hall {
namespace {

class MarqueeTest : public testkit::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        app::installResourceLookup();
        auto manual = std::make_unique<core::ManualClock>(0, 8 * 3600);
        clock = manual.get();
        app().add<core::Clock>(std::move(manual));
        bar = MarqueeText::create();
    }
    void TearDown() override {
        bar.reset();
        AppFixture::TearDown();
        engine::ResourceReader::setResolver(nullptr);
    }
    std::string savedFile() const {
        return engine::FileUtils::getInstance().getStringFromFile(writablePath() +
                                                                  MarqueeText::kMsgFile);
    }
    void setNow(int day, int hour, int minute, int second) {
        clock->setLocalNow({2020, 1, day, hour, minute, second});
    }
    static RollRecord record(std::vector<std::string> fields) {
        RollRecord made;
        made.fields = std::move(fields);
        return made;
    }

    core::ManualClock* clock = nullptr;
    std::shared_ptr<MarqueeText> bar;
};

TEST_F(MarqueeTest, CountedRecordShowsItsCountThenIsDeletedAndHides) {
    bar->setDefaultMsgs({record({"1", "3", "hello", "http://x", "k1"})});
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->currentMsg(), "hello");
    bar->setNextMsg();
    EXPECT_EQ(bar->currentMsg(), "hello");
    // Saved between cycles, the line carries the count left.
    bar->writeMsgs();
    EXPECT_EQ(savedFile(), "1|1|hello|http://x|k1\n");
    bar->setNextMsg();
    EXPECT_EQ(bar->currentMsg(), "hello");
    bar->setNextMsg();
    EXPECT_FALSE(bar->currentMsg());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(bar->isDeletable());
    bar->writeMsgs();
    EXPECT_EQ(savedFile(), "");
}

TEST_F(MarqueeTest, PeriodRecordShowsWithinBothEndsIncluded) {
    struct Case {
        int day, hour, minute, second;
        bool shown;
        bool saved;
    };
    const Case cases[] = {
        {1, 0, 0, 0, true, true},      // the start itself
        {2, 0, 0, 0, true, true},      // the end itself (midnight of the 2nd)
        {2, 0, 0, 1, false, false},    // past the end: deleted
        {0, 23, 59, 59, false, true},  // before the start: skipped and kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.hour << ":" << c.second);
        auto fresh = MarqueeText::create();
        setNow(c.day, c.hour, c.minute, c.second);
        fresh->setDefaultMsgs({record({"3", "2020-01-01,2020-01-02", "sale", "", "p"})});
        EXPECT_EQ(fresh->currentMsg().has_value(), c.shown);
        fresh->writeMsgs();
        EXPECT_EQ(savedFile(), c.saved ? "3|2020-01-01,2020-01-02|sale||p\n" : "");
    }
}

TEST_F(MarqueeTest, EveryCycleRecordIsSavedWithEmptyParamAndDroppedAtLogout) {
    bar->setDefaultMsgs({record({"2", "", "always", "u", "k"}), std::string("plain")});
    EXPECT_EQ(bar->currentMsg(), "always");
    bar->setNextMsg();
    EXPECT_EQ(bar->currentMsg(), "plain");
    bar->setNextMsg();
    EXPECT_EQ(bar->currentMsg(), "always");
    bar->writeMsgs();
    EXPECT_EQ(savedFile(), "2||always|u|k\n");
    bar->setLogout(true);
    bar->writeMsgs();
    EXPECT_EQ(savedFile(), "");
}

TEST_F(MarqueeTest, RecordsOfSixFieldsShowTheThirdAndSaveAllSix) {
    // What comes back from the file for a content that held "|".
    bar->setDefaultMsgs({record({"2", "", "left", "right", "u", "k"})});
    EXPECT_EQ(bar->currentMsg(), "left");
    bar->writeMsgs();
    EXPECT_EQ(savedFile(), "2||left|right|u|k\n");
}

TEST_F(MarqueeTest, ShortUnknownAndDeletedRecordsAreSkipped) {
    bar->setDefaultMsgs({record({"1"}), record({"9", "x", "never"}), record({"1", "0", "gone"}),
                         record({"1", "1", "once"})});
    EXPECT_EQ(bar->currentMsg(), "once");
    bar->setNextMsg();
    // Only the one-field record is left undeleted, and it never shows.
    EXPECT_FALSE(bar->currentMsg());
    EXPECT_FALSE(bar->isVisible());
    bar->writeMsgs();
    EXPECT_EQ(savedFile(), "1\n");
}

TEST_F(MarqueeTest, StepTimerScrollsPicksAndSavesOnLeavingTheScene) {
    auto scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    scene->addChild(bar);
    bar->addRollMsg(record({"1", "5", "news", "", "k"}));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isRunning());
    // The empty text first runs out, then the record is picked.
    EXPECT_FALSE(bar->currentMsg());
    const double steps = bar->startX() / MarqueeText::kStepPixels + 2;
    advance(steps * MarqueeText::kStepSeconds + 0.1);
    EXPECT_EQ(bar->currentMsg(), "news");
    EXPECT_LT(bar->label()->getPositionX(), bar->startX());
    bar->removeFromParent();
    EXPECT_FALSE(bar->isRunning());
    EXPECT_EQ(savedFile(), "1|4|news||k\n");
}

TEST_F(MarqueeTest, HideKeepsTheQueueAndStopsTheTimer) {
    bar->addRollMsg("notice");
    bar->hide();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->isRunning());
    EXPECT_EQ(bar->rollMsgs().size(), 1u);
}

}  // namespace
}  // namespace hall
