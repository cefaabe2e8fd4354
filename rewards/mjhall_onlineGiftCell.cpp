/*
 * Draws one level of the online-time gift and reports a touch on its claim button to the owner's
 * callback. onCreate hides the parts that depend on state, setCellInfo then shows those that fit
 * the level, and showClaimed later changes the button state alone.
 */
#include "rewards/mjhall_onlineGiftCell.h"

#include "common/RewardsUi.h"
#include "core/FundId.h"
#include "core/GlobalAnimation.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "core/redBag_UIglobal.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

namespace rewards {
namespace {

constexpr int kGoldFund = core::kFundCoins;

// A sheet that is already loaded is not read again, which matters because each cell with a reward
// other than gold asks for the same sheets.
void loadSheet(const char* plist, const char* texture) {
    auto& cache = engine::SpriteFrameCache::instance();
    if (!cache.isSpriteFramesWithFileLoaded(plist)) cache.addSpriteFramesWithFile(plist, texture);
}

}  // namespace

// The parts hidden here are turned on later by setCellInfo and showButton, so it must run before
// them.
void mjhall_onlineGiftCell::onCreate(std::function<void(int level)> onClaim) {
    onClaim_ = std::move(onClaim);
    for (const char* name : {"btn_got", "btn_notComplete", "btn_complete", "sb_vip", "number_bg"})
        common::RewardsUi::setVisible(dikuang, name, false);
    common::RewardsUi::setVisible(getResourceNode(), "dljl_ylq_1", false);
    auto* self = this;
    core::onCustomTouch(
        common::RewardsUi::widget(dikuang, "btn_complete"),
        [self](engine::ui::Widget&) {
            // level_ is read at the time of the touch, so the callback gets the level set by
            // setCellInfo.
            if (self->onClaim_) self->onClaim_(self->level_);
        },
        true, core::eventConfig::get().record("g_event_onlineGift_lingqu"));
}

// Divides as a floating-point number, so part minutes are kept: 90 seconds becomes 1.5.
std::string mjhall_onlineGiftCell::durationText(int seconds) {
    return "在线" + core::Value(static_cast<double>(seconds) / 60.0).toText() + "分钟";
}

// Meant for a fresh cell: the badge is turned on here but never off, so refilling a level 4 cell
// as level 0 would leave the badge showing. The strip creates new cells for each list.
void mjhall_onlineGiftCell::setCellInfo(const bs::clientex::OnlineTaskItem& level,
                                        int /*currentLevel*/) {
    level_ = level.task_level();
    // Levels 3 to 5 carry a badge picture of their own: level 4 loads "gift_online_vip4.png".
    if (level_ >= 3 && level_ <= 5) {
        if (auto badge = common::RewardsUi::find<engine::ui::ImageView>(dikuang, "sb_vip")) {
            badge->loadTexture("gift_online_vip" + std::to_string(level_) + ".png",
                               engine::ui::TextureResType::PLIST);
            badge->setVisible(true);
        }
    }
    auto ordinal = common::RewardsUi::find(dikuang, "number_bg");
    // Levels count from 0 and the printed number from 1, so the badge levels 3 to 5 read 4 to 6.
    common::RewardsUi::setText(ordinal, std::to_string(level_ + 1));
    if (ordinal) ordinal->setVisible(true);
    if (auto label = common::RewardsUi::find(dikuang, "day_cnt")) {
        // The layout's label serves as a position marker: it is hidden and the clipped text is
        // created at its place.
        label->setVisible(false);
        const engine::Vec2 at = label->getPosition();
        core::GlobalAnimation::createClipRoundText(
            dikuang, at.x, at.y, durationText(level.task_value()), 18, engine::Color3B{96, 58, 22},
            std::nullopt, kClipWidth, kClipHeight, 2);
    }
    common::RewardsUi::setText(common::RewardsUi::find(dikuang, "numb"),
                               std::to_string(level.fund1_count()));
    showButton(level.draw_state());
    showRewardImage(level.fund1_id(), level.fund1_count());
}

// State 0 shows the not-complete button, 1 the claim button, and 2 and 3 both count as claimed and
// add the mark, which is looked up from the resource node. Another state hides all of them.
void mjhall_onlineGiftCell::showButton(int drawState) {
    common::RewardsUi::setVisible(dikuang, "btn_notComplete", drawState == 0);
    common::RewardsUi::setVisible(dikuang, "btn_complete", drawState == 1);
    common::RewardsUi::setVisible(dikuang, "btn_got", drawState == 2 || drawState == 3);
    common::RewardsUi::setVisible(getResourceNode(), "dljl_ylq_1",
                                  drawState == 2 || drawState == 3);
}

// Gold keeps the picture from the layout, and so does a reward with no known icon.
void mjhall_onlineGiftCell::showRewardImage(int fundId, long long count) {
    if (fundId == kGoldFund) return;
    const auto info =
        core::redBag_UIglobal::getGiftAniInfo(core::Value(fundId), core::Value(count));
    if (!info || info->iconFile.empty()) return;
    // Both sheets are loaded before the icon is set, because it is taken by frame name from the
    // sprite cache.
    loadSheet("res6.plist", "res6.png");
    loadSheet("shop/shop.plist", "shop/shop.png");
    if (auto image = common::RewardsUi::find<engine::ui::ImageView>(dikuang, "stuff_img")) {
        image->setContentSize({60, 60});
        image->loadTexture(info->iconFile, engine::ui::TextureResType::PLIST);
    }
}

// State 2 stands for a finished claim without waiting for a new level list; the claim button
// disappears, so the cell cannot be claimed again.
void mjhall_onlineGiftCell::showClaimed() { showButton(2); }

}  // namespace rewards
