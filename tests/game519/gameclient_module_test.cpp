// The card game as the hub loads it: the module found by name in the
// registry, the client it makes, and the match state the module's clients
// share.
#include <gtest/gtest.h>

#include "core/GameModuleRegistry.h"
#include "game519/src/GameModule519.h"
#include "tests/game519/gameclient_fixture.h"

namespace game519test {
namespace {

class ModuleTest : public GameClientFixture {};

TEST_F(ModuleTest, EnterReplyLoadsTheCardGameTaggedWithTheSession) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(1));
    startGame();
    auto game = client();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->getMyTag(), kSession);
    EXPECT_EQ(game->getParent()->getName(), "KelGameView");
    EXPECT_TRUE(core::GameModuleRegistry::get().isLoaded(game519::GameModule519::kName));
    // The hub's accepted enter: not waiting, so playing.
    EXPECT_EQ(game->getMatchState(), game519::GameClient::kPlaying);
}

TEST_F(ModuleTest, ClientsOfOneLoadedModuleShareTheMatchState) {
    ASSERT_TRUE(boot());
    auto& module = dynamic_cast<game519::GameModule519&>(
        core::GameModuleRegistry::get().require(game519::GameModule519::kName));
    auto first = std::dynamic_pointer_cast<game519::GameClient>(module.newClient());
    auto second = std::dynamic_pointer_cast<game519::GameClient>(module.newClient());
    EXPECT_EQ(second->getMatchState(), 0);
    first->setMatchState(2);
    EXPECT_EQ(second->getMatchState(), 2);

    // A module loaded afresh starts from 0 again.
    core::GameModuleRegistry::get().unload(game519::GameModule519::kName);
    auto& fresh = core::GameModuleRegistry::get().require(game519::GameModule519::kName);
    auto third = std::dynamic_pointer_cast<game519::GameClient>(fresh.newClient());
    EXPECT_EQ(third->getMatchState(), 0);
}

TEST_F(ModuleTest, OffersEveryOperationButTheOnesThisGameLacks) {
    ASSERT_TRUE(boot());
    auto node = core::GameModuleRegistry::get().require(game519::GameModule519::kName).newClient();
    auto* game = dynamic_cast<hub::GameClient*>(node.get());
    ASSERT_NE(game, nullptr);
    // Without requestGameData the hub asks for the table itself after a return.
    EXPECT_FALSE(game->offers(hub::GameOp::requestGameData));
    EXPECT_FALSE(game->offers(hub::GameOp::initTaskNotifyBtn));
    EXPECT_TRUE(game->offers(hub::GameOp::getMyTag));
    EXPECT_TRUE(game->offers(hub::GameOp::getMatchState));
}

}  // namespace
}  // namespace game519test
