// The loopback world's match plan at the wire: the plan is listed on the
// game's page with its detail; a sign-up is answered and the match starts;
// the entry opens the stage with its table and first round; an entry
// without a sign-up is refused, also after a cancelled sign-up.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "client.pb.h"
#include "hallclient.pb.h"
#include "matchclient.pb.h"
#include "tests/e2e/WireClient.h"
#include "tools/GameTestServer.h"
#include "tools/LoopbackMatch.h"
#include "tools/LoopbackWorld.h"
#include "tools/TestAccounts.h"

namespace {

using namespace std::chrono_literals;
using testkit::WireClient;
using tools::LoopbackMatch;

// Drives one wire client through the match plan's messages and checks the fields of the replies.
// SetUp starts a server and a world whose deal, bid-end and bot waits are zero and logs in the
// first test account, so a test begins with a connected, logged-in wire. The join and enter
// helpers only send; await then takes the reply. The full course is sign-up, progress counts,
// match start, entry, stage, table and round, and the refusal tests leave out or undo the sign-up
// before the entry. Nothing carries over between tests, as gtest builds the fixture anew for each.
constexpr int kClient = 13;
constexpr int kMatch = 14;
constexpr int kHall = 18;
constexpr auto kPatience = 15s;

class LoopbackMatchPlan : public ::testing::Test {
  protected:
    void SetUp() override {
        accounts_ = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
        ASSERT_FALSE(accounts_.all().empty());
        server_ = std::make_unique<tools::GameTestServer>(accounts_);
        tools::LoopbackWorld::Options options;
        options.timing.deal = 0ms;
        options.timing.bidEnd = 0ms;
        options.timing.bot = 0ms;
        // The world is built on the server before the server starts, so no client can connect to a
        // server without its world.
        world_ = std::make_unique<tools::LoopbackWorld>(*server_, options);
        ASSERT_TRUE(server_->start(0));
        ASSERT_TRUE(wire_.connect(server_->port()));
        const auto& account = accounts_.all().front();
        bs::client::LoginReq login;
        login.set_account(account.account);
        login.set_password(account.password);
        login.set_login_mode(1);
        ASSERT_TRUE(wire_.send(kClient, 1, login));
        ASSERT_TRUE(wire_.waitFor(kClient, 2, kPatience));
    }
    void TearDown() override {
        // The server stops first, and the world goes before the server because it was built with a
        // reference to it.
        if (server_) server_->stop();
        world_.reset();
        server_.reset();
    }

    template <class T>
    bool await(int kind, int sub, T& message) {
        // A time-out is recorded as a failure here and gives false. A body that does not parse
        // gives false without a record of its own, so the callers wrap the call in ASSERT_TRUE.
        auto envelope = wire_.waitFor(kind, sub, kPatience);
        if (!envelope) {
            ADD_FAILURE() << "no message of kind " << kind << " sub " << sub;
            return false;
        }
        // The session id travels in the envelope and not in the message, so it is kept from the
        // last envelope awaited. A test that checks it must do so before its next await.
        session_ = envelope->att_sessionid();
        return message.ParseFromString(envelope->data());
    }
    void join(bool cancel) {
        // Signing up and cancelling are the same request and differ only in the cancel flag. The
        // reply is left to the caller.
        bs::matchclient::JoinReq request;
        request.set_plan_id(tools::LoopbackMatch::kPlanId);
        request.set_is_cancel(cancel);
        ASSERT_TRUE(wire_.send(kMatch, 3, request, 13, tools::LoopbackMatch::kMatchAppId));
    }
    void enter() {
        bs::matchclient::EnterMatchReq request;
        request.set_match_id(tools::LoopbackMatch::kMatchId);
        request.set_match_group(tools::LoopbackMatch::kGroupId);
        ASSERT_TRUE(wire_.send(kMatch, 10, request, 15, tools::LoopbackMatch::kMatchAppId));
    }

    tools::TestAccounts accounts_;
    std::unique_ptr<tools::GameTestServer> server_;
    std::unique_ptr<tools::LoopbackWorld> world_;
    WireClient wire_;
    std::int64_t session_ = 0;
};

TEST_F(LoopbackMatchPlan, TheGamesPageListsTheMatchWithItsDetail) {
    bs::hallclient::GetAllPageToPlanReq plans;
    plans.set_page_id(tools::LoopbackWorld::kPageId);
    ASSERT_TRUE(wire_.send(kHall, 21, plans));
    bs::hallclient::GetAllPageToPlanRsp page;
    ASSERT_TRUE(await(kHall, 22, page));
    bool listed = false;
    for (const auto& bytes : page.simple_infos()) {
        bs::hallclient::PlanSimpleInfo info;
        ASSERT_TRUE(info.ParseFromString(bytes));
        // The flag is only ever raised, so the plan may stand anywhere among the page's plans.
        listed =
            listed || (info.plan_id() == tools::LoopbackMatch::kPlanId && info.plan_type() == 1);
    }
    EXPECT_TRUE(listed);
    bs::hallclient::GetMatchDetailReq ask;
    ask.set_plan_id(tools::LoopbackMatch::kPlanId);
    ASSERT_TRUE(wire_.send(kHall, 13, ask));
    bs::hallclient::GetMatchDetailRsp detail;
    ASSERT_TRUE(await(kHall, 14, detail));
    bs::hallclient::TitleMatchItem title;
    // The detail carries the title match as serialized bytes, so it needs a second parse.
    ASSERT_TRUE(title.ParseFromString(detail.detail_titlematch()));
    EXPECT_EQ(title.plan_type(), 1);
    EXPECT_EQ(title.plan_prizes_size(), 3);
}

TEST_F(LoopbackMatchPlan, ASignUpStartsTheMatchAndTheEntryOpensTheFirstTurn) {
    ASSERT_NO_FATAL_FAILURE(join(false));
    bs::matchclient::JoinRsp joined;
    ASSERT_TRUE(await(kMatch, 4, joined));
    EXPECT_EQ(joined.result(), 0);
    EXPECT_EQ(joined.plan_type(), 1);
    EXPECT_TRUE(joined.is_fullmatch());
    // The plan fills while the player waits: one more sign-up at a time.
    for (int count = 1; count <= tools::LoopbackMatch::kPlayers; ++count) {
        // Each wait must give the next count: the first message says 1, the second 2, up to
        // kPlayers. A skipped or repeated count fails here.
        bs::matchclient::FixedNumberPlanRsp progress;
        ASSERT_TRUE(await(kMatch, 24, progress));
        EXPECT_EQ(progress.signup_count(), count);
        EXPECT_EQ(progress.need_count(), tools::LoopbackMatch::kPlayers);
    }
    bs::matchclient::MatchStart start;
    ASSERT_TRUE(await(kMatch, 15, start));
    EXPECT_EQ(start.match_id(), tools::LoopbackMatch::kMatchId);
    EXPECT_NE(session_, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    bs::matchclient::EnterMatchRsp entered;
    ASSERT_TRUE(await(kMatch, 11, entered));
    EXPECT_EQ(entered.result_code(), 0);
    EXPECT_EQ(entered.tablelogic_appid(), tools::LoopbackMatch::kTableAppId);
    bs::matchclient::StageEvent stage;
    ASSERT_TRUE(await(kMatch, 18, stage));
    EXPECT_EQ(stage.turns_set(), tools::LoopbackMatch::kTurns);
    bs::matchclient::TableStatus table;
    ASSERT_TRUE(await(kMatch, 5, table));
    EXPECT_EQ(table.table_stat(), 1);
    // Fatal on a wrong size, because the next line indexes the first user.
    ASSERT_EQ(table.users_rm_size(), 2);
    EXPECT_EQ(table.users_rm(0).user_id(), accounts_.all().front().userId);
    bs::matchclient::RoundStart round;
    ASSERT_TRUE(await(kMatch, 12, round));
    EXPECT_EQ(round.round_index(), 1);
    // The match has only begun, so the world must not hold an outcome for the player yet.
    EXPECT_FALSE(world_->matchOutcome(accounts_.all().front().userId));
}

TEST_F(LoopbackMatchPlan, AnEntryWithoutASignUpIsRefused) {
    ASSERT_NO_FATAL_FAILURE(enter());
    bs::matchclient::EnterMatchRsp entered;
    ASSERT_TRUE(await(kMatch, 11, entered));
    // A refusal comes as the ordinary entry reply, told apart by a result code other than 0 and a
    // text for the player.
    EXPECT_NE(entered.result_code(), 0);
    EXPECT_FALSE(entered.result_info().empty());
}

TEST_F(LoopbackMatchPlan, ACancelledSignUpLeavesNoEntry) {
    ASSERT_NO_FATAL_FAILURE(join(false));
    bs::matchclient::JoinRsp joined;
    // The sign-up's reply is taken before the cancel is sent. Both replies have sub id 4, and the
    // later check of the cancel flag must read the second one.
    ASSERT_TRUE(await(kMatch, 4, joined));
    ASSERT_NO_FATAL_FAILURE(join(true));
    bs::matchclient::JoinRsp cancelled;
    ASSERT_TRUE(await(kMatch, 4, cancelled));
    EXPECT_TRUE(cancelled.is_cancel());
    // The sign-up is gone: an entry is refused.
    ASSERT_NO_FATAL_FAILURE(enter());
    bs::matchclient::EnterMatchRsp entered;
    ASSERT_TRUE(await(kMatch, 11, entered));
    EXPECT_NE(entered.result_code(), 0);
}

}  // namespace
