// A game whose package is missing: the hall asks the package updater, shows
// the real download on the tile, and opens the game's rooms once the
// package is in place; a package that does not match its digest keeps the
// player in the hall. The packages come from a loopback web stand-in.
#include <gtest/gtest.h>

#include <chrono>

#include "bridge/updateSingleGame.h"
#include "engine/Crypto.h"
#include "engine/UserDefault.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "tests/engine/assets_zip_writer.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

using testkit::findInRunningScene;
using testkit::HttpReply;

constexpr int kPage = 300;
constexpr int kGame = 601;

class HallDownloadTest : public HallScreenFixture {
  protected:
    void SetUp() override {
        HallScreenFixture::SetUp();
        script().settings["hall_web_host"] = "127.0.0.1:" + std::to_string(server_.port());
        // A plain loopback deployment: the digest comes from the package's host.
        script().settings["hot_update_allow_plain_digest"] = "1";
        setPlayer("玩家");
        bootRealHall();
        auto page = cardGamePage(kPage, kGame, ",zipKey=601,localCacheVersion=0");
        page.set_show_name("跑得快");
        deliverPages({page});
        deliverRooms(kPage, {{7001, "新手场", 100}});
        user().redBag_coin = 5000;
        advance(1.0);
    }

    std::string hotPath(const std::string& file) {
        return "/matchhall/" + bridge::updateSingleGame::getOSTime() + "/" + file;
    }

    void publish(const std::string& zipBytes, const std::string& digest) {
        server_.setReply(hotPath("gameversion601.php"), {200, "2\n"});
        server_.serveBytes(hotPath("game601.zip"), zipBytes);
        server_.setReply(hotPath("game601.zip") + ".sha256", {200, digest});
    }

    std::string package() {
        return assetstest::zipBytes(std::filesystem::path(writablePath()) / "scratch.zip",
                                    {{"game601/res/a.json", "{}"}});
    }

    // Runs frames until `done`, within a limit only a real fault reaches.
    bool waitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            advance(1.0 / 60);
        }
        return true;
    }

    testkit::LoopbackHttpServer server_;
};

TEST_F(HallDownloadTest, TheDownloadRunsOnTheTileAndTheRoomsOpenAfterIt) {
    const std::string zip = package();
    publish(zip, engine::crypto::sha256Hex(zip));
    auto tile = hallScreen()->gameTile(kGame);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/601/Image_bg"));
    ASSERT_TRUE(waitFor([] { return findInRunningScene("roomsLayer/roomsLayer") != nullptr; }))
        << "the rooms screen did not open after the download";
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("cache_downloaded_601"), "2");
    // The tile showed the transfer and is itself again.
    EXPECT_FALSE(tile->circleProgressBar->isVisible());
    EXPECT_GT(tile->circleProgressBar->getPercent(), 0);
    EXPECT_EQ(tile->Image_bg->getColor().r, 255);
}

TEST_F(HallDownloadTest, APackageThatDoesNotMatchItsDigestKeepsThePlayerInTheHall) {
    publish(package(), std::string(64, '0'));
    auto tile = hallScreen()->gameTile(kGame);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/601/Image_bg"));
    auto& updater = bridge::updateSingleGame::getInstance();
    ASSERT_TRUE(waitFor([&] { return !updater.getWorkingState() && !tips().toasts().empty(); }))
        << "no failure was told";
    advance(0.5);
    EXPECT_EQ(findInRunningScene("roomsLayer"), nullptr);
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("cache_downloaded_601", "0"), "0");
    EXPECT_FALSE(tile->circleProgressBar->isVisible());
    EXPECT_EQ(tile->Image_bg->getColor().r, 255);
    // A new tap asks again.
    const size_t asked = server_.requests().size();
    advance(1.0);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/601/Image_bg"));
    ASSERT_TRUE(waitFor([&] { return server_.requests().size() > asked; }));
}

TEST_F(HallDownloadTest, ATileWhoseCheckWasOvertakenByAnotherTilesIsFreeAgain) {
    // Both checks answer late: the updater answers only the newest one, so
    // the first tile's check never gets a reply.
    HttpReply late(200, "2\n");
    late.delay = std::chrono::milliseconds(1500);
    server_.setReply(hotPath("gameversion601.php"), late);
    server_.setReply(hotPath("gameversion602.php"), late);
    auto hall = hallScreen();
    auto tileA = hall->gameTile(kGame);
    ASSERT_NE(tileA, nullptr);
    nlohmann::json record = {{"pageid", 310},           {"gameid", 602}, {"kindname", "麻将"},
                             {"gametypeNew", 7},        {"zipKey", 602}, {"uiMode", 1},
                             {"localCacheVersion", "0"}};
    auto tileB = mjhall_nodeItem::create({}, mjhall_nodeItem::kHallGame);
    tileB->refreshGameListData(record);
    hall->addChild(tileB);

    ASSERT_TRUE(tap("redBagHall/GameScrollView/601/Image_bg"));
    advance(0.6);
    // The second tile's check (a task jump, say) takes the updater over.
    hall->checkDownloadAndUpdate(602, tileB->Image_bg);
    auto& updater = bridge::updateSingleGame::getInstance();
    EXPECT_EQ(updater.checkGameId(), 602);
    auto waitToasts = [this] {
        size_t n = 0;
        for (const auto& toast : tips().toasts()) n += toast == "正在下载游戏中，请您耐心等待";
        return n;
    };
    // The overlay of the check is gone; the player taps the first tile
    // again while the second check still runs, long before any time-out.
    hall->hideLoadingView();
    advance(0.6);
    const size_t asked = server_.requests().size();
    ASSERT_TRUE(tap("redBagHall/GameScrollView/601/Image_bg"));
    EXPECT_EQ(waitToasts(), 0u) << "the first tile stayed locked";
    EXPECT_EQ(updater.checkGameId(), kGame);

    // One download per tile still holds: asking again while its check runs
    // waits.
    hall->checkDownloadAndUpdate(kGame, tileA->Image_bg);
    EXPECT_EQ(waitToasts(), 1u);
    EXPECT_TRUE(waitFor([&] { return server_.requests().size() > asked; }))
        << "the first tile's package was not asked for again";
}

}  // namespace
}  // namespace hall
