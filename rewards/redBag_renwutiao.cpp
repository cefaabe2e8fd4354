/*
 * Fills one task row from a server item and turns its button presses into a claim or a jump event.
 * setCellInfo stores the item, derives a TaskRowInfo from it, and then sets the title, progress,
 * state, reward and difficulty from those two. Presses read the same stored data, so they do
 * nothing until setCellInfo has run. The portrait hall takes its own branches for the title box,
 * the description and the reward picture.
 */
#include "rewards/redBag_renwutiao.h"

#include "common/RewardsUi.h"
#include "core/App.h"
#include "core/GlobalAnimation.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "hub/DataTransBuilders.h"
#include "rewards/RewardsProgress.h"
#include "rewards/mjhall_renwutiao.h"

namespace rewards {
namespace {

const engine::Color3B kTitleColour{255, 230, 160};
const engine::Color3B kAwardColour{255, 220, 180};

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Sheets already in the cache are skipped. This runs before the hasSpriteFrame checks in
// showReward, which would otherwise miss frames from sheets not loaded yet.
void loadSheets() {
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* sheet :
         {"res6", "shop/shop", "hall_ddz/newddz/res_qixihuodong/res_qixihuodong"}) {
        const std::string base = sheet;
        if (!frames.isSpriteFramesWithFileLoaded(base + ".plist"))
            frames.addSpriteFramesWithFile(base + ".plist", base + ".png");
    }
}

}  // namespace

bool redBag_renwutiao::portraitHall() {
    const auto& flag = core::App::get().globals().IsPortraitHall;
    // An unset flag, or one that does not read as a number, counts as not portrait.
    return flag && core::Value(*flag).toNumber().value_or(0) == 1;
}

void redBag_renwutiao::onCreate() {
    auto* self = this;
    for (const char* name : {"btn_lingqu", "btn_quwancheng"}) {
        // The name is copied into the handler, so both buttons share onBtnClick and are told apart
        // by it.
        const std::string button = name;
        core::onCustomTouch(common::RewardsUi::widget(renwudikuang, name),
                            [self, button](engine::ui::Widget&) { self->onBtnClick(button); });
    }
}

void redBag_renwutiao::setCellInfo(const bs::clientex::TaskSystemItem& task,
                                   std::optional<int64_t> pageId, bool inGame) {
    // Stored first because info_ is built from the member, and later presses and the portrait
    // picture read it too.
    task_ = task;
    info_.emplace(task_, pageId, inGame, false);
    const bool portrait = portraitHall();
    // The placeholder is hidden and only lends its position to the clipped title text. Its own
    // size is the box in portrait; otherwise the box is 277 by 29.
    if (auto placeholder = common::RewardsUi::find(renwudikuang, "wz_renwu")) {
        placeholder->setVisible(false);
        const engine::Vec2 at = placeholder->getPosition();
        const engine::Size box =
            portrait ? placeholder->getContentSize() : engine::Size{kTitleWidth, kTitleHeight};
        core::GlobalAnimation::createClipRoundText(renwudikuang, at.x, at.y, info_->title(), 24,
                                                   kTitleColour, std::nullopt, box.width,
                                                   box.height, 2);
    }
    if (portrait)
        common::RewardsUi::setText(common::RewardsUi::find(renwudikuang, "text_content"),
                                   task.task_content());
    // The text shows the raw numbers, such as 3/5, while the bar below gets its percentage from
    // RewardsProgress.
    common::RewardsUi::setText(
        common::RewardsUi::find(renwudikuang, "jindudi/Text_2"),
        std::to_string(task.task_score()) + "/" + std::to_string(task.task_goal()));
    if (auto bar =
            common::RewardsUi::find<engine::ui::LoadingBar>(renwudikuang, "jindudi/LoadingBar_1"))
        bar->setPercent(RewardsProgress::percent(static_cast<double>(task.task_score()),
                                                 static_cast<double>(task.task_goal())));
    showState();
    showReward();
    common::RewardsUi::setText(common::RewardsUi::find(renwudikuang, "jianglikuang/Text"),
                               info_->fundCount());
    showDifficulty(task.hard_level());
}

void redBag_renwutiao::showState() {
    using Control = TaskRowInfo::Control;
    // One control value decides all four nodes, so at most one is visible, and each call also
    // hides what an earlier state had shown.
    const Control control = info_->control();
    common::RewardsUi::setVisible(renwudikuang, "tp_jijiangkaiqi", control == Control::ComingSoon);
    common::RewardsUi::setVisible(renwudikuang, "btn_quwancheng", control == Control::GoDo);
    common::RewardsUi::setVisible(renwudikuang, "btn_lingqu", control == Control::Claim);
    common::RewardsUi::setVisible(renwudikuang, "tp_yilingqu", control == Control::Claimed);
}

void redBag_renwutiao::showReward() {
    // A task without a box type passes an empty value to the award lookup.
    const core::Value boxType = info_->boxType() ? core::Value(*info_->boxType()) : core::Value();
    const auto award = core::redBag_UIglobal::getGiftAniInfo(
        core::Value(info_->fundId()), core::Value(info_->fundCount()), boxType);
    // With no award or no icon name the method stops here, leaving the layout's picture and count
    // untouched, in portrait too.
    if (!award || award->iconFile.empty()) return;
    loadSheets();
    auto image =
        common::RewardsUi::find<engine::ui::ImageView>(renwudikuang, "jianglikuang/jiangli");
    if (!portraitHall()) {
        if (!image) return;
        image->setContentSize({50, 50});
        // When no loaded sheet has the frame, the layout's own picture stays.
        if (engine::SpriteFrameCache::instance().hasSpriteFrame(award->iconFile))
            image->loadTexture(award->iconFile, engine::ui::TextureResType::PLIST);
        return;
    }
    // As with the title, the label is hidden and its position and size are reused for clipped
    // text, here added to the label's parent.
    if (auto count = common::RewardsUi::find(renwudikuang, "text_jiangli/text_jiangli_num")) {
        count->setVisible(false);
        const engine::Vec2 at = count->getPosition();
        const engine::Size box = count->getContentSize();
        if (auto holder = count->getParent())
            core::GlobalAnimation::createClipRoundText(
                holder->shared_from_this(), at.x, at.y, award->awardText.value_or(""), 18,
                kAwardColour, std::nullopt, box.width, box.height, 2);
    }
    if (!image) return;
    image->setContentSize({100, 100});
    const std::string& picture = task_.task_img();
    // The picture field is tried in three forms: text containing http is loaded by URL, a name
    // containing .png is used as a frame name, and anything else is read as a number for a second
    // award lookup. There "12" becomes box type 12, and text that is no number becomes 0.
    if (has(picture, "http")) {
        core::redBag_UIglobal::loadImgByURL(image, picture);
        return;
    }
    std::string icon = picture;
    if (!has(picture, ".png")) {
        const auto keyed = core::redBag_UIglobal::getGiftAniInfo(
            core::Value(info_->fundId()), core::Value(info_->fundCount()),
            core::Value(core::Value(picture).toNumber().value_or(0)));
        icon = keyed ? keyed->iconFile : std::string();
    }
    // A failed lookup leaves the icon name empty, which fails the .png test, so the picture stays
    // as it was.
    if (has(icon, ".png") && engine::SpriteFrameCache::instance().hasSpriteFrame(icon))
        image->loadTexture(icon, engine::ui::TextureResType::PLIST);
}

void redBag_renwutiao::showDifficulty(int hardLevel) {
    auto image = common::RewardsUi::find<engine::ui::ImageView>(renwudikuang, "Image_6");
    if (!image) return;
    // Only levels 1 to 3 have a picture: level 2 loads tp_2tian.png, while 0 or 4 hides the image.
    if (hardLevel < 1 || hardLevel > 3) {
        image->setVisible(false);
        return;
    }
    image->setVisible(true);
    const std::string frame = "tp_" + std::to_string(hardLevel) + "tian.png";
    if (engine::SpriteFrameCache::instance().hasSpriteFrame(frame))
        image->loadTexture(frame, engine::ui::TextureResType::PLIST);
}

void redBag_renwutiao::onBtnClick(const std::string& buttonName) {
    if (!info_) return;
    // Keeps the row alive until the press is handled, in case the claim handler or a jump listener
    // releases the last other reference to it.
    const engine::NodePtr keep = shared_from_this();
    if (buttonName == "btn_lingqu") {
        // With a handler set, the claim passes through the owner, as redBag_renwu does to allow
        // one at a time; a row without one sends the request itself.
        if (claimHandler_)
            claimHandler_(task_.task_id());
        else
            hub::DataTransBuilders::get().onSend_DrawTaskSystemGiftReq(task_.task_id());
    } else if (buttonName == "btn_quwancheng") {
        mjhall_renwutiao::raiseJump(info_->jumpPayload());
    }
}

}  // namespace rewards
