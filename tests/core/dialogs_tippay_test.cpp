// The two pay-channel choosers: channel answers, closing, the reduced
// layouts and the App-Store reductions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PayChannelChooser.h"
#include "core/TipPay.h"
#include "core/common_tip_pay.h"
#include "tests/core/uiview_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace uiviewtest {
namespace {

enum class Kind { hall, redBag };

void PrintTo(Kind kind, std::ostream* os) {
    *os << (kind == Kind::hall ? "common_tip_pay" : "TipPay");
}

// Both choosers are handled through their common base, which is what lets one set of tests run on
// either kind.
std::shared_ptr<core::PayChannelChooser> make(Kind kind) {
    if (kind == Kind::hall) return core::common_tip_pay::create();
    return core::TipPay::create();
}

// The test parameter picks the chooser class, and the answers of the choosers opened in one test
// gather in one list, in tap order.
class ChooserTest : public ViewFixture, public ::testing::WithParamInterface<Kind> {
  protected:
    // The callback is set before the chooser joins the scene, so no tap can come before it. It
    // captures the fixture, whose answers list outlives the chooser's use in the test.
    std::shared_ptr<core::PayChannelChooser> open(Kind kind) {
        auto chooser = make(kind);
        chooser->setCallBack([this](const std::string& channel) { answers.push_back(channel); });
        scene->addChild(chooser);
        return chooser;
    }
    std::vector<std::string> answers;
};

TEST_P(ChooserTest, EachChannelButtonAnswersItsNameAndCloses) {
    const std::vector<std::pair<const char*, const char*>> buttons{
        {"btn_alipay", "alipay"}, {"btn_wxpay", "wxpay"}, {"btn_quan", "quanpay"}};
    for (const auto& [button, channel] : buttons) {
        // An answer closes the chooser, so each button needs a fresh one.
        auto chooser = open(GetParam());
        ASSERT_TRUE(tap(std::string("Image_bg/") + button));
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.back(), channel);
        EXPECT_EQ(chooser->getParent(), nullptr) << button;
    }
    // Three taps on three choosers give three answers, which rules out a button that answers
    // twice.
    EXPECT_EQ(answers.size(), 3u);
}

TEST_P(ChooserTest, CloseAndTheMaskCloseWithoutAnAnswerButTheBoxDoesNot) {
    auto chooser = open(GetParam());
    // A tap on the box itself (not on a button) keeps the chooser.
    testkit::tapAt(testkit::worldCentre(*chooser->Text_Tip) + engine::Vec2{0, 40});
    EXPECT_NE(chooser->getParent(), nullptr);
    ASSERT_TRUE(tap("Image_bg/btn_close"));
    EXPECT_EQ(chooser->getParent(), nullptr);

    auto masked = open(GetParam());
    // A point near the corner of the scene lies outside the box and hits the mask.
    testkit::tapAt({20, 20});
    EXPECT_EQ(masked->getParent(), nullptr);
    // Checked once at the end, so it covers the tap on the box, the close button and the mask
    // together.
    EXPECT_TRUE(answers.empty());
}

TEST_P(ChooserTest, TheReducedLayoutsPlaceTwoButtonsAroundTheBoxCentre) {
    auto chooser = open(GetParam());
    chooser->setTextTip("请选择支付方式");
    EXPECT_EQ(chooser->Text_Tip->getString(), "请选择支付方式");
    const float centre = chooser->getBoxSize().width / 2;
    chooser->onlyShowAlipayAndWxPay();
    EXPECT_FALSE(chooser->btn_quan->isVisible());
    // The two remaining buttons stand 140 to either side of the centre, 280 apart. The wxpay
    // button takes the left place in both reduced layouts.
    EXPECT_FLOAT_EQ(chooser->btn_wxpay->getPositionX(), centre - 140);
    EXPECT_FLOAT_EQ(chooser->btn_alipay->getPositionX(), centre + 140);

    // A second chooser is opened because the first has already hidden its voucher button. The box
    // centre measured above still applies, as both are of the same kind.
    auto other = open(GetParam());
    other->onlyShowQuanAndWxPay();
    EXPECT_FALSE(other->btn_alipay->isVisible());
    EXPECT_TRUE(other->btn_quan->isVisible());
    EXPECT_FLOAT_EQ(other->btn_wxpay->getPositionX(), centre - 140);
    EXPECT_FLOAT_EQ(other->btn_quan->getPositionX(), centre + 140);
}

TEST_P(ChooserTest, TheLayoutDraws) {
    auto chooser = open(GetParam());
    chooser->setTextTip("支付成功后将自动到账");
    const std::string name =
        GetParam() == Kind::hall ? "dialogs_com_tipPay" : "dialogs_redBag_tipPay";
    EXPECT_FALSE(testkit::snapshot(*scene, name).empty());
}

INSTANTIATE_TEST_SUITE_P(Choosers, ChooserTest, ::testing::Values(Kind::hall, Kind::redBag),
                         [](const auto& info) {
                             return std::string(info.param == Kind::hall ? "common_tip_pay"
                                                                         : "TipPay");
                         });

// The channel must be set before create(), since the buttons are checked on choosers that never
// enter the scene. The same channel hides a different button in each chooser.
TEST_F(ViewFixture, OnAppStoreChannelsTheHallChooserDropsAlipayAndTheRedBagOneVouchers) {
    globals().CHANNEL_IOS = "173-2";
    auto hall = core::common_tip_pay::create();
    EXPECT_FALSE(hall->btn_alipay->isVisible());
    EXPECT_TRUE(hall->btn_wxpay->isVisible());
    EXPECT_TRUE(hall->btn_quan->isVisible());
    auto redBag = core::TipPay::create();
    EXPECT_TRUE(redBag->btn_alipay->isVisible());
    EXPECT_TRUE(redBag->btn_wxpay->isVisible());
    EXPECT_FALSE(redBag->btn_quan->isVisible());

    // A channel that is not one of the App Store ones brings both buttons back in a newly created
    // chooser; the earlier ones are not looked at again.
    globals().CHANNEL_IOS = "88-1";
    auto plain = core::common_tip_pay::create();
    EXPECT_TRUE(plain->btn_alipay->isVisible());
    EXPECT_TRUE(plain->btn_quan->isVisible());
}

}  // namespace
}  // namespace uiviewtest
