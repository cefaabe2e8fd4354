#pragma once
// One recorded game as the replay share server writes it (a JSON object),
// read and checked before anything of it reaches the table: the record
// comes from outside, so a truncated, oversized or garbled text, cards that
// disagree with the counts, or a seat out of range give a ReplayRecordError
// with a clear reason and no record.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game519 {

class ReplayRecordError : public std::runtime_error {
  public:
    enum class Kind { TooLarge, Truncated, Garbled, BadCards, BadSeat, NoViewer };
    ReplayRecordError(Kind kind, const std::string& detail)
        : std::runtime_error(detail), kind_(kind) {}
    Kind kind() const { return kind_; }
    // What the player is told; the detail (what()) goes to the log.
    std::string playerMessage() const;

  private:
    Kind kind_;
};

struct ReplayRecord {
    static constexpr size_t kMaxBytes = 256 * 1024;
    static constexpr size_t kHandCards = 17;
    static constexpr size_t kBottomCards = 3;

    struct Player {
        std::string userid;  // as text, whether the server wrote a number or a text
        int seat = 0;        // 1 or 2
        std::string nick;
        double score = 0;
        int face = 0;  // 1 male, else female
    };
    struct Deal {
        int seat = 0;
        std::vector<std::uint8_t> cards;
    };
    struct Play {
        int seat = 0;
        std::string type;
        bool pass = false;  // objects was "过"
        std::vector<std::uint8_t> cards;
        std::optional<double> multi;  // a step without it keeps the last multiple
        int yesorno = 0;
        int rangcnt = 0;
        bool isConcession() const { return type == "giveupfirst"; }
        bool isSurrender() const { return type == "gotofail"; }
    };
    struct Result {
        int seat = 0;
        double score = 0;
    };

    double game_kind = 0;
    double ms_appid = 0;
    std::string round_id;
    double base_score = 0;
    std::vector<Player> players;      // two, one per seat
    std::vector<Deal> actions_deals;  // two, one per seat
    int rangcnt = 0;                  // of the last bidding step
    std::vector<std::uint8_t> remain;
    double remainmulti = 0;
    int banker = 0;
    double multi = 0;
    std::vector<Play> actions_play;
    std::vector<Result> result;

    // Throws ReplayRecordError.
    static ReplayRecord parse(std::string_view text);
    // The viewer's seat, or a NoViewer error: a record without the viewer has
    // no bottom chair to show.
    int seatOf(const std::string& userid) const;
};

}  // namespace game519
