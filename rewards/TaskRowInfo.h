#pragma once
// What a task row shows and sends, worked out from one task record of the
// server's list: the title and the reward it names, the state the row shows,
// which of its four controls is visible, the payload of its go-do button and
// the analytics text of a press. Both task lists' rows draw from it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "clientex.pb.h"

namespace rewards {

class TaskRowInfo {
  public:
    // The controls of a row's state column; None shows nothing.
    enum class Control { None, ComingSoon, GoDo, Claim, Claimed };

    // The pages of the phone-binding and real-name tasks, never listed.
    static constexpr int kPhoneBindPage = 90001;
    static constexpr int kRealNamePage = 90002;
    static constexpr int kSharePage = 90004;
    static constexpr int kH5GamePage = 90006;
    // Tasks of this game kind always offer the go-do button.
    static constexpr int kAlwaysOpenKind = 735;

    // `openKindRule`: the task centre treats game kind 735 as always open;
    // the older list does not.
    TaskRowInfo(const bs::clientex::TaskSystemItem& task, std::optional<int64_t> pageId,
                bool inGame, bool openKindRule = true);

    // The first "|" field of the task name.
    const std::string& title() const { return title_; }
    // The reward's fund id and count (from the name's second and third
    // fields when it has them), and the icon key used only without them.
    const std::string& fundId() const { return fundId_; }
    const std::string& fundCount() const { return fundCount_; }
    std::optional<int> boxType() const { return boxType_; }
    // The state after the kind-735 rule.
    int shownState() const { return shownState_; }
    Control control() const { return control_; }
    // The go-do payload; nothing when the task names neither a plan nor a game.
    std::optional<nlohmann::json> jumpPayload() const;
    // The analytics text of a press: five members in a fixed order.
    std::string analyticsText(const std::string& action) const;

    // The pages hidden on the running channel (task centre) or on every
    // channel (older list: only the two identity tasks).
    static std::set<int> hiddenTaskPages(bool byChannel);

  private:
    bs::clientex::TaskSystemItem task_;
    std::string title_;
    std::string fundId_;
    std::string fundCount_;
    std::optional<int> boxType_;
    int shownState_ = 0;
    Control control_ = Control::None;
};

}  // namespace rewards
