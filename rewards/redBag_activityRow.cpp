/*
 * Shows one invite task as a progress bar, its texts and a single button, and reports taps through
 * the two actions given to onCreate. setInfo has to come before an award is asked for: it fixes
 * the level that the dialog sends, and prepares award_, whose text is shown at once and whose play
 * function showDrawn may call later. Both methods end in showButton.
 */
#include "rewards/redBag_activityRow.h"

#include <algorithm>
#include <cctype>

#include "common/RewardsUi.h"
#include "core/customWidget.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "rewards/RewardsProgress.h"

namespace rewards {

void redBag_activityRow::onCreate(Actions actions) {
    actions_ = std::move(actions);
    // Touches pass through the row to the list that scrolls it.
    if (auto box = std::dynamic_pointer_cast<engine::ui::Widget>(Image_bg))
        box->setSwallowTouches(false);
    auto* self = this;
    core::onCustomTouch(common::RewardsUi::widget(Image_bg, "btn_award"),
                        [self](engine::ui::Widget&) {
                            if (self->actions_.award) self->actions_.award(*self);
                        });
    core::onCustomTouch(common::RewardsUi::widget(Image_bg, "btn_do"), [self](engine::ui::Widget&) {
        if (self->actions_.invite) self->actions_.invite();
    });
}

std::string redBag_activityRow::currencyText(const std::string& awardText, bool voucher) {
    // Keeps only the first run of digits: "x120y" gives "120", or "120元" for a voucher. The
    // unsigned char parameter matters because isdigit is undefined for the negative values that
    // UTF-8 bytes can have as plain char.
    const auto first = std::find_if(awardText.begin(), awardText.end(),
                                    [](unsigned char c) { return std::isdigit(c) != 0; });
    const auto last =
        std::find_if(first, awardText.end(), [](unsigned char c) { return std::isdigit(c) == 0; });
    std::string digits(first, last);
    return voucher ? digits + "元" : digits;
}

void redBag_activityRow::setInfo(const bs::client::Extensions& mission, int invited) {
    level_ = mission.task_level();
    // Friends beyond the goal are cut off: with a goal of 5, 8 invited show "5/5" and 2 show
    // "2/5".
    const int reached = std::min(mission.task_level(), invited);
    const float percent = RewardsProgress::percent(reached, mission.task_level());
    if (auto bar = common::RewardsUi::find<engine::ui::LoadingBar>(Image_bg, "loadingbar"))
        bar->setPercent(percent);
    common::RewardsUi::setText(
        common::RewardsUi::find(Image_bg, "processText"),
        std::to_string(reached) + "/" + std::to_string(mission.task_level()));
    common::RewardsUi::setText(
        common::RewardsUi::find(Image_bg, "describeText"),
        "累积邀请" + std::to_string(mission.task_level()) + "位新好友（好友需抢一个宝箱）");
    bool voucher = false;
    // Beans win if a mission carries both awards. With neither, award_ keeps its earlier value.
    if (mission.diamond() > 0) {
        award_ = core::redBag_UIglobal::getGiftAniInfo(kBeanFund, mission.diamond());
    } else if (mission.redpackage() > 0) {
        voucher = true;
        award_ = core::redBag_UIglobal::getGiftAniInfo(kVoucherFund, mission.redpackage());
        if (auto image = common::RewardsUi::find<engine::ui::ImageView>(Image_bg, "imgView")) {
            image->setContentSize({50, 50});
            // The picture is swapped only if its frame is already in the cache; otherwise the
            // layout's own image stays, at the new size.
            if (engine::SpriteFrameCache::instance().hasSpriteFrame("hall_btn_shuijing.png"))
                image->loadTexture("hall_btn_shuijing.png", engine::ui::TextureResType::PLIST);
        }
    }
    if (award_ && award_->awardText)
        common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "currencyText"),
                                   currencyText(*award_->awardText, voucher));
    // A full bar counts as reached; a mission of 0 friends is reached at once.
    showButton(mission.be_draw() != 0, percent >= 100.f);
}

// Exactly one button is visible: drawn shows btn_done whatever reached says, and otherwise reached
// chooses between btn_award and btn_do.
void redBag_activityRow::showButton(bool drawn, bool reached) {
    common::RewardsUi::setVisible(Image_bg, "btn_done", drawn);
    common::RewardsUi::setVisible(Image_bg, "btn_award", !drawn && reached);
    common::RewardsUi::setVisible(Image_bg, "btn_do", !drawn && !reached);
}

void redBag_activityRow::showDrawn(bool play) {
    // A row without an award or play function skips this and still switches its button.
    if (play && award_ && award_->play) award_->play();
    showButton(true, true);
}

}  // namespace rewards
