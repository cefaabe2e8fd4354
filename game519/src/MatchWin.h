#pragma once
// MatchWin, the panel of a match the player ends with a prize: as MatchLose,
// plus the prize text "T_Prize".
#include <memory>
#include <string>

#include "game519/src/MatchLose.h"

namespace game519 {

class MatchWin : public MatchLose {
  public:
    static std::shared_ptr<MatchWin> create();
    MatchWin();

    void setType(const std::string& title, int rank, const std::string& prize);

    std::shared_ptr<engine::Label> T_Prize;
};

}  // namespace game519
