/*
 * Prepares a client for the match tests in a fixed order: SetUp changes the factory, the clock and
 * the user before anything boots, and bootToHall then starts the client and opens the hall. The
 * helpers look up the hall, the scene and the tip log through the singletons at each call, so they
 * follow a change of scene. Plans are written straight into the user data, without a server reply.
 * Sends are filtered by kind and sub id from what the fake host recorded.
 */
#include "tests/match/MatchFixture.h"

#include <sstream>

#include "app/ResourceLookup.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/PlazaView.h"
#include "hub/DataTrans.h"
#include "hub/LogonScreen.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace match {
namespace {

// Takes the place of the logon layer and ignores the messages sent to it, so no logon dialog gets
// in the way of a test.
class QuietLogon : public engine::Layer, public hub::LogonScreen {
  public:
    void onClientMessage(int, int, int, const std::string&, int64_t) override {}
};

}  // namespace

// Goes down one level for each name and stops with null at the first one missing. An empty path
// gives the root itself, and a null root gives null.
engine::NodePtr childAt(const engine::NodePtr& root, const std::string& path) {
    engine::NodePtr node = root;
    std::istringstream names(path);
    std::string name;
    while (node && std::getline(names, name, '/')) node = node->getChildByName(name);
    return node;
}

void MatchFixture::SetUp() {
    AppFixture::SetUp();
    app::installResourceLookup();
    // The factory is copied first because the wrapper below is stored in the same member; calling
    // the member from inside it would make it call itself without end.
    auto assembled = factories.DataTrans;
    ASSERT_TRUE(assembled);
    factories.DataTrans = [assembled](core::App& app) {
        core::HubEntry* entry = assembled(app);
        // The downcast is unchecked, so the wrapped factory has to make a hub::DataTrans.
        static_cast<hub::DataTrans*>(entry)->setLogonLayerFactory(
            [] { return std::make_shared<QuietLogon>(); });
        return entry;
    };
    // A test with its own clock must clear the flag before SetUp runs, for example in its
    // constructor. clock_ then stays null.
    if (installManualClock_) {
        auto manual = std::make_unique<core::ManualClock>(kNowMs, 8 * 3600);
        clock_ = manual.get();
        app().add<core::Clock>(std::move(manual));
    }
    script().userId = kUserId;
}

void MatchFixture::TearDown() {
    AppFixture::TearDown();
    // The resolver belongs to the class and would outlive this test. It is cleared last, so it is
    // still in place while the base fixture shuts down.
    engine::ResourceReader::setResolver(nullptr);
}

void MatchFixture::bootToHall(const std::string& os) {
    bootConfig.os = os;
    ASSERT_TRUE(boot());
    advance(1.0 / 60);
    // The log goes in before the plaza starts, so tips raised while the hall opens are kept too.
    hub::DataTrans::getInstance().setTipPresenter(std::make_unique<hub::TipLog>());
    hub::DataTrans::getInstance().onPlazaStart();
    advance(0.5);
    ASSERT_NE(hall(), nullptr);
    // Tests count their sends from here, without those of boot and hall. An ASSERT above leaves
    // only this function, so a caller has to check for a fatal failure itself.
    clearSends();
}

engine::NodePtr MatchFixture::hall() {
    // The cast gives null when there is no controller or it is of another type, so hall() can also
    // be used to ask whether the hall is up.
    auto* plaza =
        dynamic_cast<hall::PlazaView*>(hub::DataTrans::getInstance().hallControllerNode().get());
    return plaza ? plaza->screenNode() : nullptr;
}

engine::NodePtr MatchFixture::scene() { return engine::Director::getInstance().getRunningScene(); }

hub::TipLog& MatchFixture::tips() {
    // A cast to a reference throws std::bad_cast when the presenter is not a TipLog, so this needs
    // bootToHall() first.
    return dynamic_cast<hub::TipLog&>(hub::DataTrans::getInstance().tipPresenter());
}

common::ChargeItem MatchFixture::record(const std::string& price, const std::string& gold,
                                        const std::string& itemType) {
    common::ChargeItem item;
    item.nPrice = price;
    item.nGold = gold;
    item.nItemType = itemType;
    item.vip = "VIP1";
    item.matchTicket = "门票×1";
    item.describe = "a;b;c;d;e;1";
    item.ProID = 7;
    return item;
}

void MatchFixture::cachePlan(int64_t planId, int appId, int planType,
                             std::vector<std::pair<int, std::string>> config,
                             std::vector<std::pair<int, int64_t>> fees) {
    bs::hallclient::TitleMatchItem plan;
    plan.set_plan_id(planId);
    plan.set_app_id(appId);
    plan.set_plan_type(planType);
    plan.set_game_kind(519);
    for (const auto& [id, value] : config) {
        auto* item = plan.add_match_config();
        item->set_item_id(id);
        item->set_item_value(value);
    }
    for (const auto& [id, count] : fees) {
        auto* fee = plan.add_join_fee();
        fee->set_id(id);
        fee->set_count(count);
    }
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(planId);
    detail.set_app_id(appId);
    // The plan travels as serialized bytes inside the detail, so it must be complete before this
    // line; later changes to it would not be stored.
    detail.set_detail_titlematch(plan.SerializeAsString());
    user().setMatchDetail(core::UserInfoKey(planId), detail);
}

void MatchFixture::listOnPage(int64_t page, int64_t planId, int appId, int planType) {
    core::PlanNode node;
    node.info.set_plan_id(planId);
    node.info.set_app_id(appId);
    node.info.set_plan_type(planType);
    node.page_id = page;
    // Stored under the page id, while cachePlan stores under the plan id. A plan that needs both a
    // list entry and its detail takes both calls.
    user().addDataByPageId(core::UserInfoKey(page), node);
}

std::vector<host::MobileBase> MatchFixture::sentOf(int kind, int sub) const {
    // The records are copies in sending order, so they stay usable after clearSends().
    std::vector<host::MobileBase> records;
    for (const auto& record : sentRecords())
        if (record.kind_id == kind && record.sub_id == sub) records.push_back(record);
    return records;
}

void MatchFixture::tapNode(const engine::NodePtr& node) {
    // A null node fails the test and skips the tap, but the calling test goes on.
    ASSERT_NE(node, nullptr);
    testkit::tapAt(testkit::worldCentre(*node));
}

std::string MatchFixture::textOf(const engine::NodePtr& node) {
    if (auto text = std::dynamic_pointer_cast<engine::ui::Text>(node)) return text->getString();
    if (auto field = std::dynamic_pointer_cast<engine::ui::TextField>(node))
        return field->getString();
    // The marker tells a null node or one of another type apart from a text that is empty.
    return "<no text>";
}

void MatchFixture::snap(const std::string& name) {
    const std::string path = testkit::snapshot(*scene(), name);
    ASSERT_FALSE(path.empty()) << name;
    auto picture = testkit::SnapshotImage::load(path);
    ASSERT_TRUE(picture.valid());
    // The picture is not compared with a stored one. It only has to load and show some detail over
    // its whole area.
    EXPECT_TRUE(picture.hasDetail(0, 0, picture.width(), picture.height())) << name;
}

}  // namespace match
