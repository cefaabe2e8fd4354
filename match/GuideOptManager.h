#pragma once
// The entry guidance of the running client: feeds the decisions of
// GuideOptDecision.h from UserInfo and opens the guidance dialog they choose
// through DataTrans::showGuideDialog. A true answer means a dialog opened
// and the entry must stop.
#include <cstdint>
#include <optional>

namespace match {

class GuideOptManager {
  public:
    static GuideOptManager& getInstance();

    // A room of these limits; a room paid in gold beans is judged by beans.
    bool isCanEnterNormal(std::int64_t minimum, std::optional<std::int64_t> maximum,
                          bool paysInBeans = false);
    // A match plan, by the last fee of its cached detail; false without a
    // detail or without fees.
    bool isCanEnterMatch(std::int64_t planId);
    // Judges the current room for a running game module.
    void showGuideOptDlg();
    bool isCanContiuneGame();
};

}  // namespace match
