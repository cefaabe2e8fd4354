/*
 * Builds the module name of a game kind from its number and holds the fixed list of name patterns
 * for the sub-game families.
 */
#include "hub/GameModuleName.h"

namespace hub {

std::string GameModuleName::forKind(int mappedKind) {
    const std::string kind = std::to_string(mappedKind);
    switch (mappedKind) {
        case 516:
        case 726:
            return "gameDDS.src.src" + kind + ".GameClient";
        case 112:
        case 108:
            return "gameSK.src.src" + kind + ".GameClient";
        default:
            return "game" + kind + ".src.GameClient";
    }
}

const std::vector<std::string>& GameModuleName::subGamePrefixes() {
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls.
    static const std::vector<std::string> prefixes{
        "game516.", "game517.", "game509.", "game499.", "game725.", "game523.",
        "game711.", "game722.", "game712.", "game726.", "game108.", "game518.",
        "game519.", "game730.", "game734.", "game733.", "gameDDS",  "gameSK",
    };
    return prefixes;
}

}  // namespace hub
