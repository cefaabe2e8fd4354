#pragma once
// redBag_GameEndView, the result panel of a deal at free-match, invitation
// and other tables: a win, lose or drawn banner with the own score change,
// the opponent's row (marked when the opponent surrendered), the line that
// says what the deal cost, and the leave and continue buttons
// ("btn_result_leave" reports "exit", "btn_result_continue" reports
// "ready"). It closes itself 30 s after a result.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "twoddz.pb.h"

namespace game519 {

struct SeatUser;

class redBag_GameEndView : public engine::Layer {
  public:
    using Callback = std::function<void(const std::string& control, int event)>;
    static constexpr double kShowSeconds = 30.0;
    static constexpr const char* kSurrenderMark = "【认输】";

    struct Record {
        bool drawn = false;
        int currency = 0;
        // 1 -> the own change; the opponent's nickname -> its change.
        std::int64_t ownScore = 0;
        std::map<std::string, std::int64_t> players_score;
    };

    static std::shared_ptr<redBag_GameEndView> create(Callback callback);
    explicit redBag_GameEndView(Callback callback);

    Record setGameResult(const bs::twoddz::game_end& end, int ownSeat,
                         const std::map<int, SeatUser>& names, std::optional<int> surrenderSeat,
                         const std::optional<std::string>& consumption);
    void resetGameEndView();

    engine::NodePtr child(const std::string& path) const;

  private:
    void build();
    engine::NodePtr banner(const char* name, const char* title, const engine::Color4B& colour,
                           const char* picture);
    Callback callback_;
};

}  // namespace game519
