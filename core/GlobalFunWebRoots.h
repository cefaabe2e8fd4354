#pragma once
// Web roots, user-centre app ids and target ids of the test and publish
// environments. Callers pass TEST_MODE as a number for the mode; 1 selects
// the test environment. The hosts behind the roots and the app secrets are
// build settings (BuildSettings); the schemes and paths are fixed here.
#include <optional>
#include <string>
#include <utility>

#include "core/Value.h"

namespace core {

// The phone web-API root ("https://<host>/do.aspx?"), its test root for mode 1.
std::string getBrimoApiURL(int mode);
// The pay web root, for either mode.
std::string getBrimoApiURLWindows(int mode);
// The user-centre root ("https://<host>/"), or its test root ("http://<host>/")
// for mode 1 while global_h5game_task_enable is not 1.
std::string getBrimoOhterGamesApi(int mode);
// The user-centre app id and its secret.
std::pair<std::string, std::string> getBrimoOhterGamesIDAndSecret(int mode);
// The target id of the mail list: "100054" for mode 1, else "100016".
std::string getBrimoOhterGamesTargetID(int mode);
// The target app id of an H5 game (a number or a numeric text); nothing for
// a game outside the table.
std::optional<std::string> getBrimoOhterH5GamesTargetID(const Value& h5GameId);

}  // namespace core
