/*
 * Boots the whole app on a clock set by hand and plays the server's part for the game client's
 * tests. A test stores a plan, starts the match and seats the players; after that it feeds in
 * table and game messages and reads back what the client sent. The order matters: the plan must be
 * stored before the match start that names it, and the table server's messages follow the enter
 * reply that announces its app id. The mark set at the end of the seating separates set-up traffic
 * from the sends under test.
 */
#include "tests/game519/gameclient_fixture.h"

#include "core/ManualClock.h"
#include "engine/FileUtils.h"
#include "engine/ResourceReader.h"
#include "game519/src/SoundMangerDDZ.h"
#include "hallclient.pb.h"

namespace game519test {

void GameClientFixture::SetUp() {
    testkit::AppFixture::SetUp();
    script().userId = kOwnUser;
    // 2024-05-06 07:08:09 in a zone 8 hours east of UTC.
    auto manual = std::make_unique<core::ManualClock>(0, 8 * 3600);
    manual->setLocalNow({2024, 5, 6, 7, 8, 9});
    // The app takes over the clock on the next line. This plain pointer is kept so that tests can
    // move the time, and it is good only while the app holds the clock.
    clock_ = manual.get();
    app().add<core::Clock>(std::move(manual));
    // The tests read back which sounds the game asked for.
    game519::SoundMangerDDZ::getInstance().recordCalls();
    // The logon screen signs its web requests at start.
    script().settings["phone_api_sign_key"] = "game519-test-key";
    // The tip boxes read their shipped layouts through the search path.
    engine::ResourceReader::setResolver([](const std::string& name) -> std::optional<std::string> {
        const std::string full = engine::FileUtils::getInstance().fullPathForFilename(name);
        // A name the search path does not know is reported as absent instead of being read from an
        // empty path.
        if (full.empty()) return std::nullopt;
        return engine::ResourceReader::readPlainFile(full);
    });
}

void GameClientFixture::TearDown() {
    testkit::AppFixture::TearDown();
    // The resolver is static and would outlive this fixture, so it is taken out again for the
    // tests that follow.
    engine::ResourceReader::setResolver(nullptr);
}

// A failed boot leaves this helper early with no plan stored. Callers therefore wrap the call in
// ASSERT_NO_FATAL_FAILURE.
void GameClientFixture::bootWithPlan(int planType,
                                     std::vector<std::pair<int, std::string>> config) {
    ASSERT_TRUE(boot());
    advance(1.0 / 60);
    bs::hallclient::TitleMatchItem title;
    title.set_plan_id(kPlan);
    title.set_app_id(30);
    title.set_game_kind(519);
    title.set_plan_type(planType);
    for (const auto& [id, value] : config) {
        auto* item = title.add_match_config();
        item->set_item_id(id);
        item->set_item_value(value);
    }
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(kPlan);
    detail.set_app_id(30);
    // The plan travels as serialized bytes inside the detail message, so it must be complete
    // before this line.
    detail.set_detail_titlematch(title.SerializeAsString());
    user().setMatchDetail(kPlan, detail);
    // Enough coins for any entry limit of these tests.
    user().redBag_coin = 100000;
}

void GameClientFixture::startGame() {
    bs::matchclient::MatchStart start;
    start.set_plan_id(kPlan);
    start.set_match_id(kMatch);
    start.set_group_id(3);
    start.set_game_kind(519);
    deliver(14, 15, start, kSession, {15, kMatchPhaseApp});
    bs::matchclient::EnterMatchRsp reply;
    reply.set_match_id(kMatch);
    // Names the server that runs the table. match() and gameEnvelope() send under this id, and
    // gameSends() expects the client's game data to be addressed to it.
    reply.set_tablelogic_appid(kTableApp);
    deliver(14, 11, reply, kSession, {15, kMatchPhaseApp});
    // Tests that time something from the start of the match have to count these 0.6 seconds in.
    advance(0.6);
}

void GameClientFixture::startSeated(int ownSeat, int planType,
                                    std::vector<std::pair<int, std::string>> config) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(planType, std::move(config)));
    startGame();
    ASSERT_TRUE(client());
    tableStatus(ownSeat);
    // Comes last so that whatever was sent while entering and sitting down stays out of
    // gameSends().
    mark();
}

std::shared_ptr<game519::GameClient> GameClientFixture::client() {
    // Null when no game node is running or when it is of another type.
    return std::dynamic_pointer_cast<game519::GameClient>(hub().runningGameNode());
}

void GameClientFixture::tableStatus(int ownSeat, int stat, bool withOther) {
    bs::matchclient::TableStatus status;
    status.set_table_id(kTable);
    status.set_table_stat(stat);
    auto* own = status.add_users_rm();
    own->set_user_id(kOwnUser);
    own->set_seat_index(ownSeat);
    own->mutable_base_info()->set_nick_name("我");
    own->mutable_base_info()->set_gender(1);
    if (withOther) {
        auto* other = status.add_users_rm();
        other->set_user_id(kOtherUser);
        // The table has two seats, so the other player gets the one that is left.
        other->set_seat_index(ownSeat == 1 ? 2 : 1);
        other->mutable_base_info()->set_nick_name("对家");
    }
    match(5, status);
}

void GameClientFixture::match(int subid, const google::protobuf::Message& message) {
    deliver(14, subid, message, kSession, {13, kTableApp});
}

void GameClientFixture::game(int subid, const google::protobuf::Message& message) {
    gameBytes(subid, message.SerializeAsString());
}

// Takes raw bytes, so a test can also send a payload that no message class would produce.
void GameClientFixture::gameBytes(int subid, const std::string& bytes) {
    deliverEnvelope(gameEnvelope(subid, bytes));
}

// Game messages are wrapped twice: the payload goes into a GameData with its own id, and that goes
// into an envelope of kind 14, sub id 6. The bytes are returned undelivered, which leaves the time
// of delivery to the caller.
std::string GameClientFixture::gameEnvelope(int subid, const std::string& bytes) {
    bs::matchclient::GameData data;
    data.set_data_id(subid);
    data.set_data(bytes);
    data.set_game_kind(519);
    data.set_table_id(kTable);
    return envelopeBytes(14, 6, data.SerializeAsString(), kSession, {13, kTableApp});
}

std::vector<GameClientFixture::GameSend> GameClientFixture::gameSends() const {
    std::vector<GameSend> out;
    const auto records = sentRecords();
    // Starts at the index kept by mark(). Records that are not game data are passed over, and
    // those that are must carry the right server, table and game.
    for (size_t i = mark_; i < records.size(); ++i) {
        const host::MobileBase& r = records[i];
        if (r.kind_id != 14 || r.sub_id != 6) continue;
        bs::matchclient::GameData data;
        EXPECT_TRUE(data.ParseFromString(r.buff));
        EXPECT_EQ(r.app_id, kTableApp);
        EXPECT_EQ(data.table_id(), kTable);
        EXPECT_EQ(data.game_kind(), 519);
        out.push_back({data.data_id(), data.data()});
    }
    return out;
}

bs::twoddz::turn_to_player GameClientFixture::turn(int seat, int state, int serverCount,
                                                   int allowDefeated) {
    bs::twoddz::turn_to_player t;
    t.set_u8seatid(seat);
    t.set_u8state(state);
    t.set_current_cardcnt(serverCount);
    t.set_ballowdefeated(allowDefeated);
    return t;
}

void GameClientFixture::deal(int ownSeat, const CardBytes& hand, int firstBanker, int labelCard) {
    bs::twoddz::deal_cards message;
    message.set_u8seatid(ownSeat);
    message.set_firstbanker(firstBanker);
    message.set_labelcard(labelCard);
    message.set_udealcardscnt(static_cast<int>(hand.size()));
    // The server sends every seat's hand; the other seat's are backs here.
    std::string all(hand.size() * 2, '\0');
    // The hands lie one after the other by seat. With 17 cards the string has 34 bytes and seat 2
    // starts at byte 17. The seat must be 1 or 2, or the copy would run outside the string.
    std::copy(hand.begin(), hand.end(),
              all.begin() + static_cast<long>((ownSeat - 1) * hand.size()));
    message.set_kelcards(all);
    game(2, message);
    // Lets the dealing play out at a tenth of a second per card, plus two tenths: 1.9 seconds for
    // 17 cards.
    advance(0.1 * static_cast<double>(hand.size() + 2));
}

void GameClientFixture::bidEnd(int bankerSeat, const CardBytes& bottom) {
    bs::twoddz::bid_score_end end;
    end.set_u8bankerseat(bankerSeat);
    end.set_remain_kelcards(std::string(bottom.begin(), bottom.end()));
    end.set_u8spec_score(2);
    game(5, end);
}

// The reply carries both the play and the turn that follows it, so the client learns of them in
// one step. The count is taken from the cards, so an empty list gives a play of zero cards.
void GameClientFixture::played(int seat, const CardBytes& cards,
                               const bs::twoddz::turn_to_player& next, int errcode) {
    bs::twoddz::out_cards_reply reply;
    reply.set_errcode(errcode);
    *reply.mutable_turn() = next;
    reply.set_u8seatid(seat);
    reply.set_u8count(static_cast<int>(cards.size()));
    reply.set_kelcards(std::string(cards.begin(), cards.end()));
    game(8, reply);
}

}  // namespace game519test
