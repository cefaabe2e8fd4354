#pragma once
// OperView, the action panel of the table: the call, rob, concede and play
// rows, the free-match rule/start and exit/ready/share buttons with their
// idle countdown, and the surrender button. It decides nothing: every press
// goes to the callback by the button's name ("btn_call", "btn_nocall",
// "btn_qiang", "btn_noqiang", "btn_rang", "btn_norang", "btn_pass",
// "btn_tishi", "btn_out", "btn_nocan", "OperRule", "OperStart", "exit",
// "ready", "shareresult", "OperRenShu") with event 2, the release.
//
// The idle countdown runs on the global scheduler; it is bound to the
// panel's life and stopped when the panel leaves the scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "game519/src/TableDraw.h"

namespace game519 {

class OperView : public engine::Layer {
  public:
    using Callback = std::function<void(const std::string& control, int event)>;
    static constexpr int kTouchEnded = 2;
    // The rows stand above the own hand.
    static constexpr float kRowY = 270;

    static std::shared_ptr<OperView> create(Callback callback);
    explicit OperView(Callback callback);
    ~OperView() override;

    // Hides every row; with `show` the row of the kind.
    void onTurnOper(bool show, std::string_view kind = {}, int state = 0);
    void onTurnCallScore();
    void onTurnQiang();
    void onTurnRang();
    // Only for state 5 (lead) or 6 (follow).
    void onTurnOutCard(int state);
    void setOutBtn(bool enabled);
    // Only "btn_nocan" of the play row.
    void setnotcanout();
    void ShowBtnReadyForFreeMatch(bool show);
    void showBtnRuleAndStart(bool show);
    void showBtnRenShu(bool show);
    // Starts the idle countdown; absent or 0 or less stops it.
    void showCountDownTime(std::optional<int> seconds);
    void closeClockScheduler();

    // The play row is up.
    bool layOutVisible() const { return row == "outcard"; }
    draw::TableButton& button(std::string_view name) const;

    void onExit() override;

    // What the panel shows, for the table and its checks.
    std::string_view row;    // "", "call", "qiang", "rang" or "outcard" (literals)
    int rowState = 0;        // 5 lead or 6 follow for the "outcard" row
    bool nocanOnly = false;  // only "cannot beat" offered
    bool ruleAndStart = false;
    bool renShu = false;
    bool readyButtons = false;
    // Seconds left of the idle countdown; 0 while none runs.
    int readyCountdown = 0;

    std::shared_ptr<engine::Layer> lay_call, lay_qiang, lay_rang, lay_out;
    std::shared_ptr<engine::Label> lbl_time;

  private:
    std::shared_ptr<draw::TableButton> addButton(engine::Node& parent, const std::string& name,
                                                 const std::string& caption,
                                                 const engine::Color3B& colour, engine::Vec2 at);
    void hideRows();
    // Shows the one row (none: nullptr) and hides the others.
    void showRow(const engine::Layer* shown);
    void tick();
    void report(const std::string& name);
    bool shareAllowed() const;

    Callback call_back;
    std::optional<engine::Scheduler::TimerId> clock_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    // The buttons by name, in the order made: a search of the table's whole
    // tree for each costs more than the turn. The plain pointer is used
    // only while the weak one says the button lives, which spares two
    // atomic counts per look-up.
    struct Made {
        std::string name;
        std::weak_ptr<draw::TableButton> alive;
        draw::TableButton* button = nullptr;
    };
    std::vector<Made> buttons_;
    // The buttons every turn of play sets, held apart from the names.
    Made pass_, tishi_, out_, nocan_, renShu_;
    draw::TableButton& held(const Made& made) const;
};

}  // namespace game519
