/*
 * Registers request handlers on the server that answer from fixed data and the given options. The
 * only thing that changes while they run is the set of claimed sessions: a sign-in claim adds to
 * it, and the configuration answer reads it to decide whether the day is still open. Both handlers
 * share that state and lock its mutex; the other three keep no state and build the same content
 * each time.
 */
#include "tools/LoopbackRewards.h"

#include <memory>
#include <mutex>
#include <set>

#include "client.pb.h"
#include "clientex.pb.h"
#include "engine/Log.h"

namespace tools {
namespace {

constexpr int kAppReward = 9;
constexpr int kKindClient = 13;
constexpr int kKindClientEx = 33;

constexpr int kSignInReq = 96;
constexpr int kSignInRsp = 97;
constexpr int kSignConfigReq = 105;
constexpr int kSignConfigRsp = 106;
constexpr int kOnlineConfigReq = 11;
constexpr int kOnlineConfigRsp = 12;
constexpr int kSevenDayReq = 27;
constexpr int kSevenDayRsp = 28;
constexpr int kExchangeReq = 31;
constexpr int kExchangeRsp = 32;

constexpr int kFundGold = 10;

// Which sign-ins were claimed, by the session of the connection that asked.
struct State {
    // Guards `claimed`; hold it across both the check and the change.
    std::mutex mutex;
    std::set<std::int64_t> claimed;
};

// Builds a reply that carries the session id of the request, the same id under which claims are
// recorded.
GameTestServer::Envelope answer(const GameTestServer::Envelope& request, int kind, int sub,
                                const google::protobuf::Message& message) {
    GameTestServer::Envelope out;
    out.set_data(message.SerializeAsString());
    out.set_att_apptype(kAppReward);
    out.set_att_appid(1);
    out.set_data_cmd_kind(kind);
    out.set_data_cmd_subid(sub);
    out.set_att_sessionid(request.att_sessionid());
    return out;
}

// With day 3 waiting, the result is 2 and the signed count 2; once claimed, they are 1 and 3. With
// no claimable day set, day 1 counts as signed.
bs::client::GetSignRewardConfigRsp signConfig(const LoopbackRewards::Options& options,
                                              bool claimable) {
    bs::client::GetSignRewardConfigRsp config;
    const int day = options.claimableDay.value_or(1);
    config.set_result(claimable ? 2 : 1);
    config.set_result_info(claimable ? "" : LoopbackRewards::kSignedText);
    config.set_signed_count(claimable ? day - 1 : day);
    for (int d = 1; d <= 7; ++d) {
        auto* conf = config.add_sigin_conf();
        conf->set_day(d);
        // The gold grows with the day: at the default 500, day 1 shows 500 and day 7 shows 3500.
        conf->set_score(options.dayGold * d);
    }
    return config;
}

}  // namespace

void LoopbackRewards::install(GameTestServer& server, Options options) {
    // Shared by the two sign-in handlers, which keep it alive after install returns.
    auto state = std::make_shared<State>();
    // This handler sends its reply itself, which lets it send later; those added with `on` return
    // theirs.
    server.serve(
        kKindClient, kSignConfigReq,
        [&server, state, options](int client, const GameTestServer::Envelope& r) {
            std::lock_guard<std::mutex> lock(state->mutex);
            const bool claimable = options.claimableDay && !state->claimed.count(r.att_sessionid());
            auto reply = answer(r, kKindClient, kSignConfigRsp, signConfig(options, claimable));
            // The reply is already built at this point, so a claim made during the delay does not
            // change it.
            if (options.signConfigDelay.count() == 0) return server.send(client, reply);
            server.after(client, options.signConfigDelay,
                         [&server, client, reply] { server.send(client, reply); });
        });
    server.on(kKindClient, kSignInReq, [state, options](const GameTestServer::Envelope& r) {
        std::lock_guard<std::mutex> lock(state->mutex);
        bs::client::SignInRsp signedIn;
        // Only a waiting day can be claimed, and only once.
        const bool ok = options.claimableDay && state->claimed.insert(r.att_sessionid()).second;
        // insert reports false for a session already in the set, so checking and recording are one
        // step. Without a claimable day nothing is recorded.
        signedIn.set_result(ok ? 0 : 1);
        engine::logLine("test world: sign-in claim %s", ok ? "granted" : "refused");
        return std::vector{answer(r, kKindClient, kSignInRsp, signedIn)};
    });
    server.on(kKindClientEx, kSevenDayReq, [](const GameTestServer::Envelope& r) {
        bs::clientex::NewUserSignListRsp none;
        none.set_result(2);
        return std::vector{answer(r, kKindClientEx, kSevenDayRsp, none)};
    });
    server.on(kKindClientEx, kOnlineConfigReq, [](const GameTestServer::Envelope& r) {
        bs::clientex::OnlineTaskConfigRsp online;
        online.set_cur_level(1);
        // Levels 1 to 3 ask for 600, 1200 and 1800 and give 200, 400 and 600 gold. Each item is
        // serialized on its own, since the list holds strings.
        for (int level = 1; level <= 3; ++level) {
            bs::clientex::OnlineTaskItem item;
            item.set_task_level(level);
            item.set_task_value(600 * level);
            item.set_fund1_id(kFundGold);
            item.set_fund1_count(200 * level);
            item.set_draw_state(0);
            online.add_onlinetaskitem(item.SerializeAsString());
        }
        return std::vector{answer(r, kKindClientEx, kOnlineConfigRsp, online)};
    });
    server.on(kKindClientEx, kExchangeReq, [](const GameTestServer::Envelope& r) {
        bs::clientex::ExchangeWordRsp over;
        over.set_result_code(7);
        over.set_result_info("活动已结束");
        return std::vector{answer(r, kKindClientEx, kExchangeRsp, over)};
    });
}

}  // namespace tools
