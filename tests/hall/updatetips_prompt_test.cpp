// The new-version prompt: forced and optional replies, the notes filter and
// what the update button passes to the platform.
#include <gtest/gtest.h>

#include "app/ResourceLookup.h"
#include "engine/Director.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "hall/HallCommon/common_update_tips.h"
#include "tests/support/app/AppFixture.h"

namespace hall {
namespace {

// Feeds update replies to the new-version prompt and checks its texts, its buttons and the calls
// it makes over the host bridge. SetUp boots the app and puts a fresh prompt on the running scene;
// a test then passes a reply to showUpdateInfo() and ends with close() or onUpdate(). The outcome
// is read in two places: downloads() counts the recorded downloadGame calls, and removed() looks
// for the prompt on the scene.
class UpdateTipsTest : public testkit::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        app::installResourceLookup();
        ASSERT_TRUE(boot());
        advance(0.1);
        scene = engine::Director::getInstance().getRunningScene();
        ASSERT_TRUE(scene);
        tips = common_update_tips::create();
        tips->setName("common_update_tips");
        scene->addChild(tips);
        advance(0.5);
    }
    void TearDown() override {
        tips.reset();
        scene.reset();
        AppFixture::TearDown();
        engine::ResourceReader::setResolver(nullptr);
    }
    size_t downloads() {
        size_t n = 0;
        for (const auto& call : host().bridgeCalls())
            if (call.method == "downloadGame") ++n;
        return n;
    }
    // Asks the scene rather than tips, which still holds the node after it was removed.
    bool removed() const { return !scene->getChildByName("common_update_tips"); }

    engine::ScenePtr scene;
    std::shared_ptr<common_update_tips> tips;
};

TEST_F(UpdateTipsTest, OptionalUpdateShowsBothButtonsAndFilteredNotes) {
    // The mask is up before any reply has been passed in.
    EXPECT_TRUE(tips->Panel_Mask->isVisible());
    tips->showUpdateInfo({{"URL", "http://store/app"},
                          {"ContentDescription", "%3Cb%3Enew%3C%2Fb%3E%3C%2Fbr%3Efix"},
                          {"IsforceUpdate", 0},
                          {"Version", "2.1.0"}},
                         "HTTP");
    EXPECT_EQ(tips->Text_1->getString(), "版本号:2.1.0");
    // The notes arrive percent-encoded. They decode to <b>new</b></br>fix; the </br> turns into a
    // line break and the other tags are dropped, which leaves "new", a break and "fix".
    EXPECT_EQ(tips->Text_2->getString(), "new\nfix");
    EXPECT_TRUE(tips->btn_later->isVisible());
    EXPECT_TRUE(tips->btn_update->isVisible());
    EXPECT_TRUE(tips->ScrollView_1->isScrollBarEnabled());
    tips->close();
    advance(0.5);
    EXPECT_TRUE(removed());
    // Closing without pressing update must not start a download.
    EXPECT_EQ(downloads(), 0u);
}

TEST_F(UpdateTipsTest, ForcedUpdateCentresTheButtonAndStillCloses) {
    // Version is a number here and a text in the optional case; both have to end up in the label,
    // 3 as "3".
    tips->showUpdateInfo({{"URL", "http://store/app"}, {"IsforceUpdate", 1}, {"Version", 3}},
                         "HTTP");
    EXPECT_FALSE(tips->btn_later->isVisible());
    // With the later button hidden, the update button moves to half the width of BG.
    EXPECT_FLOAT_EQ(tips->btn_update->getPositionX(), tips->BG->getContentSize().width / 2);
    EXPECT_EQ(tips->Text_1->getString(), "版本号:3");
    // The platform's download hand-off is an iOS bridge call.
    globals().platform = "IOS";
    tips->onUpdate();
    advance(0.5);
    // One press makes exactly one download call, and the prompt goes away although the update is
    // forced.
    EXPECT_EQ(downloads(), 1u);
    EXPECT_TRUE(removed());
}

TEST_F(UpdateTipsTest, EmptyUrlOnlyCloses) {
    tips->showUpdateInfo({{"URL", ""}, {"IsforceUpdate", 1}, {"Version", "1"}}, "HTTP");
    // The same platform as in the forced case, so the missing download comes from the empty URL
    // and not from a host that has no hand-off.
    globals().platform = "IOS";
    tips->onUpdate();
    advance(0.5);
    EXPECT_EQ(downloads(), 0u);
    EXPECT_TRUE(removed());
}

}  // namespace
}  // namespace hall
