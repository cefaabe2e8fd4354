// The replay kit: card text, line files and the step queue.
#include "game519/src/Replay_Func.h"

#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"

namespace game519 {
namespace {

// Bytes of the UTF-8 character that begins with `lead`; any other byte
// counts as one.
size_t charLength(unsigned char lead) {
    // The lead byte tells the length in UTF-8: 192 to 223 starts two bytes, 224 to 239 three, 240
    // to 247 four.
    if (lead >= 192 && lead <= 223) return 2;
    if (lead >= 224 && lead <= 239) return 3;
    if (lead >= 240 && lead <= 247) return 4;
    return 1;
}

// The next character of `text` from `pos`, never past its end.
std::string_view nextChar(std::string_view text, size_t& pos) {
    // `pos` must be inside the text, as text[pos] is read first. A character cut off at the end
    // yields the bytes that are left, which then match no table entry.
    const size_t len =
        std::min(charLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
    std::string_view c = text.substr(pos, len);
    pos += len;
    return c;
}

// Gives 1 to 4 for the suits, 5 for the small and 6 for the big joker, and 0 for anything unknown.
int suitOf(std::string_view c) {
    static constexpr std::string_view kSuits[] = {"方", "梅", "红", "黑", "小", "大"};
    for (int i = 0; i < 6; ++i)
        if (c == kSuits[i]) return i + 1;
    return 0;
}

// Ranks follow playing strength, the same numbering as RankCounts: "3" is 1, "A" is 12, "2" is 13.
// "M" gives 14 or 15 even for a plain suit; the caller's check of suit against rank turns that
// down.
int rankOf(std::string_view c, int suit) {
    static constexpr std::string_view kRanks = "3456789TJQKA2";
    if (c.size() != 1) return 0;
    if (c[0] == 'M') return suit == 5 ? 14 : 15;
    const size_t at = kRanks.find(c[0]);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

std::vector<std::uint8_t> Replay_Func::cards_ChineseToValue(std::string_view text) {
    // A card is a three-byte suit and a one-byte rank. Division drops a remainder, so 70 bytes are
    // read as 17 cards.
    const size_t n = text.size() / 4;
    std::vector<std::uint8_t> out;
    out.reserve(n);
    size_t pos = 0;
    for (size_t i = 0; i < n && pos < text.size(); ++i) {
        const std::string_view s = nextChar(text, pos);
        const std::string_view r = pos < text.size() ? nextChar(text, pos) : std::string_view{};
        const int suit = suitOf(s);
        const int rank = suit ? rankOf(r, suit) : 0;
        // Jokers have only the rank "M"; a suit card never has it.
        if (!suit || !rank || ((suit >= 5) != (rank >= 14)))
            throw CardTextError("card " + std::to_string(i + 1) + " of the card text is unknown");
        // The suit sits above the low five bits and the rank in them: "红A" is 3 * 32 + 12 = 108.
        // The highest value, the big joker, is 6 * 32 + 15 = 207 and fits a byte.
        out.push_back(static_cast<std::uint8_t>(suit * 32 + rank));
    }
    return out;
}

std::string Replay_Func::pathOf(const std::string& name) {
    return engine::FileUtils::getInstance().getWritablePath() + name;
}

std::vector<Replay_Func::Line> Replay_Func::read_files_byLines(const std::string& name) {
    const std::string path = pathOf(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::ofstream create(path, std::ios::binary);
        return {};
    }
    std::vector<Line> lines;
    for (std::string text; std::getline(in, text);) {
        // The file is opened in binary mode, so a Windows line end leaves its carriage return on
        // the text.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) continue;
        Line fields;
        size_t start = 0;
        for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
            fields.push_back(text.substr(start, bar - start));
        // The rest after the last bar is a field too, even when empty: "a||b" gives three fields,
        // "a|" gives two.
        fields.push_back(text.substr(start));
        lines.push_back(std::move(fields));
    }
    return lines;
}

void Replay_Func::writeFile(const std::string& name, const std::optional<std::vector<Line>>& lines,
                            std::string_view separator) {
    // No value and an empty list differ: the first leaves the file as it is, the second replaces
    // its content with nothing.
    if (!lines) return;
    std::string out;
    for (const Line& line : *lines) {
        const std::string joined = tableToString(line, separator);
        // Only an empty join is dropped. A line of two empty fields joins to "|" and is written.
        if (!joined.empty()) out += joined + "\n";
    }
    if (!engine::FileUtils::getInstance().writeStringToFile(out, pathOf(name)))
        throw std::runtime_error("cannot write " + name);
}

std::string Replay_Func::tableToString(const Line& values, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += separator;
        out += values[i];
    }
    return out;
}

}  // namespace game519
