/*
 * Fills one task row and turns its button presses into a claim or a jump event. setCellInfo stores
 * the task, derives info_ from it, and then sets the texts, the progress bar, the visible control
 * and the reward picture from the two. Presses do nothing until that has happened. A claim goes to
 * the handler the dialog sets, or straight to the server without one, while a jump is raised as a
 * global event that the dialog listens for.
 */
#include "rewards/mjhall_renwutiao.h"

#include "bridge/help.h"
#include "common/RewardsUi.h"
#include "core/GlobalAnimation.h"
#include "core/GlobalFunEvents.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "hub/DataTransBuilders.h"
#include "rewards/RewardsProgress.h"

namespace rewards {
namespace {

constexpr const char* kCommSheet = "hall_new/res/comm/comm_UI.plist";
constexpr const char* kCommTexture = "hall_new/res/comm/comm_UI.png";
constexpr const char* kOldCoins = "hhall_wupin_coins.png";
constexpr const char* kCoins = "comm_coins.png";
const engine::Color3B kTitleColour{255, 230, 160};
const engine::Color3B kAwardColour{255, 220, 180};

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void mjhall_renwutiao::onCreate() {
    auto* self = this;
    for (const char* name : {"btn_lingqu", "btn_quwancheng"}) {
        // Each handler gets its own copy of the name, by which onBtnClick tells the two buttons
        // apart.
        const std::string button = name;
        core::onCustomTouch(common::RewardsUi::widget(renwudikuang, name),
                            [self, button](engine::ui::Widget&) { self->onBtnClick(button); });
    }
}

void mjhall_renwutiao::setCellInfo(const bs::clientex::TaskSystemItem& task,
                                   std::optional<int64_t> pageId, bool inGame) {
    task_ = task;
    // Built from the row's own copy of the task, which lives as long as the row, and not from the
    // caller's argument.
    info_.emplace(task_, pageId, inGame);
    // The layout's label serves only as a placeholder: it is hidden, and its position and size
    // place the clipped title drawn instead.
    if (auto placeholder = common::RewardsUi::find(renwudikuang, "wz_renwu")) {
        placeholder->setVisible(false);
        const engine::Vec2 at = placeholder->getPosition();
        const engine::Size box = placeholder->getContentSize();
        core::GlobalAnimation::createClipRoundText(renwudikuang, at.x, at.y, info_->title(),
                                                   kTitleFontSize, kTitleColour, std::nullopt,
                                                   box.width, box.height, 2);
    }
    common::RewardsUi::setText(common::RewardsUi::find(renwudikuang, "text_content"),
                               task.task_content());
    // Shows the raw numbers, so a score of 3 with a goal of 10 reads "3/10"; the bar below gets
    // its percentage from RewardsProgress.
    common::RewardsUi::setText(
        common::RewardsUi::find(renwudikuang, "jindudi/Text_2"),
        std::to_string(task.task_score()) + "/" + std::to_string(task.task_goal()));
    if (auto bar =
            common::RewardsUi::find<engine::ui::LoadingBar>(renwudikuang, "jindudi/LoadingBar_1"))
        bar->setPercent(RewardsProgress::percent(static_cast<double>(task.task_score()),
                                                 static_cast<double>(task.task_goal())));
    showState();
    showReward();
}

// Writes the visibility of all four controls from one value, so at most one is shown and nothing
// remains of the state before.
void mjhall_renwutiao::showState() {
    using Control = TaskRowInfo::Control;
    const Control control = info_->control();
    common::RewardsUi::setVisible(renwudikuang, "tp_jijiangkaiqi", control == Control::ComingSoon);
    common::RewardsUi::setVisible(renwudikuang, "btn_quwancheng", control == Control::GoDo);
    common::RewardsUi::setVisible(renwudikuang, "btn_lingqu", control == Control::Claim);
    common::RewardsUi::setVisible(renwudikuang, "tp_yilingqu", control == Control::Claimed);
}

void mjhall_renwutiao::showReward() {
    // A task without a box type passes an empty Value, which is distinct from passing box type 0.
    const core::Value boxType = info_->boxType() ? core::Value(*info_->boxType()) : core::Value();
    const auto award = core::redBag_UIglobal::getGiftAniInfo(
        core::Value(info_->fundId()), core::Value(info_->fundCount()), boxType);
    // Without a known award icon the row keeps the layout's own reward text and picture, even if
    // the task names an image.
    if (!award || award->iconFile.empty()) return;
    auto& frames = engine::SpriteFrameCache::instance();
    // The shared sheet is loaded once; showPicture later looks for the icon among the cached
    // frames and gives up if it is missing.
    if (!frames.isSpriteFramesWithFileLoaded(kCommSheet))
        frames.addSpriteFramesWithFile(kCommSheet, kCommTexture);
    if (auto count = common::RewardsUi::find(renwudikuang, "text_jiangli/text_jiangli_num")) {
        count->setVisible(false);
        const engine::Vec2 at = count->getPosition();
        const engine::Size box = count->getContentSize();
        if (auto holder = count->getParent())
            core::GlobalAnimation::createClipRoundText(
                holder->shared_from_this(), at.x, at.y, award->awardText.value_or(""), 18,
                kAwardColour, std::nullopt, box.width, box.height, 2);
    }
    const std::string& picture = task_.task_img();
    // task_img comes in three forms: a web address, a frame name with ".png", or a number used as
    // box type. The address is tested first because it may contain ".png" as well.
    if (has(picture, "http")) {
        core::redBag_UIglobal::loadImgByURL(
            common::RewardsUi::find(renwudikuang, "jianglikuang/jiangli"), picture);
        return;
    }
    std::string icon = picture;
    if (!has(picture, ".png")) {
        // A picture text such as "3" is looked up as box type 3, and text that yields no number
        // counts as 0. If the lookup finds nothing, the icon stays empty and showPicture leaves
        // the image as it is.
        const auto keyed = core::redBag_UIglobal::getGiftAniInfo(
            core::Value(info_->fundId()), core::Value(info_->fundCount()),
            core::Value(core::Value(picture).toNumber().value_or(0)));
        icon = keyed ? keyed->iconFile : std::string();
    }
    showPicture(icon);
}

void mjhall_renwutiao::showPicture(const std::string& icon) {
    auto image =
        common::RewardsUi::find<engine::ui::ImageView>(renwudikuang, "jianglikuang/jiangli");
    if (!image || !has(icon, ".png")) return;
    // The old coin name is swapped for the current frame before the cache is asked, so tasks that
    // still send the old name get a picture.
    const std::string frame = icon == kOldCoins ? std::string(kCoins) : icon;
    if (!engine::SpriteFrameCache::instance().hasSpriteFrame(frame)) return;
    // The size is taken before the new frame is loaded and put back afterwards, so icons of
    // differing sizes fill the same box.
    const engine::Size before = image->getContentSize();
    image->loadTexture(frame, engine::ui::TextureResType::PLIST);
    image->setContentSize(before);
}

void mjhall_renwutiao::onBtnClick(const std::string& buttonName) {
    // info_ is empty until setCellInfo has run, and both branches below read it.
    if (!info_) return;
    // A jump's callback may remove the dialog and with it this row.
    const engine::NodePtr keep = shared_from_this();
    if (buttonName == "btn_lingqu") {
        if (claimHandler_)
            claimHandler_(task_.task_id());
        else
            hub::DataTransBuilders::get().onSend_DrawTaskSystemGiftReq(task_.task_id());
        bridge::help::getInstance().eventWithId("HG0001-2", info_->analyticsText("领取任务奖励"));
    } else if (buttonName == "btn_quwancheng") {
        // The event is dispatched before the analytics call, which still reads info_; the pointer
        // held above keeps the row alive between the two.
        raiseJump(info_->jumpPayload());
        bridge::help::getInstance().eventWithId("HG0001-3", info_->analyticsText("去完成"));
    }
}

void mjhall_renwutiao::raiseJump(const std::optional<nlohmann::json>& payload) {
    engine::EventCustom event(kJumpEvent);
    // Without a target the event is still raised, but with no user data, so listeners must expect
    // both forms.
    if (payload) event.setUserData(*payload);
    engine::Director::getInstance().getEventDispatcher().dispatchEvent(event);
}

}  // namespace rewards
