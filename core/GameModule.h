#pragma once
// A game module as the hub loads it by name ("game519.src.GameClient"): the
// compiled-in code of one game kind. Its one operation is `new`, which makes
// a fresh game client node; the hub checks the node against the game-client
// contract it needs.
#include "engine/Node.h"

namespace core {

class GameModule {
  public:
    virtual ~GameModule() = default;
    // `new` of the module: a fresh game client, not yet in any scene.
    virtual engine::NodePtr newClient() = 0;
};

}  // namespace core
