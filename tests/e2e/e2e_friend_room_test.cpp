// The friend room of the loopback world. The real client, driven by its
// autoplay road through the screens' own buttons, creates a room (or joins
// the bot's room by its number on the keypad), carries its amount, plays
// one round and comes back to the hall with the server's balance. At the
// wire, the room refuses what it must: options the plan does not offer, an
// unknown or full room, a carry out of bounds and a ready before the carry.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "client.pb.h"
#include "hallclient.pb.h"
#include "matchclient.pb.h"
#include "tests/e2e/ClientProcess.h"
#include "tests/e2e/WireClient.h"
#include "tests/e2e/WorldFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TempDir.h"
#include "tools/FriendRoom.h"
#include "tools/GameTestServer.h"
#include "tools/LoopbackWorld.h"
#include "tools/TestAccounts.h"

namespace {

using namespace std::chrono_literals;
using tools::FriendRoom;

// The first two constants go in the kind position of send and waitFor, the next three in the sub
// id position. A sub id is matched only together with its kind, so 59, 62 and 63 are read here as
// messages of kMatch alone.
constexpr int kClient = 13;
constexpr int kMatch = 14;
constexpr int kDuelAction = 59;
constexpr int kSetHealthTakeReq = 62;
constexpr int kSetHealthTakeRsp = 63;
// Given to each waitFor separately, so a test with several exchanges can wait longer than this in
// total.
constexpr auto kPatience = 15s;

// Runs the whole client program and judges it from two sides: the text it printed, and what the
// server received and holds. The helpers are called after runClient has returned, so the lists
// they build cover the whole run.
class FriendRoomRoad : public testkit::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        tools::LoopbackWorld::Options options;
        // The options are handed over when the world starts, so the delay has to be set before
        // startWorld.
        options.timing.bot = 100ms;
        ASSERT_NO_FATAL_FAILURE(startWorld(options));
    }

    // The friend-room actions and carries the server received, in order.
    std::vector<bs::matchclient::DuelActionInd> actions() const {
        std::vector<bs::matchclient::DuelActionInd> out;
        for (const auto& envelope : server_->received()) {
            if (envelope.data_cmd_kind() != kMatch || envelope.data_cmd_subid() != kDuelAction)
                continue;
            bs::matchclient::DuelActionInd act;
            // An envelope whose body does not parse is left out, so a broken action shows up as a
            // missing entry in the callers' size and position checks.
            if (act.ParseFromString(envelope.data())) out.push_back(act);
        }
        return out;
    }
    // Collects the amounts the client asked for, not the server's verdicts: a refused request
    // would be listed too.
    std::vector<std::int64_t> carries() const {
        std::vector<std::int64_t> out;
        for (const auto& envelope : server_->received()) {
            if (envelope.data_cmd_kind() != kMatch ||
                envelope.data_cmd_subid() != kSetHealthTakeReq)
                continue;
            bs::matchclient::SetHealthTakeReq take;
            if (take.ParseFromString(envelope.data())) out.push_back(take.new_health());
        }
        return out;
    }

    // An ASSERT in here returns from this helper only, which is why the tests call it inside
    // ASSERT_NO_FATAL_FAILURE; without that they would go on after a failed carry check.
    void expectPlayedAndBackInTheHall(const testkit::ClientProcess::Result& result) {
        EXPECT_EQ(result.code, 0) << result.output;
        expectACleanRoad(result);
        EXPECT_NE(result.output.find("autoplay: the round ended"), std::string::npos)
            << result.output;
        EXPECT_GE(world_->roundsEnded(), 1);
        for (const auto& play : world_->humanPlays()) EXPECT_EQ(play.errcode, 0);
        // The dialog starts at the cap: the plan's most, below the gold.
        const auto carried = carries();
        // Exactly one request means the dialog's first amount was enough and nothing was sent
        // twice. The size is asserted before the element is read.
        ASSERT_EQ(carried.size(), 1u) << result.output;
        EXPECT_EQ(carried[0], tools::FriendRoom::kMaxCarry);
        EXPECT_NE(result.output.find("autoplay: the hall shows"), std::string::npos);
    }
};

TEST_F(FriendRoomRoad, CreateCarryPlayOneRoundAndLeave) {
    const auto result = runClient({"--autoplay", "--friend-room", "create"}, true, 120s);
    ASSERT_NO_FATAL_FAILURE(expectPlayedAndBackInTheHall(result));
    const auto acts = actions();
    // Guards the reads of acts[0] and acts[1] below. The expected order is create, owner's ready,
    // then whatever the leaving sends, with the give-up last.
    ASSERT_GE(acts.size(), 2u) << result.output;
    EXPECT_EQ(acts[0].act_kind(), tools::FriendRoom::kCreate);
    // The creator cannot name a room: the server picks the number and returns it in its notice, as
    // the wire tests below check.
    EXPECT_FALSE(acts[0].has_room_no());
    // The form's first option of each row.
    EXPECT_EQ(acts[0].create_data(), "底分=100#局数=1局");
    EXPECT_EQ(acts[1].act_kind(), tools::FriendRoom::kOwnerReady);
    // Leaving, the owner gave the room up.
    EXPECT_EQ(acts.back().act_kind(), tools::FriendRoom::kGiveUp);
    // The give-up must also have taken effect in the world, not merely have been received by it.
    EXPECT_FALSE(world_->friendRoomOf(account().userId));
}

TEST_F(FriendRoomRoad, JoinTheBotsRoomByItsNumberCarryAndPlay) {
    const auto result = runClient(
        {"--autoplay", "--friend-room", "join:" + std::to_string(tools::FriendRoom::kBotRoomNo)},
        true, 120s);
    ASSERT_NO_FATAL_FAILURE(expectPlayedAndBackInTheHall(result));
    const auto acts = actions();
    ASSERT_GE(acts.size(), 2u) << result.output;
    EXPECT_EQ(acts[0].act_kind(), tools::FriendRoom::kJoin);
    EXPECT_EQ(acts[0].room_no(), tools::FriendRoom::kBotRoomNo);
    EXPECT_EQ(acts[1].act_kind(), tools::FriendRoom::kGuestReady);
    // The ready names the room again, so a client that forgot the number after joining would fail
    // here.
    EXPECT_EQ(acts[1].room_no(), tools::FriendRoom::kBotRoomNo);
}

// ---- at the wire ----

// The game server and its world alone (no web stand-in, no client program).
class FriendRoomWire : public ::testing::Test {
  protected:
    // Leaves each wire test logged in and inside the friend-room match, but in no room. The steps
    // are login, join the plan, then enter the match, and each waits for its answer before the
    // next request goes out.
    void SetUp() override {
        const auto accounts = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
        ASSERT_FALSE(accounts.all().empty());
        account_ = accounts.all().front();
        server_ = std::make_unique<tools::GameTestServer>(accounts);
        world_ = std::make_unique<tools::LoopbackWorld>(*server_, tools::LoopbackWorld::Options{});
        ASSERT_TRUE(server_->start(0));
        wire_ = std::make_unique<testkit::WireClient>();
        testkit::WireClient& wire = *wire_;
        ASSERT_TRUE(wire.connect(server_->port()));
        bs::client::LoginReq login;
        login.set_account(account().account);
        login.set_password(account().password);
        login.set_login_mode(1);
        ASSERT_TRUE(wire.send(kClient, 1, login));
        ASSERT_TRUE(wire.waitFor(kClient, 2, kPatience));
        bs::matchclient::JoinReq join;
        join.set_plan_id(tools::FriendRoom::kPlanId);
        ASSERT_TRUE(wire.send(kMatch, 3, join, 13, 30));
        auto started = wire.waitFor(kMatch, 15, kPatience);
        ASSERT_TRUE(started);
        bs::matchclient::EnterMatchReq enter;
        enter.set_match_id(tools::LoopbackWorld::kMatchId);
        ASSERT_TRUE(wire.send(kMatch, 10, enter, 15, 30));
        auto entered = wire.waitFor(kMatch, 11, kPatience);
        ASSERT_TRUE(entered);
        bs::matchclient::EnterMatchRsp reply;
        ASSERT_TRUE(reply.ParseFromString(entered->data()));
        EXPECT_EQ(reply.ring_flag(), 0);
        EXPECT_GT(reply.my_saved_health(), 0);
    }
    void TearDown() override {
        // The connection first, then the server; the world goes with it.
        wire_.reset();
        // TearDown also runs when an ASSERT in SetUp stopped early, and then the server may not
        // have been made yet.
        if (server_) server_->stop();
        // The world was constructed on *server_, so it is destroyed while the server object still
        // exists.
        world_.reset();
        server_.reset();
    }
    const tools::TestAccount& account() const { return account_; }

    // Sends an action and reads the notice it gets.
    std::optional<bs::matchclient::DuelActionInd> act(int kind, std::optional<std::int64_t> room,
                                                      const std::string& options = "") {
        bs::matchclient::DuelActionInd request;
        request.set_act_kind(kind);
        // Without a room the field stays unset rather than becoming zero. The create cases rely on
        // this, and so does the join that names no room.
        if (room) request.set_room_no(*room);
        request.set_config_index(1);
        request.set_create_data(options);
        if (!wire_->send(kMatch, kDuelAction, request, 15, 30)) return std::nullopt;
        auto answer = wire_->waitFor(kMatch, kDuelAction, kPatience);
        bs::matchclient::DuelActionInd notice;
        // An empty result means the send failed, no notice came in time or it did not parse. A
        // refusal is a real notice with act_ok false, so callers assert the optional first and
        // then look at the verdict.
        if (!answer || !notice.ParseFromString(answer->data())) return std::nullopt;
        return notice;
    }
    // Works like act() for the carry: a refused amount still returns a reply, with ok false, and
    // only a failed exchange returns nothing.
    std::optional<bs::matchclient::SetHealthTakeRsp> carry(std::int64_t amount) {
        bs::matchclient::SetHealthTakeReq request;
        request.set_new_health(amount);
        if (!wire_->send(kMatch, kSetHealthTakeReq, request, 15, 30)) return std::nullopt;
        auto answer = wire_->waitFor(kMatch, kSetHealthTakeRsp, kPatience);
        bs::matchclient::SetHealthTakeRsp reply;
        if (!answer || !reply.ParseFromString(answer->data())) return std::nullopt;
        return reply;
    }

    tools::TestAccount account_;
    // Members are destroyed in reverse order, so the connection goes before the world and the
    // world before the server, the same order TearDown uses.
    std::unique_ptr<tools::GameTestServer> server_;
    std::unique_ptr<tools::LoopbackWorld> world_;
    std::unique_ptr<testkit::WireClient> wire_;
};

// The options text holds rows joined by '#', each a name and a value around '='. For example,
// "底分=200#局数=3局" is two rows.
struct OptionCase {
    const char* name;
    const char* options;
    bool ok;
};
// gtest finds this overload through the argument's namespace and prints a case by its name instead
// of its bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

// SetUp runs for each case, so a room created by one case cannot cause a refusal in the next.
class CreateOptions : public FriendRoomWire, public testing::WithParamInterface<OptionCase> {};

TEST_P(CreateOptions, OnlyWhatTheFormOffersCreatesARoom) {
    const auto notice = act(tools::FriendRoom::kCreate, std::nullopt, GetParam().options);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->act_ok(), GetParam().ok) << notice->result_info();
    EXPECT_EQ(notice->act_kind(), tools::FriendRoom::kCreate);
    if (GetParam().ok) {
        // A room number has six digits and no leading zero, from 100000 to 999999.
        EXPECT_GE(notice->room_no(), 100000);
        EXPECT_LE(notice->room_no(), 999999);
    } else {
        // A refusal must come with a text that can be shown to the player.
        EXPECT_FALSE(notice->result_info().empty());
    }
}

// Each refused text breaks the rule its name gives. In ARowTwice, both 100 and 200 are values
// accepted elsewhere, so only the repeated row can be the reason.
INSTANTIATE_TEST_SUITE_P(
    Texts, CreateOptions,
    testing::Values(OptionCase{"EveryRowOnce", "底分=200#局数=3局", true},
                    OptionCase{"Empty", "", false}, OptionCase{"ARowMissing", "底分=100", false},
                    OptionCase{"ARowTwice", "底分=100#底分=200#局数=1局", false},
                    OptionCase{"AnOptionNotOffered", "底分=999#局数=1局", false},
                    OptionCase{"AnUnknownRow", "底分=100#局数=1局#人数=2", false}),
    testkit::PrintedName());

// The failing joins come first, because once a join succeeds the account holds a room and further
// requests would be refused for that reason instead.
TEST_F(FriendRoomWire, JoiningNeedsAKnownRoomWithAFreeSeat) {
    auto unknown = act(tools::FriendRoom::kJoin, 111111);
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->act_ok());
    EXPECT_EQ(unknown->result_info(), "房间不存在");
    auto none = act(tools::FriendRoom::kJoin, std::nullopt);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->act_ok());
    auto joined = act(tools::FriendRoom::kJoin, tools::FriendRoom::kBotRoomNo);
    ASSERT_TRUE(joined);
    EXPECT_TRUE(joined->act_ok());
    EXPECT_EQ(joined->room_no(), tools::FriendRoom::kBotRoomNo);
    // One room at a time.
    auto again = act(tools::FriendRoom::kCreate, std::nullopt, "底分=100#局数=1局");
    // The same options create a room in the next test, so this refusal comes from the room already
    // joined and not from the text.
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->act_ok());
}

TEST_F(FriendRoomWire, TheCarryStaysInItsBoundsAndTheRoundWaitsForIt) {
    // The server answers in order: whatever a ready started came before the
    // answer to the request after it.
    auto roundStarted = [this] {
        // Looks only at what has already arrived and does not wait. A false result therefore means
        // something only after the answer to a later request has been read.
        for (const auto& envelope : wire_->received())
            if (envelope.data_cmd_kind() == kMatch && envelope.data_cmd_subid() == 12) return true;
        return false;
    };
    auto created = act(tools::FriendRoom::kCreate, std::nullopt, "底分=100#局数=1局");
    ASSERT_TRUE(created && created->act_ok());
    bs::matchclient::DuelActionInd ready;
    ready.set_act_kind(tools::FriendRoom::kOwnerReady);
    ready.set_room_no(created->room_no());
    ASSERT_TRUE(wire_->send(kMatch, kDuelAction, ready, 15, 30));  // before the carry
    // The lower bound is exclusive: kSitDown itself is refused, while kSitDown + 1 is accepted
    // further down. The list needs a single element type, hence the explicit type on -5.
    for (std::int64_t amount :
         {tools::FriendRoom::kSitDown, tools::FriendRoom::kMaxCarry + 1, std::int64_t{-5}}) {
        auto refused = carry(amount);
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->ok()) << amount;
    }
    EXPECT_FALSE(roundStarted()) << "a round started before the carry";
    auto taken = carry(tools::FriendRoom::kSitDown + 1);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->ok());
    EXPECT_EQ(taken->health(), tools::FriendRoom::kSitDown + 1);
    EXPECT_EQ(world_->friendCarryOf(account().userId), tools::FriendRoom::kSitDown + 1);
    // A guest's ready is not the owner's.
    ready.set_act_kind(tools::FriendRoom::kGuestReady);
    ASSERT_TRUE(wire_->send(kMatch, kDuelAction, ready, 15, 30));
    // This carry repeats the accepted amount and serves as a marker: once its answer is here,
    // anything the guest's ready started would have arrived. The check after it also shows that
    // the owner's ready from before the carry was not kept for later.
    ASSERT_TRUE(carry(tools::FriendRoom::kSitDown + 1));
    EXPECT_FALSE(roundStarted()) << "a guest's ready started the owner's round";
    ready.set_act_kind(tools::FriendRoom::kOwnerReady);
    ASSERT_TRUE(wire_->send(kMatch, kDuelAction, ready, 15, 30));
    // No such message had arrived at the check above, so this one follows from the owner's ready
    // just sent.
    EXPECT_TRUE(wire_->waitFor(kMatch, 12, kPatience)) << "no round after the owner's ready";
}

// ---- the command line ----

struct OptionLine {
    const char* name;
    std::vector<std::string> args;
};
void PrintTo(const OptionLine& c, std::ostream* os) { *os << c.name; }

// Needs no server or world, since a wrong command line must end the program before it plays.
class FriendRoomOption : public testing::TestWithParam<OptionLine> {};

TEST_P(FriendRoomOption, IsAUsageError) {
    testkit::TempDir dir;
    std::vector<std::string> args{"--headless", "--login", "nobody"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto result = testkit::ClientProcess::run(
        HALL_CLIENT_PATH, args,
        testkit::ClientProcess::environment({"HALL_TEST_PASSWORD", "HALL_SETTING_*"}, {}),
        (dir.path() / "client.log").string(), std::chrono::seconds(30));
    // The exit code is meaningful only if the program ended by itself within the limit.
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.code, 2) << result.output;
    // Code 2 alone would not prove the point, because a login without a password also ends with 2.
    // The message has to name the option at fault.
    EXPECT_NE(result.output.find("--friend-room"), std::string::npos) << result.output;
}

// "12a456" and "+12345" are both six characters long, so a length check alone would let them
// through. "+12345" would also pass a number parser that accepts a sign.
INSTANTIATE_TEST_SUITE_P(
    Lines, FriendRoomOption,
    testing::Values(OptionLine{"WithoutAutoplay", {"--friend-room", "create"}},
                    OptionLine{"FiveDigits", {"--autoplay", "--friend-room", "join:12345"}},
                    OptionLine{"NotDigits", {"--autoplay", "--friend-room", "join:12a456"}},
                    OptionLine{"Signed", {"--autoplay", "--friend-room", "join:+12345"}},
                    OptionLine{"OtherRoad", {"--autoplay", "--friend-room", "watch"}}),
    testkit::PrintedName());

}  // namespace
