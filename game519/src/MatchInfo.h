#pragma once
// MatchInfo, the match notice view of the table: a change of the match's
// base score becomes a roll message on the table's third marquee bar. Its
// title ("一局开始") stays hidden unless asked for.
#include <memory>
#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"

namespace game519 {

class MatchInfo : public engine::Layer {
  public:
    static constexpr const char* kBaseScoreText = "基础积分变更为";
    static constexpr int kBaseScoreEvent = 20;
    static constexpr int kMatchPrize = 19;

    static std::shared_ptr<MatchInfo> create();
    MatchInfo();

    // A MatchClient notice by sub id: 20 the base score change, 19 the prize
    // (hides the title); others change nothing.
    void setMatchInfo(int subId, const std::string& bytes);
    void setDataInfo(bool visible, const std::optional<std::string>& text = std::nullopt);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    engine::NodePtr title;
    std::shared_ptr<engine::Label> label;
};

}  // namespace game519
