#pragma once
// The game's messages (package bs.twoddz) as the client reads and writes
// them: the game sub ids in both directions, the card lists inside the
// messages, and the requests the client sends. Every game message travels
// in bs.matchclient.GameData; the hub unwraps it on the way in and wraps it
// (with the session's game kind and table id) on the way out.
//
// Card lists come as two byte-string fields with the same content, a
// `kelcards` one and a plain `cards` one. Readers take `kelcards` when it is
// not empty, else `cards`, except for the own hand of the table snapshot,
// where the server fills `cards` first. A count field says how many bytes
// of the list to read, from its start.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/protoTrans.h"
#include "twoddz.pb.h"

namespace game519 {

using CardBytes = std::vector<std::uint8_t>;

class GameProtocol {
  public:
    static constexpr int MAX_USERS = 2;
    // Cards dealt to each seat when the deal names no count.
    static constexpr int kDefaultDealCount = 17;
    // Seconds on the turn clock when a turn names none.
    static constexpr int kDefaultTurnSeconds = 30;
    // The most cards a deal gives one seat, and the most a hand can hold:
    // such a deal and the three bottom cards. A count from the server
    // outside 0..kMaxHandCount is no count of this game: the round refuses
    // the message and asks for the table again instead of drawing it.
    static constexpr int kMaxDealCount = 20;
    static constexpr int kMaxHandCount = kMaxDealCount + 3;
    static constexpr bool inRule(std::int64_t count) {
        return count >= 0 && count <= kMaxHandCount;
    }

    // Server to client.
    static constexpr int SUB_S_GAME_BEGIN = 1;
    static constexpr int SUB_S_SEND_CARD = 2;
    static constexpr int SUB_S_TURN_TO_PLAYER = 3;
    static constexpr int SUB_S_BID_SCORE = 4;
    static constexpr int SUB_S_BID_SCORE_END = 5;
    static constexpr int SUB_S_GIVEUP_FIRST = 6;
    static constexpr int SUB_S_OUT_CARD = 8;
    static constexpr int SUB_S_GAME_END = 9;
    static constexpr int SUB_S_GAME_DATA = 11;
    static constexpr int SUB_S_TRUSTEE = 12;
    static constexpr int SUB_S_SCORE_CHANGE = 14;
    static constexpr int SUB_S_PLAYER_CARDS = 15;
    // Sent by the server, carries nothing the client uses.
    static constexpr int SUB_S_UNUSED = 16;
    static constexpr int SUB_S_GOTO_FAILURE = 17;

    // Client to server.
    static constexpr int SUB_C_CALL_LAND = 4;
    static constexpr int SUB_C_GIVEUP_FIRST = 6;
    static constexpr int SUB_C_OUT_CARD = 7;
    static constexpr int SUB_C_OUTLINE_BACK = 10;
    static constexpr int SUB_C_TRUSTEE = 12;
    // Defined by the server; the client has nothing to send with it.
    static constexpr int SUB_C_EXPRESSION = 13;
    static constexpr int SUB_C_PLAYER_CARDS = 15;
    static constexpr int SUB_C_GOTO_FAILURE = 17;

    // ---- reading ----

    // Parses the bytes of a game message; bytes that are no valid encoding
    // are a script error, so a message is never handled half-read.
    template <class T>
    static T parse(const std::string& bytes) {
        return core::protoTrans::parseAs<T>(bytes);
    }

    // `kelcards` when it is not empty, else `cards`.
    static const std::string& pick(const std::string& kelcards, const std::string& cards);
    // The first `count` bytes (all of them when the list is shorter; none
    // for a count of 0 or less).
    static CardBytes firstBytes(std::string_view bytes, int count);
    static CardBytes toCards(std::string_view bytes);
    static std::string toBytes(const CardBytes& cards);

    // Cards dealt to each seat: uDealCardsCnt, 17 when it is 0 or less;
    // none for a count above kMaxDealCount.
    static std::optional<int> dealCount(const bs::twoddz::deal_cards& deal);
    // Every count of a snapshot seat within the rules.
    static bool inRule(const bs::twoddz::player_data& seat);
    // The seat's slice of the dealt hands, face-down bytes dropped.
    static CardBytes dealtHand(const bs::twoddz::deal_cards& deal, int seat);
    // Seconds on the turn clock: u32LastMicroTicket, 30 when absent.
    static int turnSeconds(const bs::twoddz::turn_to_player& turn);
    // The cards of a play reply; none for a pass.
    static CardBytes playedCards(const bs::twoddz::out_cards_reply& reply);
    // The own hand of a snapshot seat: `cards` before `kelcards`.
    static CardBytes snapshotHand(const bs::twoddz::player_data& seat);
    static CardBytes snapshotLastPlay(const bs::twoddz::player_data& seat);
    static CardBytes snapshotBottom(const bs::twoddz::game_data_reply& reply);
    static int snapshotSeconds(const bs::twoddz::game_data_reply& reply);
    static CardBytes ownHand(const bs::twoddz::player_cards& hand);

    // ---- writing ----

    static bs::twoddz::bid_score bidScore(int seat, int actionFlag, int answer);
    static bs::twoddz::giveup_first giveUpFirst(int seat, int answer);
    // A play: pt is the card-type value of the cards.
    static bs::twoddz::out_cards_req outCards(int pt, const CardBytes& cards);
    static bs::twoddz::out_cards_req pass();
    static bs::twoddz::set_auto cancelTrustee(int seat);
    static bs::twoddz::goto_failure surrender(int seat);
    static bs::twoddz::game_data_req gameDataReq(const std::string& time, int code,
                                                 const std::string& reason, int seat1Count,
                                                 int seat2Count, int state);
    static bs::twoddz::player_cards reDealMyCards(const std::string& reason);

    // Hands one request to the hub the game talks to (its sendGameDataToC),
    // which sends it to the table of the current session, or drops it while
    // no table is known.
    static void send(int subId, const google::protobuf::Message& message);
};

}  // namespace game519
