#pragma once
// Which module plays a game kind, and which module names a game load drops
// from the module cache first.
#include <string>
#include <vector>

namespace hub {

class GameModuleName {
  public:
    // The module of an already mapped game kind: "gameDDS.src.src<K>.GameClient"
    // for 516 and 726, "gameSK.src.src<K>.GameClient" for 112 and 108,
    // "game<K>.src.GameClient" for every other kind. The kind is always
    // formatted as an integer, so no text from outside can name a module.
    static std::string forKind(int mappedKind);
    // Name patterns of every sub-game family ("." matches any character).
    static const std::vector<std::string>& subGamePrefixes();
};

}  // namespace hub
