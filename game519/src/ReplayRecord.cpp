// Reading and checking a replay record.
#include "game519/src/ReplayRecord.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game519/src/Replay_Func.h"

namespace game519 {
namespace {

using json = nlohmann::json;
using Kind = ReplayRecordError::Kind;

// A record is a few levels deep; anything deeper is not a record, and
// refusing it early keeps the parser's nesting bounded.
constexpr int kMaxDepth = 16;
// Below 2^53 (about 9.007e15), so a double still holds each whole number up to this bound exactly,
// and a cast to a 64-bit integer cannot overflow.
constexpr double kMaxNumber = 1e15;

// The noreturn mark lets helpers with a return value, such as idText and seatOf, end in a call to
// fail without a return after it.
[[noreturn]] void fail(Kind kind, const std::string& detail) {
    throw ReplayRecordError(kind, detail);
}

// Runs over the raw bytes before the parser sees them. The 17th bracket open at one time is
// refused; whether brackets match is left to the parser. Working bytewise is fine for UTF-8 text,
// since the bytes of a multi-byte character are all 128 or above and cannot look like a quote or
// bracket.
void checkDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The byte after a backslash is skipped, so an escaped quote does not end the string
            // and brackets behind it are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) fail(Kind::Garbled, "the record nests too deep");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

// The reference points into the parsed tree, so it is valid only as long as the root object in
// parse lives. `where` names the parent in the error text.
const json& member(const json& obj, const char* name, const std::string& where) {
    const auto it = obj.find(name);
    if (it == obj.end()) fail(Kind::Garbled, where + " has no " + name);
    return *it;
}

// Takes integers and fractions alike and hands both on as a double; the callers that need a whole
// number or a small range check that themselves.
double number(const json& obj, const char* name, const std::string& where) {
    const json& v = member(obj, name, where);
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        fail(Kind::Garbled, where + "." + name + " is not a number");
    // Scores, multiples and ids of a real game are far below this; beyond
    // it a number could not be shown or passed on as an integer.
    if (std::fabs(v.get<double>()) > kMaxNumber)
        fail(Kind::Garbled, where + "." + name + " is out of range");
    return v.get<double>();
}

int count(const json& obj, const char* name, const std::string& where, int max) {
    const double v = number(obj, name, where);
    if (v < 0 || v > max || v != std::floor(v))
        fail(Kind::BadCards, where + "." + name + " is out of range");
    return static_cast<int>(v);
}

// Later code indexes arrays by this value without another check, checkCards for one, so nothing
// but 1 or 2 may get through.
int seat(const json& obj, const std::string& where) {
    const double v = number(obj, "seat", where);
    if (v != 1 && v != 2) fail(Kind::BadSeat, where + ".seat is out of range");
    return static_cast<int>(v);
}

std::string text(const json& obj, const char* name, const std::string& where) {
    const json& v = member(obj, name, where);
    if (!v.is_string()) fail(Kind::Garbled, where + "." + name + " is not a text");
    return v.get<std::string>();
}

// An id the server may write as a number or as a text.
std::string idText(const json& obj, const char* name, const std::string& where) {
    const json& v = member(obj, name, where);
    if (v.is_string()) return v.get<std::string>();
    // The number 42 and the text "42" both become "42", which is what lets seatOf compare ids as
    // text. A fraction such as 42.5 is no id.
    if (v.is_number_integer()) return v.dump();
    fail(Kind::Garbled, where + "." + name + " is not an id");
}

const json& list(const json& obj, const char* name, const std::string& where) {
    const json& v = member(obj, name, where);
    if (!v.is_array()) fail(Kind::Garbled, where + "." + name + " is not a list");
    return v;
}

const json& object(const json& v, const std::string& where) {
    if (!v.is_object()) fail(Kind::Garbled, where + " is not an object");
    return v;
}

// Turns the converter's CardTextError into a ReplayRecordError, so that callers of parse have one
// error type to catch, and adds which field was wrong.
std::vector<std::uint8_t> cards(const json& obj, const char* name, const std::string& where) {
    const std::string t = text(obj, name, where);
    try {
        return Replay_Func::cards_ChineseToValue(t);
    } catch (const CardTextError& e) {
        fail(Kind::BadCards, where + "." + name + ": " + e.what());
    }
}

// Names a list entry for error texts: at("players", 1) gives "players[1]".
std::string at(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

void readPlayers(const json& root, ReplayRecord& r) {
    const json& players = list(root, "players", "record");
    if (players.size() != 2)
        fail(Kind::BadSeat, "the record has " + std::to_string(players.size()) + " players, not 2");
    for (size_t i = 0; i < players.size(); ++i) {
        const std::string where = at("players", i);
        const json& p = object(players[i], where);
        ReplayRecord::Player player;
        player.userid = idText(p, "userid", where);
        player.seat = seat(p, where);
        player.nick = text(p, "nick", where);
        player.score = number(p, "score", where);
        // Clamped before the cast, because converting a double outside the range of int is
        // undefined. A face of 7 becomes 2, which still counts as not male.
        player.face = static_cast<int>(std::clamp(number(p, "face", where), -1.0, 2.0));
        r.players.push_back(std::move(player));
    }
    // seat() has limited both to 1 or 2, so two different seats mean that each seat is taken once.
    if (r.players[0].seat == r.players[1].seat) fail(Kind::BadSeat, "both players sit at one seat");
}

void readDeals(const json& root, ReplayRecord& r) {
    const json& deals = list(root, "actions_deals", "record");
    if (deals.size() != 2)
        fail(Kind::BadCards, "the record deals " + std::to_string(deals.size()) + " hands, not 2");
    for (size_t i = 0; i < deals.size(); ++i) {
        const std::string where = at("actions_deals", i);
        const json& d = object(deals[i], where);
        // Braced initialisers are evaluated left to right, so a bad seat is reported before bad
        // cards.
        ReplayRecord::Deal deal{seat(d, where), cards(d, "objects", where)};
        if (deal.cards.size() != ReplayRecord::kHandCards)
            fail(Kind::BadCards,
                 where + " deals " + std::to_string(deal.cards.size()) + " cards, not 17");
        r.actions_deals.push_back(std::move(deal));
    }
    if (r.actions_deals[0].seat == r.actions_deals[1].seat)
        fail(Kind::BadSeat, "both hands are dealt to one seat");
}

// Takes the final concession count from the last bidding step; the steps before it are not looked
// at. The bottom cards, banker and multiples come from actions_bottom.
void readBidding(const json& root, ReplayRecord& r) {
    const json& bid = list(root, "actions_bid", "record");
    // Must come before bid.back(), which is undefined on an empty list.
    if (bid.empty()) fail(Kind::Garbled, "the record has no bidding steps");
    r.rangcnt =
        count(object(bid.back(), "the last bidding step"), "rangcnt", "the last bidding step", 17);
    const json& bottom = object(member(root, "actions_bottom", "record"), "actions_bottom");
    r.remain = cards(bottom, "remain", "actions_bottom");
    if (r.remain.size() != ReplayRecord::kBottomCards)
        fail(Kind::BadCards,
             "actions_bottom holds " + std::to_string(r.remain.size()) + " cards, not 3");
    r.remainmulti = number(bottom, "remainmulti", "actions_bottom");
    const double banker = number(bottom, "banker", "actions_bottom");
    if (banker != 1 && banker != 2) fail(Kind::BadSeat, "actions_bottom.banker is out of range");
    r.banker = static_cast<int>(banker);
    r.multi = number(bottom, "multi", "actions_bottom");
}

// Keeps the plays in the order of the list, since checkCards and the replay client both walk them
// by index. A step without "type" is an ordinary play or pass.
void readPlays(const json& root, ReplayRecord& r) {
    const json& plays = list(root, "actions_play", "record");
    for (size_t i = 0; i < plays.size(); ++i) {
        const std::string where = at("actions_play", i);
        const json& s = object(plays[i], where);
        ReplayRecord::Play play;
        play.seat = seat(s, where);
        if (s.contains("type")) play.type = text(s, "type", where);
        if (play.isConcession()) {
            // An accepted concession (1) must carry its count; a declined one (0) needs none and
            // leaves rangcnt at 0.
            play.yesorno = count(s, "yesorno", where, 1);
            if (play.yesorno == 1) play.rangcnt = count(s, "rangcnt", where, 17);
        }
        // A surrender step needs no "objects". Any other step must have it, either the pass word,
        // which leaves cards empty, or a card text.
        if (!play.isSurrender()) {
            play.pass = text(s, "objects", where) == "过";
            if (!play.pass) play.cards = cards(s, "objects", where);
            if (s.contains("multi")) play.multi = number(s, "multi", where);
        }
        r.actions_play.push_back(std::move(play));
    }
}

// An empty list is accepted, so a game may come without scores; readers must not count on two
// entries.
void readResult(const json& root, ReplayRecord& r) {
    const json& result = list(root, "result", "record");
    if (result.size() > 2) fail(Kind::BadSeat, "the result has more than 2 entries");
    for (size_t i = 0; i < result.size(); ++i) {
        const std::string where = at("result", i);
        const json& e = object(result[i], where);
        r.result.push_back({seat(e, where), number(e, "score", where)});
    }
}

// Every card is dealt once, and each play takes cards its seat holds: a
// record that plays cards nobody holds would leave the table drawing a
// hand that never was.
void checkCards(const ReplayRecord& r) {
    // Indexed by seat, so entry 0 stays empty.
    std::vector<std::uint8_t> hands[3];
    for (const ReplayRecord::Deal& d : r.actions_deals) hands[d.seat] = d.cards;
    // The banker plays from 20 cards, the dealt 17 and the bottom 3. Without this step a play of a
    // bottom card would be refused.
    hands[r.banker].insert(hands[r.banker].end(), r.remain.begin(), r.remain.end());
    std::vector<std::uint8_t> all = hands[1];
    all.insert(all.end(), hands[2].begin(), hands[2].end());
    // Sorting puts equal bytes side by side, so one pass over the 37 cards finds a duplicate, be
    // it within a hand, across the hands or in the bottom.
    std::sort(all.begin(), all.end());
    if (std::adjacent_find(all.begin(), all.end()) != all.end())
        fail(Kind::BadCards, "a card is dealt twice");
    for (size_t i = 0; i < r.actions_play.size(); ++i) {
        std::vector<std::uint8_t>& hand = hands[r.actions_play[i].seat];
        for (std::uint8_t c : r.actions_play[i].cards) {
            const auto it = std::find(hand.begin(), hand.end(), c);
            if (it == hand.end())
                fail(Kind::BadCards,
                     at("actions_play", i) + " plays a card its seat does not hold");
            // A played card leaves the hand, so playing it again in a later step, or twice in one
            // step, fails as well.
            hand.erase(it);
        }
    }
}

}  // namespace

// Garbled, BadCards and BadSeat share the "damaged" message, since the player can do nothing
// different about them; what() keeps the exact cause.
std::string ReplayRecordError::playerMessage() const {
    switch (kind_) {
        case Kind::TooLarge:
            return "录像文件过大,无法播放。";
        case Kind::Truncated:
            return "录像文件不完整,无法播放。";
        case Kind::NoViewer:
            return "这局录像里没有您的座位,无法播放。";
        default:
            return "录像文件已损坏,无法播放。";
    }
}

// Checks run from cheap to costly: size, nesting, syntax, then the fields. checkCards comes last
// because it needs the seats, the banker, the bottom cards and the plays already read and in
// range. Each failure throws, so a caller gets a whole record or none.
ReplayRecord ReplayRecord::parse(std::string_view body) {
    if (body.size() > kMaxBytes)
        fail(Kind::TooLarge, "the record is " + std::to_string(body.size()) + " bytes");
    checkDepth(body);
    json root;
    try {
        root = json::parse(body);
    } catch (const json::parse_error& e) {
        // An error at or past the last byte, or one that names the end of input, means the text
        // broke off and is reported as incomplete. An error further forward means damaged content.
        const bool atEnd = e.byte >= body.size() || std::string_view(e.what()).find(
                                                        "end of input") != std::string_view::npos;
        fail(atEnd ? Kind::Truncated : Kind::Garbled, e.what());
    } catch (const json::out_of_range& e) {
        // A number no double holds (1e10001) is thrown as a range error.
        fail(Kind::Garbled, e.what());
    }
    // Valid JSON need not be an object: a bare 7 or [] parses, and is refused here before a field
    // is looked up.
    object(root, "the record");
    ReplayRecord r;
    r.game_kind = number(root, "game_kind", "record");
    r.ms_appid = number(root, "ms_appid", "record");
    r.round_id = idText(root, "round_id", "record");
    r.base_score = number(root, "base_score", "record");
    readPlayers(root, r);
    readDeals(root, r);
    readBidding(root, r);
    readPlays(root, r);
    readResult(root, r);
    checkCards(r);
    return r;
}

// Callers pass the id in decimal text, the form idText gives a numeric id. An unknown id throws
// rather than returning 0.
int ReplayRecord::seatOf(const std::string& userid) const {
    for (const Player& p : players)
        if (p.userid == userid) return p.seat;
    fail(Kind::NoViewer, "the record has no player " + userid);
}

}  // namespace game519
