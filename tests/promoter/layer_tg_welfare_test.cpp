// The promoter centre's welfare tab: the customer-service contact and its copy button.
#include <gtest/gtest.h>

#include "core/CXUiViewBase.h"
#include "engine/Director.h"
#include "engine/ui/Text.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/LayerTGWelfare.h"
#include "tests/promoter/PromoterFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace promotertest {
namespace {

using nlohmann::json;

// Each test calls open() first, because the paths given to contact() and tap() start with the name
// "welfare" set there. The fixture keeps only a weak pointer, so the running scene owns the tab
// and removing it from its parent is enough to let it go.
class LayerTGWelfareTest : public PromoterFixture {
  protected:
    void open() {
        auto tab = core::CXUiViewBase::create<promoter::LayerTGWelfare>();
        tab->setName("welfare");
        engine::Director::getInstance().getRunningScene()->addChild(tab);
        tab_ = tab;
    }
    std::string contact() {
        auto label = testkit::findInRunningScene("welfare/frameBg/lblKefu");
        return label ? std::dynamic_pointer_cast<engine::ui::Text>(label)->getString() : "<none>";
    }
    // The texts the Android host was asked to put on the clipboard.
    std::vector<std::string> copied() {
        std::vector<std::string> out;
        // Calls without arguments are skipped, which keeps args[0] in range. An empty string still
        // counts as a copy, and the failure test depends on that.
        for (const auto& call : host().bridgeCalls())
            if (call.method == "copyToPasteBoard" && !call.args.empty())
                out.push_back(call.args[0].toText());
        return out;
    }
    std::weak_ptr<promoter::LayerTGWelfare> tab_;
};

TEST_F(LayerTGWelfareTest, ShowsAndCopiesTheContact) {
    ASSERT_NO_FATAL_FAILURE(start("android"));
    answer("getconfig", {{"customServiceQQ", "800012345"}});
    open();
    EXPECT_EQ(contact(), "");
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(contact(), "800012345");
    ASSERT_TRUE(tap("welfare/frameBg/btnCopy"));
    advance(0.1);
    EXPECT_EQ(copied(), std::vector<std::string>{"800012345"});
    EXPECT_EQ(tips().toasts, std::vector<std::string>{"复制成功"});
    auto path =
        testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "promoter_welfare");
    EXPECT_FALSE(path.empty());

    // A second tab of the run is answered from the cached configuration.
    tab_.lock()->removeFromParent();
    open();
    // There is no settle() between open() and this read, so the contact must be in place without
    // waiting for another reply.
    EXPECT_EQ(contact(), "800012345");
    EXPECT_EQ(requestCount(), 1u);
}

TEST_F(LayerTGWelfareTest, FailedConfigCopiesAnEmptyContactAndStillToasts) {
    ASSERT_NO_FATAL_FAILURE(start("android"));
    answer("getconfig", json::object(), "40001", "稍后再试");
    open();
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(contact(), "");
    ASSERT_TRUE(tap("welfare/frameBg/btnCopy"));
    advance(0.1);
    EXPECT_EQ(copied(), std::vector<std::string>{""});
    // The message of the failed reply does not appear as a toast; the copy toast is the only one.
    EXPECT_EQ(tips().toasts, std::vector<std::string>{"复制成功"});
}

}  // namespace
}  // namespace promotertest
