#pragma once
// The treasure-chest entry on a game table: a small node that shows the
// name and icon of the next chest level and the progress of the player's
// treasure points towards it, redrawn every second, and opens the chest
// dialog (TreasureLayer, named "treasureView") in the running game client.
//
// A game package that shows the chest builds the entry from its own layout
// node (children "panel" holding "imgBoxIcon", "textName" and "progressBg"
// with "progressBar" and "textProScore"), after loading the sheets
// "TreasureIconBox", "TreasureImages" and "TreasureTEXIAO" and the image
// "Treasurevip_iconnum.png" from the chest's folder, and hands the server's
// OpenBoxRsp to TreasureLayer::routeOpenBoxRsp. Without chest levels the
// entry hides itself and does nothing else. Leaving the table stops its
// timer, drops the level table (the next entry reads the configuration
// again) and the chest's sprite frames.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace rewards {

class TreasureEntry : public engine::Node {
  public:
    static constexpr const char* kSheets[] = {"TreasureIconBox", "TreasureImages",
                                              "TreasureTEXIAO"};
    static constexpr const char* kNobleDigits = "Treasurevip_iconnum.png";

    // Sets the chest's folder and reads the level table, once until unloaded.
    static void loadModule();
    // The entry made of the creator's node, which becomes its only child.
    static std::shared_ptr<TreasureEntry> create(const engine::NodePtr& layout);

    // "9999", "1.6万", "9999.9万", "1.6亿": cut (not rounded) to one decimal.
    static std::string numberToString(int64_t n);
    // The progress bar's percentage of `points` against `score`: a level that
    // needs no points is full.
    static float progressPercent(int64_t points, int64_t score);

    void updateScoreInfo();
    void onPressBtn();
    void onExit() override;

    const engine::NodePtr& layout() const { return layout_; }
    bool timerRunning() const;

  private:
    void start();
    engine::NodePtr child(const char* path) const;

    engine::NodePtr layout_;
    bool active_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace rewards
