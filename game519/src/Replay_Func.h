#pragma once
// The replay kit of the card game: card text of replay records to card
// bytes, "|"-separated line files in the writable folder, and the
// first-in first-out queue the replay client orders its steps in.
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game519 {

// A card text with a character that names no suit or rank.
class CardTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Replay_Func {
  public:
    using Line = std::vector<std::string>;

    // Two characters per card, a suit (one Chinese character) and a rank (one
    // ASCII character), 4 bytes a card; a trailing partial card is ignored.
    // Throws CardTextError for a character in neither table: a garbled record
    // must not turn into made-up cards.
    static std::vector<std::uint8_t> cards_ChineseToValue(std::string_view text);

    // Lines of the file under the writable folder, each split at every "|";
    // empty lines are skipped. A missing file is created empty.
    static std::vector<Line> read_files_byLines(const std::string& name);
    // Replaces the file's content; lines whose fields join to nothing are
    // not written. Absent lines leave the file alone. Throws
    // std::runtime_error when the file cannot be written.
    static void writeFile(const std::string& name, const std::optional<std::vector<Line>>& lines,
                          std::string_view separator = "|");
    static std::string tableToString(const Line& values, std::string_view separator = "|");

    template <class T>
    class Queue {
      public:
        void push(T value) { items_.push_back(std::move(value)); }
        std::optional<T> pop() {
            if (items_.empty()) return std::nullopt;
            T v = std::move(items_.front());
            items_.pop_front();
            return v;
        }
        std::optional<T> getHead() const {
            if (items_.empty()) return std::nullopt;
            return items_.front();
        }
        size_t size() const { return items_.size(); }

      private:
        std::deque<T> items_;
    };
    template <class T>
    static Queue<T> createQueue() {
        return {};
    }

  private:
    static std::string pathOf(const std::string& name);
};

}  // namespace game519
