// The whole road played by the real client: hall_client --autoplay against
// the loopback world logs in, opens the game's rooms, enters the gold room,
// plays one round through the table's own buttons and comes back to the
// hall. Every play the client sent must have been legal and accepted, the
// balance the hall shows must be the server's, no script error may be
// reported, and every saved screen must be a real picture with nothing
// missing from the art. A second case makes the server send one turn with a
// wrong hand count: the client asks again and the round still ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "matchclient.pb.h"
#include "tests/e2e/WorldFixture.h"
#include "tests/support/Snapshot.h"
#include "tools/TwoDdzTable.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kNoGameList = "waited too long for \"GameScrollView\"";

class AutoplayRoad : public testkit::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        tools::LoopbackWorld::Options options;
        options.timing.bot = 100ms;
        ASSERT_NO_FATAL_FAILURE(startWorld(options));
    }

    // The road; a hall that never showed its game list fails it by name.
    bool playRoad(testkit::ClientProcess::Result& result) {
        result = runClient({"--autoplay"}, true, 120s);
        if (result.output.find(kNoGameList) != std::string::npos) {
            ADD_FAILURE() << "the hall layout has a game list but the hall never showed it:\n"
                          << result.output;
            return false;
        }
        EXPECT_EQ(result.code, 0) << result.output;
        return result.code == 0;
    }

    void expectAcceptedPlaysAndTheServersBalance(const testkit::ClientProcess::Result& result) {
        expectACleanRoad(result);
        EXPECT_NE(result.output.find("autoplay: the round ended"), std::string::npos);
        EXPECT_GE(world_->roundsEnded(), 1);
        const auto plays = world_->humanPlays();
        EXPECT_FALSE(plays.empty());
        for (const auto& play : plays) EXPECT_EQ(play.errcode, 0) << "a play was refused";
        std::smatch balance;
        const std::regex shown("the server's balance (-?[0-9]+)");
        ASSERT_TRUE(std::regex_search(result.output, balance, shown)) << result.output;
        EXPECT_EQ(std::stoll(balance[1]), world_->gold(account().userId).value_or(-1));
    }

    void expectRealPictures() {
        int pictures = 0;
        for (const auto& entry : fs::directory_iterator(this->pictures())) {
            const auto image = testkit::SnapshotImage::load(entry.path().string());
            ASSERT_TRUE(image.valid()) << entry.path();
            EXPECT_TRUE(image.hasDetail(0, 0, image.width(), image.height()))
                << entry.path() << " is one colour";
            ++pictures;
        }
        // Logon, hall, rooms, table, rooms, hall.
        EXPECT_GE(pictures, 4);
    }
};

TEST_F(AutoplayRoad, OneRoundThroughTheTablesButtonsAndBackToTheHall) {
    testkit::ClientProcess::Result result;
    ASSERT_TRUE(playRoad(result));
    ASSERT_NO_FATAL_FAILURE(expectAcceptedPlaysAndTheServersBalance(result));
    ASSERT_NO_FATAL_FAILURE(expectRealPictures());
    ASSERT_NO_FATAL_FAILURE(expectMomentsInOrder(
        {"table-dealt", "table-own-turn", "table-play", "table-result", "hall-after"}));
    expectTheCommittedScreens("main");
}

TEST_F(AutoplayRoad, ATurnWithAWrongCountIsResynchronisedAndTheRoundEnds) {
    world_->lieOnceAboutOwnCount();
    testkit::ClientProcess::Result result;
    ASSERT_TRUE(playRoad(result));
    ASSERT_NO_FATAL_FAILURE(expectAcceptedPlaysAndTheServersBalance(result));
    // The client asked for its hand (or the whole table) again.
    bool asked = false;
    for (const auto& envelope : server_->received()) {
        if (envelope.data_cmd_kind() != 14 || envelope.data_cmd_subid() != 6) continue;
        bs::matchclient::GameData data;
        if (!data.ParseFromString(envelope.data())) continue;
        asked = asked || data.data_id() == tools::TwoDdzTable::kPlayerCards ||
                data.data_id() == tools::TwoDdzTable::kGameDataReq;
    }
    EXPECT_TRUE(asked) << result.output;
}

}  // namespace
