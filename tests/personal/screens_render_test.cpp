// Pictures of two dialogs as the layouts draw them, for a person to look at
// after the run; the checks make sure the boxes and their texts were drawn.
#include <gtest/gtest.h>

#include "common/mjhall_safeBox.h"
#include "common/redBag_verifyID.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/support/Snapshot.h"

namespace personaltest {
namespace {

class ScreensRenderTest : public PersonalFixture {};

TEST_F(ScreensRenderTest, TheRealNameFormAndTheSafeBoxDraw) {
    open<common::redBag_verifyID>("verifyID");
    const std::string verify = testkit::snapshot(*scene(), "personal_verifyID");
    ASSERT_FALSE(verify.empty());
    auto picture = testkit::SnapshotImage::load(verify);
    ASSERT_TRUE(picture.valid());
    EXPECT_TRUE(picture.hasDetail(400, 220, 340, 200));  // the form in the middle
    scene()->removeChildByName("verifyID");

    user().redBag_coin = 123456;
    user().setBankGold(8000);
    auto box = open<common::mjhall_safeBox>("safeBox");
    box->show();
    advance(0.4);
    const std::string safe = testkit::snapshot(*scene(), "personal_safeBox");
    ASSERT_FALSE(safe.empty());
    auto boxPicture = testkit::SnapshotImage::load(safe);
    EXPECT_TRUE(boxPicture.hasDetail(200, 100, 700, 400));
}

}  // namespace
}  // namespace personaltest
