/*
 * Boots the application with fake game modules registered and drives it with server messages built
 * here, then reads back the running game, the view on show and the scene depth. SetUp() has to
 * come before a boot, since it installs the hooks used at boot. A test then goes to the logon or
 * the hall and can start a game with a match start followed by an enter reply. The fake modules
 * share the fixture's sets and counters, through which a test shapes the clients and sees what was
 * created.
 */
#include "tests/hub/HubFixture.h"

#include "client.pb.h"
#include "core/GameModuleRegistry.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "hallclient.pb.h"

namespace hub {
namespace {

// Holds pointers to the fixture's sets rather than copies, so a change made after the module is
// loaded still applies to the next client. The fixture must outlive the module.
class FakeModule : public core::GameModule {
  public:
    FakeModule(std::string name, std::set<GameOp>* offered, std::set<std::string>* lacking,
               std::vector<std::string>* made)
        : name_(std::move(name)), offered_(offered), lacking_(lacking), made_(made) {}
    engine::NodePtr newClient() override {
        made_->push_back(name_);
        auto client = std::make_shared<FakeGameClient>(name_, *offered_);
        // Copied into the client, as offered is: later changes to the fixture's sets don't reach a
        // client that already exists.
        client->lacking = *lacking_;
        return client;
    }

  private:
    std::string name_;
    std::set<GameOp>* offered_;
    std::set<std::string>* lacking_;
    std::vector<std::string>* made_;
};

const char* const kModules[] = {
    "game519.src.GameClient",        "game518.src.GameClient",       "game725.src.GameClient",
    "gameDDS.src.src726.GameClient", "gameSK.src.src108.GameClient",
};

}  // namespace

void HubFixture::SetUp() {
    AppFixture::SetUp();
    factories.DataTrans = createDataTrans;
    // The hook is overwritten on the next line, so the earlier one is copied first and run inside
    // the new one. Its modules are kept and the fakes are added after them.
    auto assembled = bootConfig.gameModules;
    bootConfig.gameModules = [this, assembled](core::GameModuleRegistry& registry) {
        if (assembled) assembled(registry);
        for (const char* name : kModules) {
            // The name is captured as a pointer, which stays valid because it points to a string
            // literal. Registering creates nothing: modulesLoaded rises when this factory runs,
            // while made grows with each client.
            registry.add(name, [this, name] {
                ++modulesLoaded;
                return std::make_unique<FakeModule>(name, &offered, &lacking, &made);
            });
        }
    };
}

void HubFixture::bootToLogon() {
    ASSERT_TRUE(boot());
    advance(1.0 / 60);
}

void HubFixture::bootToHall() {
    // A failed ASSERT returns only from the function it is in, so without this wrapper the login
    // would be delivered even after a failed boot.
    ASSERT_NO_FATAL_FAILURE(bootToLogon());
    bs::client::LoginRsp login;
    login.set_login_result(0);
    login.mutable_base_info()->set_user_id(10001);
    deliver(13, 2, login);
    advance(1.0 / 60);
}

std::shared_ptr<FakeGameClient> HubFixture::game() {
    // Gives null when the running node is null or is not a FakeGameClient, so callers should check
    // before using it.
    return std::dynamic_pointer_cast<FakeGameClient>(hub().runningGameNode());
}

std::string HubFixture::runningView() {
    const auto& scene = engine::Director::getInstance().getRunningScene();
    // No scene and a scene without children both give an empty string; otherwise the name is that
    // of the first child.
    if (!scene || scene->getChildren().empty()) return "";
    return scene->getChildren().front()->getName();
}

size_t HubFixture::depth() { return engine::Director::getInstance().getSceneStackDepth(); }

// Puts a plan's details straight into the user data, with no server message. The title and the
// simple info are serialized into byte fields of the outer reply, so both must be complete before
// that is filled. The plan id and game kind are repeated so the parts agree.
void HubFixture::holdPlan(int64_t plan, int planType,
                          std::vector<std::pair<int, std::string>> config, int gameKind) {
    bs::hallclient::TitleMatchItem title;
    title.set_plan_id(plan);
    title.set_app_id(kPlanApp);
    title.set_game_kind(gameKind);
    title.set_plan_type(planType);
    // Each pair becomes one config item, in the order given; an empty vector leaves the plan
    // without any.
    for (const auto& [id, value] : config) {
        auto* item = title.add_match_config();
        item->set_item_id(id);
        item->set_item_value(value);
    }
    bs::hallclient::PlanSimpleInfo info;
    info.set_plan_id(plan);
    info.set_game_kind(gameKind);
    info.set_show_name("二斗赛");
    info.set_show_title("每日赛");
    info.set_fixed_count(2);
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(plan);
    detail.set_app_id(kPlanApp);
    detail.set_detail_titlematch(title.SerializeAsString());
    detail.set_buff_simple_info(info.SerializeAsString());
    user().setMatchDetail(plan, detail);
}

void HubFixture::deliverMatchStart(int64_t session, int gameKind, int64_t plan, int64_t match,
                                   int64_t group) {
    bs::matchclient::MatchStart start;
    start.set_plan_id(plan);
    start.set_match_id(match);
    start.set_group_id(group);
    start.set_game_kind(gameKind);
    start.set_rank_appid(51);
    start.set_rank_objectid(61);
    start.set_plan_name("每日赛");
    deliver(14, 15, start, session, {15, kMatchPhaseApp});
}

// A test can pass a failing result code and its text here; startGame() leaves both at their
// defaults.
void HubFixture::deliverEnterRsp(int64_t session, int64_t match, int64_t table, int resultCode,
                                 const std::string& info) {
    bs::matchclient::EnterMatchRsp reply;
    reply.set_enter_type(0);
    reply.set_result_code(resultCode);
    reply.set_result_info(info);
    reply.set_match_id(match);
    reply.set_tablelogic_appid(kTableApp);
    reply.set_table_id(table);
    deliver(14, 11, reply, session, {15, kMatchPhaseApp});
}

// Both messages carry the same session, and the match start goes first. The reply names match 900,
// while the start relies on the default plan, match and group. Time is then moved on by 0.6 before
// returning.
void HubFixture::startGame(int64_t session, int gameKind, int64_t table) {
    deliverMatchStart(session, gameKind);
    deliverEnterRsp(session, 900, table);
    advance(0.6);
}

}  // namespace hub
