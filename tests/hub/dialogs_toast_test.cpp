// The rising toast of the hub and the centred toast, with their timings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ui/ImageView.h"
#include "tests/hub/dialogs_fixture.h"
#include "tests/support/Snapshot.h"

namespace hub {
namespace {

// Checks two kinds of toast on the virtual clock: the rising one that onTipToast() puts on the
// running scene, and the centred one that MakeToast() puts on a node given by the caller. toasts()
// recognises the first kind by its background picture, since other image views may be children of
// the scene too. The rising toast is removed at its end, while the centred one stays on its node
// at opacity 0.
class ToastTest : public DialogsFixture {
  protected:
    std::vector<std::shared_ptr<engine::ui::ImageView>> toasts() const {
        std::vector<std::shared_ptr<engine::ui::ImageView>> found;
        for (const auto& child : scene()->getChildren()) {
            auto view = std::dynamic_pointer_cast<engine::ui::ImageView>(child);
            if (view && view->getTextureName() == "commonModule/comm_tips.png")
                found.push_back(view);
        }
        return found;
    }
};

// The timeline is: climb from y 440 to 560 by 1.0 second, still there at 1.5, fading and rising at
// 1.85, gone one frame after 2.2.
TEST_F(ToastTest, ARisingToastClimbsWaitsThenFadesUpAndIsRemoved) {
    hub().onTipToast("已复制到剪贴板");
    auto all = toasts();
    ASSERT_EQ(all.size(), 1u);
    auto toast = all[0];
    EXPECT_FLOAT_EQ(toast->getPositionX(), 568);
    EXPECT_FLOAT_EQ(toast->getPositionY(), 640 - 200);
    ASSERT_EQ(toast->getChildrenCount(), 1u);
    auto label = std::dynamic_pointer_cast<engine::Label>(toast->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "已复制到剪贴板");
    EXPECT_EQ(label->getFontName(), "fzzyjt.TTF");
    EXPECT_EQ(label->getFontSize(), 24);
    // The background is sized from the text, with 30 added to each dimension, which leaves 15 on
    // each side of the centred label.
    EXPECT_FLOAT_EQ(toast->getContentSize().width, label->getContentSize().width + 30);
    EXPECT_FLOAT_EQ(toast->getContentSize().height, label->getContentSize().height + 30);
    EXPECT_FLOAT_EQ(label->getPositionX(), toast->getContentSize().width / 2);

    advance(0.5);
    EXPECT_FALSE(testkit::snapshot(*scene(), "dialogs_onTipToast").empty());
    advance(0.5);
    EXPECT_FLOAT_EQ(toast->getPositionY(), 640 - 80);
    advance(0.5);
    EXPECT_FLOAT_EQ(toast->getPositionY(), 640 - 80);
    EXPECT_EQ(toast->getOpacity(), 255);
    // A second toast shows at once, over the first.
    hub().onTipToast("第二条");
    EXPECT_EQ(toasts().size(), 2u);
    advance(0.35);
    EXPECT_GT(toast->getPositionY(), 640 - 80);
    EXPECT_LT(toast->getOpacity(), 255);
    // The extra frame steps past the exact end of the fade, where rounding could leave the removal
    // still to run.
    advance(0.35 + kFrame);
    // The local pointer keeps the toast alive after its removal, so its missing parent can be
    // checked.
    EXPECT_EQ(toast->getParent(), nullptr);
    EXPECT_EQ(toasts().size(), 1u);
}

// Fade-in and stay are fixed shares of the total: a fifth and three tenths, so 2.5 seconds gives
// 0.5 and 0.75, and 5 seconds gives 1 and 1.5. The remaining half is the fade-out.
struct MakeToastCase {
    const char* name;
    double seconds;
    double fadeIn;
    double stay;
};

void PrintTo(const MakeToastCase& c, std::ostream* os) { *os << c.name; }

class MakeToastTest : public DialogsFixture, public ::testing::WithParamInterface<MakeToastCase> {};

TEST_P(MakeToastTest, TheToastFadesInStaysAndFadesOutWhileItRisesAndFalls) {
    const MakeToastCase& c = GetParam();
    auto table = engine::Node::create();
    scene()->addChild(table);
    // 2.5 is exact in binary, so comparing with == is reliable. This case leaves the argument out
    // to test the default duration.
    if (c.seconds == 2.5) {
        DataTrans::MakeToast(table, "一局开始");
    } else {
        DataTrans::MakeToast(table, "一局开始", c.seconds);
    }
    ASSERT_EQ(table->getChildrenCount(), 2u);
    // The background must be the first child and the label the second, or the casts below give
    // nullptr.
    auto box = std::dynamic_pointer_cast<engine::LayerColor>(table->getChildren()[0]);
    auto label = std::dynamic_pointer_cast<engine::Label>(table->getChildren()[1]);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(box->getFillColor(), engine::Color4B(130, 120, 120, 0));
    EXPECT_FLOAT_EQ(box->getContentSize().width, label->getContentSize().width + 20);
    EXPECT_FLOAT_EQ(box->getContentSize().height, label->getContentSize().height + 15);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_FLOAT_EQ(label->getPositionY(), 320);

    // The tiny surplus gets past the end of the fade-in despite rounding; it is too short to start
    // the next phase.
    advance(c.fadeIn + 1e-6);
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_FLOAT_EQ(label->getPositionY(), 350);
    if (c.seconds == 2.5) {
        EXPECT_FALSE(testkit::snapshot(*scene(), "dialogs_MakeToast").empty());
    }
    // Stops two frames before the stay ends, at about 1.217 seconds in the 2.5 second case, where
    // the label must still be opaque.
    advance(c.stay - 2 * kFrame);
    EXPECT_EQ(label->getOpacity(), 255);
    // Gives back the two frames held off above, so the clock stands at the full duration plus the
    // tiny surplus.
    advance(c.seconds - c.fadeIn - c.stay + 2 * kFrame);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_FLOAT_EQ(label->getPositionY(), 320);
    // It stays on the table, invisible.
    EXPECT_EQ(label->getParent(), table.get());
}

INSTANTIATE_TEST_SUITE_P(Durations, MakeToastTest,
                         ::testing::Values(MakeToastCase{"Default", 2.5, 0.5, 0.75},
                                           MakeToastCase{"FiveSeconds", 5, 1, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hub
