#pragma once
// The module "game519.src.GameClient": the compiled-in code of the
// two-player card game. Each loaded instance holds the match state that its
// clients share; the hub drops the instance before it makes a new client,
// so every new client starts from state 0.
#include <memory>

#include "core/GameModule.h"

namespace core {
class GameModuleRegistry;
}

namespace game519 {

class GameModule519 : public core::GameModule {
  public:
    static constexpr const char* kName = "game519.src.GameClient";

    engine::NodePtr newClient() override;
    int matchState() const { return *matchState_; }

  private:
    std::shared_ptr<int> matchState_ = std::make_shared<int>(0);
};

// Registers the card game's module with the client's registry.
void registerModules(core::GameModuleRegistry& registry);

}  // namespace game519
