#pragma once
// The structure-aware targets (gamefields_fuzz.cpp, hallfields_fuzz.cpp):
// every input is a short run of valid server messages of every kind the
// client reads, built field by field from the fuzz bytes (FieldFiller), so
// that counts, list lengths, countdowns and ids reach the edges of their
// types. The including target defines the stage (HALL_STRUCTURED_STAGE: a
// client at a running table of the card game, or one in the hall) and the
// scratch folder's name (HALL_STRUCTURED_NAME). Each record is one byte
// that picks the message (a card-game message of the table, or a
// message of a command kind of the client's schemas by its sub id), then
// the message's fields. Any message must be played or refused, never a
// crash, a hang or memory without end.
#include <google/protobuf/descriptor.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameCmdDefine.h"
#include "fuzz/FieldFiller.h"
#include "fuzz/FuzzClient.h"
#include "game519/src/GameProtocol.h"

namespace {

namespace pb = google::protobuf;
using game519::GameProtocol;

constexpr std::size_t kMaxMessages = 12;
constexpr int kKindMatch = 14;

struct Entry {
    int kind = 0;  // 0: a card-game message inside the table's game data
    int sub = 0;
    const pb::Descriptor* type = nullptr;
};

std::vector<Entry> catalogue() {
    std::vector<Entry> out;
    const pb::DescriptorPool& pool = *pb::DescriptorPool::generated_pool();
    const std::pair<int, const char*> game[] = {
        {GameProtocol::SUB_S_GAME_BEGIN, "game_begin"},
        {GameProtocol::SUB_S_SEND_CARD, "deal_cards"},
        {GameProtocol::SUB_S_TURN_TO_PLAYER, "turn_to_player"},
        {GameProtocol::SUB_S_BID_SCORE, "bid_score"},
        {GameProtocol::SUB_S_BID_SCORE_END, "bid_score_end"},
        {GameProtocol::SUB_S_GIVEUP_FIRST, "giveup_first"},
        {GameProtocol::SUB_S_OUT_CARD, "out_cards_reply"},
        {GameProtocol::SUB_S_GAME_END, "game_end"},
        {GameProtocol::SUB_S_GAME_DATA, "game_data_reply"},
        {GameProtocol::SUB_S_TRUSTEE, "set_auto"},
        {GameProtocol::SUB_S_SCORE_CHANGE, "score_change"},
        {GameProtocol::SUB_S_PLAYER_CARDS, "player_cards"},
        {GameProtocol::SUB_S_GOTO_FAILURE, "goto_failure"},
    };
    for (const auto& [sub, name] : game) {
        if (const auto* type = pool.FindMessageTypeByName(std::string("bs.twoddz.") + name))
            out.push_back({0, sub, type});
    }
    for (const auto& [kindName, kind] : core::GameCmdDefine::Command_Kind_ID()) {
        const core::GameCmdDefine::Table* subs = core::GameCmdDefine::subIdTableOfKind(kind);
        if (!subs) continue;
        for (const auto& [idName, sub] : *subs) {
            const auto message = core::GameCmdDefine::messageNameOf(kind, idName);
            if (!message) continue;
            if (const auto* type = pool.FindMessageTypeByName(*message))
                out.push_back({kind, sub, type});
        }
    }
    return out;
}

// Never destroyed: at exit the engine's own statics may already be gone.
fuzzkit::FuzzClient* client = nullptr;
const std::vector<Entry>* entries = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::FuzzClient::setUpProcess(HALL_STRUCTURED_NAME);
    entries = new std::vector<Entry>(catalogue());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (entries->empty() || size == 0) return 0;
    fuzzkit::ByteReader in(data, size);
    if (client) {
        client->reset();
    } else {
        client = new fuzzkit::FuzzClient(HALL_STRUCTURED_STAGE);
    }
    using C = fuzzkit::FuzzClient;
    for (std::size_t n = 0; n < kMaxMessages && !in.empty(); ++n) {
        const Entry& entry = (*entries)[in.byte() % entries->size()];
        const std::string message = fuzzkit::buildMessage(*entry.type, in);
        if (entry.kind == 0) {
            client->receive(C::gameMessage(entry.sub, message));
        } else if (entry.kind == kKindMatch) {
            client->receive(
                C::envelope(entry.kind, entry.sub, message, C::kSession, 14, C::kTableAppId));
        } else {
            client->receive(C::envelope(entry.kind, entry.sub, message, 0, 10, 2));
        }
    }
    client->settle();
    return 0;
}
