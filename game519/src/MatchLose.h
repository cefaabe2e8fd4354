#pragma once
// MatchLose, the panel of a match the player ends without a prize: the plan
// title, the rank framed by "第" and "名", and two buttons: "B_Leave" back to
// the hall, "B_Continue" leaves and signs up again for the same plan.
// MatchWin adds the prize text.
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"

namespace game519 {

class MatchLose : public engine::Layer {
  public:
    static std::shared_ptr<MatchLose> create();
    MatchLose() : MatchLose("MatchLose", false) {}

    void setType(const std::string& title, int rank);

    engine::NodePtr Image_bg;
    std::shared_ptr<engine::Label> T_Title;
    std::shared_ptr<engine::Label> AL_Rank;
    std::shared_ptr<engine::Label> I_Di;
    std::shared_ptr<engine::Label> I_Ming;
    engine::NodePtr B_Leave;
    engine::NodePtr B_Continue;

  protected:
    MatchLose(const std::string& name, bool won);
};

}  // namespace game519
