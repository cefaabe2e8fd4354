/*
 * Registers a factory that makes a fresh module on each call; clients from one module share its
 * match state.
 */
#include "game519/src/GameModule519.h"

#include "core/GameModuleRegistry.h"
#include "game519/src/GameClient.h"

namespace game519 {

engine::NodePtr GameModule519::newClient() { return GameClient::create(matchState_); }

void registerModules(core::GameModuleRegistry& registry) {
    registry.add(GameModule519::kName, [] { return std::make_unique<GameModule519>(); });
}

}  // namespace game519
