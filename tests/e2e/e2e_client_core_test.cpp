// The real client core against the loopback world over real TCP: the booted
// client (hub, hall controller, the card game's client and round flow, on
// the fake host) has every message it sends carried to the game server and
// every server message handed back through reveDataFromC. It logs in, signs
// up for the gold room with the hub's own request, is seated by the match
// start and enter reply, gets ready by itself and plays a whole round by
// pressing the table's buttons (the panel's callback, the code a touch
// reaches). Every play it sent must be accepted, and the balance it holds
// at the end must be the server's. A turn with a wrong hand count makes the
// client ask again, and the round still ends.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "client.pb.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "game519/src/GameClient.h"
#include "game519/src/GameView.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "matchclient.pb.h"
#include "tests/e2e/WireClient.h"
#include "tests/support/app/AppFixture.h"
#include "tools/GameTestServer.h"
#include "tools/LoopbackWorld.h"
#include "tools/TestAccounts.h"
#include "twoddz.pb.h"

namespace {

using namespace std::chrono_literals;
using tools::LoopbackWorld;

class ClientCoreOnTheWorld : public testkit::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        const auto accounts = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
        ASSERT_FALSE(accounts.all().empty());
        account_ = accounts.all().front();
        script().userId = account_.userId;
        script().settings["phone_api_sign_key"] = "client-core-test-key";
        // The tip boxes read their shipped layouts through the search path.
        engine::ResourceReader::setResolver(
            [](const std::string& name) -> std::optional<std::string> {
                const std::string full = engine::FileUtils::getInstance().fullPathForFilename(name);
                if (full.empty()) return std::nullopt;
                return engine::ResourceReader::readPlainFile(full);
            });
        // The server's own delays: the client's picture is complete (the
        // dealt hand, the landlord mark) before the turns come.
        tools::LoopbackWorld::Options options;
        options.timing.bot = 20ms;
        server_ = std::make_unique<tools::GameTestServer>(accounts);
        world_ = std::make_unique<tools::LoopbackWorld>(*server_, options);
        ASSERT_TRUE(server_->start(0));
        ASSERT_TRUE(wire_.connect(server_->port()));
    }
    void TearDown() override {
        server_->stop();
        world_.reset();
        server_.reset();
        AppFixture::TearDown();
        engine::ResourceReader::setResolver(nullptr);
    }

    // Carries the client's sends to the server and the server's messages
    // to the client, a frame at a time, until `done` or the time is up.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = 15s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto records = sentRecords();
            for (; forwarded_ < records.size(); ++forwarded_) {
                const auto& r = records[forwarded_];
                bs::gate::TransferDataReq envelope;
                envelope.set_data(r.buff);
                envelope.set_att_apptype(r.app_type);
                envelope.set_att_appid(r.app_id);
                envelope.set_data_cmd_kind(r.kind_id);
                envelope.set_data_cmd_subid(r.sub_id);
                EXPECT_TRUE(wire_.sendRaw(envelope.SerializeAsString()));
            }
            while (auto message = wire_.next(2ms)) deliverEnvelope(message->SerializeAsString());
            advance(1.0 / 60);
            if (done()) return true;
        }
        return false;
    }

    void logIn() {
        ASSERT_TRUE(boot());
        bs::client::LoginReq login;
        login.set_account(account_.account);
        login.set_password(account_.password);
        login.set_login_mode(1);
        ASSERT_TRUE(wire_.send(13, 1, login));
        auto reply = wire_.waitFor(13, 2, 10s);
        ASSERT_TRUE(reply);
        deliverEnvelope(reply->SerializeAsString());
        ASSERT_TRUE(pumpUntil([] {
            const auto& scene = engine::Director::getInstance().getRunningScene();
            return scene && scene->getChildByName("KelHallView");
        })) << "the hall was not reached";
        // The funds, as the hall asks for them when it is entered.
        hub::DataTransBuilders::get().onSend_QueryFundReq();
        ASSERT_TRUE(pumpUntil([] { return core::UserInfo::getInstance().redBag_coin > 0; }))
            << "the hall never had its funds";
    }

    std::shared_ptr<game519::GameClient> game() {
        return std::dynamic_pointer_cast<game519::GameClient>(
            hub::DataTrans::getInstance().runningGameNode());
    }

    void sitDown() {
        hub::DataTrans::getInstance().onSend_SignUp(tools::LoopbackWorld::kMatchAppId,
                                                    tools::LoopbackWorld::kPlanId, false);
        ASSERT_TRUE(pumpUntil([this] { return game() && game()->seat_id.has_value(); }))
            << "not seated at the table";
    }

    // Presses what the table's panel offers until the round has ended.
    void playRound() {
        const int before = world_->roundsEnded();
        auto press = [this](const std::string& control) {
            game()->gameView().pressButton(control);
            ++presses_;
        };
        // A turn of the own seat is known by what changed since the last
        // press: the row, the state or a hand count. The same picture again
        // is the answer still on its way; after a while it is pressed again.
        std::string pressedKey;
        auto pressedAt = std::chrono::steady_clock::now();
        ASSERT_TRUE(pumpUntil(
            [&] {
                if (world_->roundsEnded() > before) return true;
                auto client = game();
                if (!client) return false;
                const auto& oper = client->gameView().operview;
                if (oper.row.empty()) return false;
                auto& round = client->round();
                const auto other = round.hand_cnt.find(2);
                const std::string key =
                    std::string(oper.row) + "/" + std::to_string(round.u8state) + "/" +
                    std::to_string(round.handdata.size()) + "/" +
                    std::to_string(other == round.hand_cnt.end() ? -1 : other->second);
                if (key == pressedKey && std::chrono::steady_clock::now() - pressedAt < 2s)
                    return false;
                pressedKey = key;
                pressedAt = std::chrono::steady_clock::now();
                if (oper.row == "call") press("btn_call");
                if (oper.row == "qiang") press("btn_noqiang");
                if (oper.row == "rang") press("btn_norang");
                if (oper.row == "outcard") {
                    if (oper.nocanOnly) {
                        press("btn_nocan");
                    } else {
                        press("btn_tishi");
                        if (client->gameView().operview.row == "outcard" &&
                            client->gameView().VerdictOutCard())
                            press("btn_out");
                    }
                }
                return false;
            },
            30s))
            << "the round did not end; the server had " << receivedSummary();
        // The new balance reaches the client.
        ASSERT_TRUE(pumpUntil([this] {
            return core::UserInfo::getInstance().redBag_coin == world_->gold(account_.userId);
        })) << "client "
            << core::UserInfo::getInstance().redBag_coin << ", server "
            << world_->gold(account_.userId).value_or(-1);
    }

    // The client's requests (for its hand or the whole table) because a
    // turn's count was not its hand's; its other findings, as at the
    // banker's concession turn, have reasons of their own.
    int ownCountFindings() const {
        int n = 0;
        for (const auto& envelope : server_->received()) {
            if (envelope.data_cmd_kind() != 14 || envelope.data_cmd_subid() != 6) continue;
            bs::matchclient::GameData data;
            if (!data.ParseFromString(envelope.data())) continue;
            std::string reason;
            if (bs::twoddz::player_cards ask;
                data.data_id() == 15 && ask.ParseFromString(data.data()))
                reason = ask.req_reason();
            if (bs::twoddz::game_data_req ask;
                data.data_id() == 10 && ask.ParseFromString(data.data()))
                reason = ask.req_reason();
            if (reason.rfind("本家手牌数异常", 0) == 0) ++n;
        }
        return n;
    }

    // kind/sub (game sub) of every message the server received, for failures.
    std::string receivedSummary() const {
        std::string out;
        for (const auto& envelope : server_->received()) {
            out += std::to_string(envelope.data_cmd_kind()) + "/" +
                   std::to_string(envelope.data_cmd_subid());
            bs::matchclient::GameData data;
            if (envelope.data_cmd_kind() == 14 && envelope.data_cmd_subid() == 6 &&
                data.ParseFromString(envelope.data()))
                out += "(" + std::to_string(data.data_id()) + ")";
            if (bs::twoddz::game_data_req ask;
                data.data_id() == 10 && ask.ParseFromString(data.data()))
                out += "[" + ask.req_reason() + "]";
            out += " ";
        }
        for (const auto& play : world_->humanPlays())
            out += "\nplay of " + std::to_string(play.cards.size()) +
                   " cards: " + std::to_string(play.errcode);
        for (const auto& line : logLines()) out += "\n" + line;
        return out;
    }

    void expectEveryPlayAccepted() {
        const auto plays = world_->humanPlays();
        EXPECT_FALSE(plays.empty());
        for (const auto& play : plays) EXPECT_EQ(play.errcode, 0) << "a play was refused";
        EXPECT_TRUE(errorMessages().empty());
    }

    tools::TestAccount account_;
    std::unique_ptr<tools::GameTestServer> server_;
    std::unique_ptr<tools::LoopbackWorld> world_;
    testkit::WireClient wire_;
    std::size_t forwarded_ = 0;
    int presses_ = 0;
};

TEST_F(ClientCoreOnTheWorld, PlaysAWholeRoundAndHoldsTheServersBalance) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(playRound());
    expectEveryPlayAccepted();
    EXPECT_GT(presses_, 0);
    // The counts of every play turn were true: no hand-count finding.
    EXPECT_EQ(ownCountFindings(), 0);
}

TEST_F(ClientCoreOnTheWorld, AWrongTurnCountIsAskedAgainAndTheRoundEnds) {
    world_->lieOnceAboutOwnCount();
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(playRound());
    expectEveryPlayAccepted();
    EXPECT_EQ(ownCountFindings(), 1) << "the client did not ask for its hand again";
}

}  // namespace
