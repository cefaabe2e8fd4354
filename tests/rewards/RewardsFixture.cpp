/*
 * Boots the app as far as the hall so that reward dialogs can be opened on top of it, with a
 * hand-driven clock and a logon screen that does nothing. SetUp() only prepares the parts;
 * bootToHall() starts the app and must run before open() and tips(), which use the hall and the
 * tip log it puts in place. The remaining helpers tap nodes, read texts and filter the messages
 * and bridge calls recorded since.
 */
#include "tests/rewards/RewardsFixture.h"

#include "app/ResourceLookup.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "hall/PlazaView.h"
#include "hub/DataTrans.h"
#include "hub/LogonScreen.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace rewards {
namespace {

// The hall is entered through the hub directly, so the logon screen only
// has to be there.
class QuietLogon : public engine::Layer, public hub::LogonScreen {
  public:
    // Whatever is sent to the logon screen ends here.
    void onClientMessage(int, int, int, const std::string&, int64_t) override {}
};

}  // namespace

void RewardsFixture::SetUp() {
    AppFixture::SetUp();
    app::installResourceLookup();
    // The factory is copied before being replaced; a wrapper that called factories.DataTrans
    // itself would recurse without end.
    auto assembled = factories.DataTrans;
    ASSERT_TRUE(assembled);
    factories.DataTrans = [assembled](core::App& app) {
        core::HubEntry* entry = assembled(app);
        static_cast<hub::DataTrans*>(entry)->setLogonLayerFactory(
            [] { return std::make_shared<QuietLogon>(); });
        return entry;
    };
    auto manual = std::make_unique<core::ManualClock>(kNowMs, 8 * 3600);
    // The app takes ownership, so the raw pointer is taken before the move and is good only while
    // the app keeps this clock.
    clock_ = manual.get();
    app().add<core::Clock>(std::move(manual));
    script().userId = kUserId;
}

void RewardsFixture::TearDown() {
    AppFixture::TearDown();
    // The resolver is process-wide and would otherwise carry over into the next test.
    engine::ResourceReader::setResolver(nullptr);
}

namespace {

// The hall asks the web API about the player's identity as it opens; no web
// host answers in these tests, so that request ends, at some later frame, in
// the network tip. That tip is not the dialogs' business and is not kept.
class HallTipLog : public hub::TipLog {
  public:
    // Only this exact text is dropped, and reported as handled; any other tip is logged.
    bool onTip(hub::TipRequest request) override {
        if (request.text == "网络异常，请您稍后再试") return true;
        return TipLog::onTip(std::move(request));
    }
};

}  // namespace

void RewardsFixture::bootToHall(const std::string& os) {
    bootConfig.os = os;
    ASSERT_TRUE(boot());
    advance(1.0 / 60);
    // Installed before the hall starts, because the request behind the unwanted tip is sent as it
    // opens.
    hub::DataTrans::getInstance().setTipPresenter(std::make_unique<HallTipLog>());
    hub::DataTrans::getInstance().onPlazaStart();
    advance(0.5);
    ASSERT_NE(hall(), nullptr);
    // Forgets the traffic of the start, so sentOf() sees only what the dialogs send.
    clearSends();
}

// Null until the hub's controller is a PlazaView.
engine::NodePtr RewardsFixture::hall() {
    auto* plaza =
        dynamic_cast<hall::PlazaView*>(hub::DataTrans::getInstance().hallControllerNode().get());
    return plaza ? plaza->screenNode() : nullptr;
}

engine::NodePtr RewardsFixture::scene() {
    return engine::Director::getInstance().getRunningScene();
}

void RewardsFixture::open(const engine::NodePtr& dialog, const std::string& name, int z) {
    ASSERT_NE(dialog, nullptr);
    dialog->setName(name);
    hall()->addChild(dialog, z);
    advance(0.5);
}

hub::TipLog& RewardsFixture::tips() {
    // A reference cast throws if another kind of presenter is installed, so bootToHall() has to
    // come first.
    return dynamic_cast<hub::TipLog&>(hub::DataTrans::getInstance().tipPresenter());
}

std::vector<std::string> RewardsFixture::tipTexts() {
    std::vector<std::string> texts;
    for (const auto& request : tips().requests()) texts.push_back(request.text);
    return texts;
}

std::vector<host::MobileBase> RewardsFixture::sentOf(int kind, int sub) const {
    std::vector<host::MobileBase> records;
    for (const auto& record : sentRecords())
        if (record.kind_id == kind && record.sub_id == sub) records.push_back(record);
    return records;
}

std::vector<host::BridgeCall> RewardsFixture::bridgeCallsNamed(const std::string& method) {
    std::vector<host::BridgeCall> out;
    for (const host::BridgeCall& call : host().bridgeCalls())
        if (call.method == method) out.push_back(call);
    return out;
}

void RewardsFixture::tapNode(const engine::NodePtr& node) {
    ASSERT_NE(node, nullptr);
    // This taps a point, not the node itself, so a node lying on top can take the touch.
    testkit::tapAt(testkit::worldCentre(*node));
}

std::string RewardsFixture::textOf(const engine::NodePtr& node) {
    auto text = std::dynamic_pointer_cast<engine::ui::Text>(node);
    // The marker also covers a null node and keeps both cases apart from an empty label.
    return text ? text->getString() : "<no text>";
}

void RewardsFixture::snap(const std::string& name) {
    const std::string path = testkit::snapshot(*scene(), name);
    ASSERT_FALSE(path.empty()) << name;
    auto picture = testkit::SnapshotImage::load(path);
    ASSERT_TRUE(picture.valid());
    // Fails on a blank picture, which saving and loading alone would let through.
    EXPECT_TRUE(picture.hasDetail(0, 0, picture.width(), picture.height())) << name;
}

}  // namespace rewards
