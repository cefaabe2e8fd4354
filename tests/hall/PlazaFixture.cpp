/*
 * Brings the client up on a fake host with a silent logon screen, a manual clock and a recording
 * hall screen, and gives tests the helpers to read what happened. SetUp only changes factories and
 * script, so it has to run before bootClient(), which boots and installs the hall controller
 * factory; enterHall() then makes the hub use that factory. Raised events go into the shared log,
 * while sends are read back from the host's records.
 */
#include "tests/hall/PlazaFixture.h"

#include "app/ResourceLookup.h"
#include "core/GlobalFunEvents.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/ResourceReader.h"
#include "hallclient.pb.h"
#include "hub/LogonScreen.h"

namespace hall {
namespace {

// The logon scene's content: the hall's tests enter the hall through the
// hub directly, so the logon screen only has to be there.
class QuietLogon : public engine::Layer, public hub::LogonScreen {
  public:
    void onClientMessage(int, int, int, const std::string&, int64_t) override {}
};

}  // namespace

void PlazaFixture::SetUp() {
    AppFixture::SetUp();
    // Layouts come from the client's resource folder.
    app::installResourceLookup();
    // The wrapper keeps its own copy of the original factory. Calling through factories.DataTrans
    // instead would reach the wrapper itself and never end.
    auto assembled = factories.DataTrans;
    ASSERT_TRUE(assembled);
    factories.DataTrans = [assembled](core::App& app) {
        core::HubEntry* entry = assembled(app);
        // The cast holds only while the wrapped factory builds a hub::DataTrans. The logon factory
        // is set before the entry is returned, so the hub has it from the start.
        static_cast<hub::DataTrans*>(entry)->setLogonLayerFactory(
            [] { return std::make_shared<QuietLogon>(); });
        return entry;
    };
    auto manual = std::make_unique<core::ManualClock>(kNowMs, 8 * 3600);
    // The app takes ownership below, so the plain pointer is taken before the move; clock() may be
    // used only while the app keeps the clock.
    clock_ = manual.get();
    app().add<core::Clock>(std::move(manual));
    script().userId = kUserId;
    // The full hall, which asks for its game list on entering.
    script().channelDefs["use_mosa_gameplaza"] = "0";
}

void PlazaFixture::TearDown() {
    AppFixture::TearDown();
    // The resolver is static state and would otherwise outlast this test.
    engine::ResourceReader::setResolver(nullptr);
}

void PlazaFixture::bootClient() {
    ASSERT_TRUE(boot());
    advance(1.0 / 60);
    // tips() casts the presenter to TipLog, so it throws in a test that sets keepTipDialog.
    if (!keepTipDialog) hub().setTipPresenter(std::make_unique<hub::TipLog>());
    hub().setHallControllerFactory([this] {
        // screen_ is filled only when the view asks for its screen, so screen() must not be called
        // earlier. offerRedBag is read at that moment too and has to be set before.
        return PlazaView::create([this] {
            screen_ = std::make_shared<RecordingScreen>(log, offerRedBag);
            return screen_;
        });
    });
}

void PlazaFixture::enterHall() {
    hub().onPlazaStart();
    advance(1.0 / 60);
}

void PlazaFixture::bootToHall() {
    // A failed assertion in bootClient() only leaves that function; the macro also stops here, so
    // the hall is not entered on a client that did not boot.
    ASSERT_NO_FATAL_FAILURE(bootClient());
    enterHall();
}

std::shared_ptr<PlazaView> PlazaFixture::plaza() {
    return std::dynamic_pointer_cast<PlazaView>(hub().hallControllerNode());
}

std::vector<std::string> PlazaFixture::tipTexts() {
    std::vector<std::string> texts;
    for (const auto& request : tips().requests()) texts.push_back(request.text);
    return texts;
}

void PlazaFixture::listen(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        core::registerCustomListener(name, [this, name](engine::EventCustom& event) {
            log->push_back("event:" + name);
            // A later event of the same name replaces the data, while the log keeps a line for
            // each.
            events_[name] = event.getUserData();
        });
    }
}

std::any PlazaFixture::eventData(const std::string& name) const {
    const auto it = events_.find(name);
    // An event that was not heard gives an empty any, as does one raised without data.
    return it == events_.end() ? std::any() : it->second;
}

std::vector<host::MobileBase> PlazaFixture::sentOf(int kind, int sub) const {
    std::vector<host::MobileBase> records;
    for (const auto& record : sentRecords())
        if (record.kind_id == kind && record.sub_id == sub) records.push_back(record);
    return records;
}

void PlazaFixture::clearSends() { host().clear(); }

engine::ScenePtr PlazaFixture::scene() { return engine::Director::getInstance().getRunningScene(); }

// Needs a running scene to attach to. The session is both the node's tag and the user's current
// session, so that the two agree.
engine::NodePtr PlazaFixture::fakeGame(int64_t session) {
    auto view = engine::Node::create();
    view->setName("KelGameView");
    auto game = engine::Node::create();
    game->setTag(session);
    view->addChild(game);
    scene()->addChild(view);
    user().cur_att_sessionid = session;
    globals().global_nPosWhenQuitFromGame = 3;
    return game;
}

void PlazaFixture::holdPlan(int64_t plan, int appId, int planType,
                            std::vector<std::pair<int, std::string>> config) {
    bs::hallclient::TitleMatchItem title;
    title.set_plan_id(plan);
    title.set_app_id(appId);
    title.set_plan_type(planType);
    for (const auto& [id, value] : config) {
        auto* item = title.add_match_config();
        item->set_item_id(id);
        item->set_item_value(value);
    }
    bs::hallclient::PlanSimpleInfo info;
    info.set_plan_id(plan);
    info.set_game_kind(519);
    info.set_plan_type(planType);
    info.set_show_name("二人斗地主");
    info.set_show_title("新手场");
    info.set_fixed_count(2);
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(plan);
    detail.set_app_id(appId);
    // Title and info travel as serialized bytes inside the detail, so both must be filled in
    // before this point; later changes to them would not reach it.
    detail.set_detail_titlematch(title.SerializeAsString());
    detail.set_buff_simple_info(info.SerializeAsString());
    user().setMatchDetail(plan, detail);
}

}  // namespace hall
