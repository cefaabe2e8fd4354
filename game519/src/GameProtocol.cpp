/*
 * Translates between the table's messages and plain card vectors. The readers choose one of a
 * message's two card strings, cut it to the count the message names and copy it out; the builders
 * fill a fresh message and return it by value. Nothing is kept between calls, so the order of
 * calls is free, and only send() reaches the hub. Cutting accepts a count that does not fit the
 * string without reporting it, so a caller that must refuse such a message has to ask inRule or
 * dealCount itself.
 */
#include "game519/src/GameProtocol.h"

#include <algorithm>

#include "hub/DataTrans.h"

namespace game519 {

const std::string& GameProtocol::pick(const std::string& kelcards, const std::string& cards) {
    // The result refers to one of the two arguments, so it lives no longer than the message the
    // strings belong to.
    return kelcards.empty() ? cards : kelcards;
}

CardBytes GameProtocol::firstBytes(std::string_view bytes, int count) {
    // A negative count would turn into a huge size_t in the cast below and take the whole list. A
    // count that is merely too large is cut by substr: 5 of 3 bytes gives 3.
    if (count <= 0) return {};
    return toCards(bytes.substr(0, static_cast<size_t>(count)));
}

CardBytes GameProtocol::toCards(std::string_view bytes) {
    return CardBytes(bytes.begin(), bytes.end());
}

std::string GameProtocol::toBytes(const CardBytes& cards) {
    return std::string(cards.begin(), cards.end());
}

std::optional<int> GameProtocol::dealCount(const bs::twoddz::deal_cards& deal) {
    const int count = deal.udealcardscnt();
    if (count <= 0) return kDefaultDealCount;
    // A count of 20 passes and 21 is refused. Clamping it instead would move the start of the
    // second seat's slice in dealtHand.
    if (count > kMaxDealCount) return std::nullopt;
    return count;
}

bool GameProtocol::inRule(const bs::twoddz::player_data& seat) {
    return inRule(seat.card_count()) && inRule(seat.last_out_count());
}

CardBytes GameProtocol::dealtHand(const bs::twoddz::deal_cards& deal, int seat) {
    const std::string& all = pick(deal.kelcards(), deal.cards());
    const std::optional<int> dealt = dealCount(deal);
    if (seat < 1 || !dealt) return {};
    const size_t count = static_cast<size_t>(*dealt);
    // The hands lie one after the other: with 17 cards each, seat 1 reads bytes 0 to 16 and seat 2
    // bytes 17 to 33.
    const size_t first = static_cast<size_t>(seat - 1) * count;
    // substr throws when it starts beyond the end, so a list too short for this seat gives an
    // empty hand here.
    if (first >= all.size()) return {};
    CardBytes hand = toCards(std::string_view(all).substr(first, count));
    // Zeros go only after the slice is cut; removed earlier, they would shift the seats behind
    // them.
    std::erase(hand, std::uint8_t{0});
    return hand;
}

int GameProtocol::turnSeconds(const bs::twoddz::turn_to_player& turn) {
    // The field's presence decides, not its value: a 0 that was sent stays 0.
    return turn.has_u32lastmicroticket() ? turn.u32lastmicroticket() : kDefaultTurnSeconds;
}

CardBytes GameProtocol::playedCards(const bs::twoddz::out_cards_reply& reply) {
    if (reply.u8count() == 0) return {};
    return firstBytes(pick(reply.kelcards(), reply.cards()), reply.u8count());
}

CardBytes GameProtocol::snapshotHand(const bs::twoddz::player_data& seat) {
    const std::string& bytes = seat.cards().empty() ? seat.kelcards() : seat.cards();
    return firstBytes(bytes, seat.card_count());
}

CardBytes GameProtocol::snapshotLastPlay(const bs::twoddz::player_data& seat) {
    return firstBytes(pick(seat.last_out_kelcards(), seat.last_out_cards()), seat.last_out_count());
}

CardBytes GameProtocol::snapshotBottom(const bs::twoddz::game_data_reply& reply) {
    // No count goes with the bottom cards, so the whole string is taken.
    return toCards(pick(reply.remain_kelcards(), reply.remain_cards()));
}

int GameProtocol::snapshotSeconds(const bs::twoddz::game_data_reply& reply) {
    return reply.has_u32seencardsec() ? reply.u32seencardsec() : kDefaultTurnSeconds;
}

CardBytes GameProtocol::ownHand(const bs::twoddz::player_cards& hand) {
    return firstBytes(pick(hand.kelcards(), hand.cards()), hand.u8cardcnt());
}

bs::twoddz::bid_score GameProtocol::bidScore(int seat, int actionFlag, int answer) {
    bs::twoddz::bid_score message;
    message.set_u8seatid(seat);
    message.set_u8actionflag(actionFlag);
    message.set_uyesorno(answer);
    // The server keeps the rob count itself; the client always says one.
    message.set_uqiangcnt(1);
    return message;
}

bs::twoddz::giveup_first GameProtocol::giveUpFirst(int seat, int answer) {
    bs::twoddz::giveup_first message;
    message.set_seatid(seat);
    message.set_byesorno(answer);
    message.set_urangcnt(1);
    return message;
}

bs::twoddz::out_cards_req GameProtocol::outCards(int pt, const CardBytes& cards) {
    bs::twoddz::out_cards_req message;
    message.set_pt(pt);
    // The count and both strings come from the same vector and so agree whichever string is read.
    message.set_count(static_cast<int>(cards.size()));
    message.set_kelcards(toBytes(cards));
    message.set_cards(toBytes(cards));
    return message;
}

bs::twoddz::out_cards_req GameProtocol::pass() {
    bs::twoddz::out_cards_req message;
    message.set_pt(0);
    message.set_count(0);
    return message;
}

bs::twoddz::set_auto GameProtocol::cancelTrustee(int seat) {
    bs::twoddz::set_auto message;
    message.set_u8seatid(seat);
    message.set_is_auto(0);
    message.set_auto_type(0);
    return message;
}

bs::twoddz::goto_failure GameProtocol::surrender(int seat) {
    bs::twoddz::goto_failure message;
    message.set_useatid(seat);
    return message;
}

bs::twoddz::game_data_req GameProtocol::gameDataReq(const std::string& time, int code,
                                                    const std::string& reason, int seat1Count,
                                                    int seat2Count, int state) {
    bs::twoddz::game_data_req message;
    message.set_req_time(time);
    message.set_req_type(code);
    message.set_req_reason(reason);
    // The field is repeated and its position names the seat: seat 1 has to be added first.
    message.add_req_cardcnt(seat1Count);
    message.add_req_cardcnt(seat2Count);
    message.set_req_state(state);
    return message;
}

bs::twoddz::player_cards GameProtocol::reDealMyCards(const std::string& reason) {
    bs::twoddz::player_cards message;
    message.set_req_reason(reason);
    return message;
}

void GameProtocol::send(int subId, const google::protobuf::Message& message) {
    hub::DataTrans::getInstance().sendGameDataToC(subId, message.SerializeAsString());
}

}  // namespace game519
