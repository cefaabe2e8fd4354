#pragma once
// The app id a request carries is chosen by the server type it goes to.
// Service types take a constant; the match servers take the app id of the
// plan or of the session, which only the caller knows.
#include <optional>

namespace hub {

class AppIdRule {
  public:
    // 2 for the service types, 700 for ConfigApp; nothing for Match,
    // MatchPhase, TableLogic and RankList (and types no request goes to).
    static std::optional<int> fixedAppId(int serverType);
    // A match-phase server runs beside its plan's match server.
    static int matchPhaseOfPlan(int planAppId) { return planAppId + 1; }
};

}  // namespace hub
