#include "rewards/mjhall_loginGift.h"

#include <algorithm>

#include "common/RewardsUi.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/ActionTimeline.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "hub/DataTransBuilders.h"

namespace rewards {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }

const char* dayImage(int day) {
    if (day <= 2) return "sign_jb1.png";
    if (day <= 4) return "sign_jb2.png";
    if (day <= 6) return "sign_jb3.png";
    return "sign_jb4.png";
}

std::string dayLabel(int day) { return "第" + core::ChineseNumber(day) + "天"; }

// The slot's look timeline, made fresh and run on the slot.
std::shared_ptr<engine::ActionTimeline> freshTimeline(const engine::NodePtr& slot) {
    slot->stopAllActions();
    auto timeline = engine::LayoutLoader::createTimeline(mjhall_loginGift::kSlotTimeline);
    if (timeline) slot->runAction(timeline);
    return timeline;
}

}  // namespace

void mjhall_loginGift::onCreate() {
    if (auto week = common::RewardsUi::find(Image_bg, "ScrollView_Week"))
        slots_ = week->getChildren();
    for (size_t i = 0; i < slots_.size(); ++i)
        slots_[i]->setLocalZOrder(1000 - static_cast<int>(i + 1));
    setClaimable(false);
    loading_ = core::Loading::create();
    addChild(loading_, 100);
    // Hidden by the answer or by its own time-out: either way the claim may
    // be tried again.
    auto* self = this;
    loading_->setCallBack([self] { self->pending_ = false; });
    core::onCustomTouch(
        common::RewardsUi::widget(Image_bg, "btn_close"),
        [self](engine::ui::Widget&) { self->onClose(); }, true,
        core::eventConfig::get().record("g_event_loginGift_close"));
}

void mjhall_loginGift::onEnter() {
    CXUiViewBase::onEnter();
    fill();
    core::global_show(Image_bg);
    core::setEventPage("mjhall_loginGift");
}

engine::NodePtr mjhall_loginGift::slot(int day) const {
    if (day < 1 || day > static_cast<int>(slots_.size())) return nullptr;
    return slots_[static_cast<size_t>(day - 1)];
}

void mjhall_loginGift::setClaimable(bool claimable) {
    common::RewardsUi::setVisible(Image_bg, "btn_lingqu/keling", claimable);
    common::RewardsUi::setVisible(Image_bg, "btn_lingqu/bukeling", !claimable);
}

void mjhall_loginGift::playClaimable(const engine::NodePtr& slot) {
    common::RewardsUi::setVisible(slot, "dikuang/Image_1", true);
    if (auto timeline = freshTimeline(slot)) timeline->gotoFrameAndPlay(0, 45, true);
}

void mjhall_loginGift::playJustClaimed(const engine::NodePtr& slot) {
    auto timeline = freshTimeline(slot);
    if (timeline) timeline->gotoFrameAndPlay(0, false);
    slot->setOpacity(200);
}

void mjhall_loginGift::showSigned(const engine::NodePtr& slot) {
    if (auto timeline = freshTimeline(slot)) timeline->gotoFrameAndPause(76);
    slot->setOpacity(200);
}

void mjhall_loginGift::fill() {
    const auto& record = user().getSignDataRsp();
    if (!record) return;
    const int signedCount = record->signed_count();
    const int result = record->result();
    today_ = std::min(std::max(signedCount, 0), kDays);
    auto* self = this;
    bool wired = false;
    for (const auto& entry : record->sigin_conf()) {
        const auto dayNode = slot(entry.day());
        if (!dayNode) continue;
        common::RewardsUi::setText(common::RewardsUi::find(dayNode, "dikuang/day_cnt"),
                                   dayLabel(entry.day()));
        common::RewardsUi::setText(common::RewardsUi::find(dayNode, "dikuang/numb"),
                                   std::to_string(entry.score()));
        if (auto image =
                common::RewardsUi::find<engine::ui::ImageView>(dayNode, "dikuang/stuff_img"))
            image->loadTexture(dayImage(entry.day()), engine::ui::TextureResType::PLIST);
        if (entry.day() == today_ && result == 2) {
            playClaimable(dayNode);
            setClaimable(true);
        } else {
            common::RewardsUi::setVisible(dayNode, "dikuang/Image_1", false);
        }
        if (!wired && slot(today_)) {
            wired = true;
            core::onCustomTouch(common::RewardsUi::widget(slot(today_), "dikuang"),
                                [self](engine::ui::Widget&) { self->onClaim(); });
            core::onCustomTouch(
                common::RewardsUi::widget(Image_bg, "btn_lingqu"),
                [self](engine::ui::Widget&) { self->onClaim(); }, true,
                core::eventConfig::get().record("g_event_loginGift_lingqu"));
        }
    }
    if (result == 1 && slot(today_))
        common::RewardsUi::setText(common::RewardsUi::find(slot(today_), "dikuang/day_cnt"),
                                   record->result_info());
    const int signedSlots = result == 2 ? today_ - 1 : today_;
    for (int day = 1; day <= signedSlots; ++day)
        if (auto dayNode = slot(day)) showSigned(dayNode);
}

void mjhall_loginGift::onClaim() {
    if (pending_) return;
    const auto& record = user().getSignDataRsp();
    if (!record || record->result() != 2) {
        common::RewardsUi::toast(kComeTomorrow);
        return;
    }
    pending_ = true;
    claimSent_ = true;
    loading_->show();
    hub::DataTransBuilders::get().onSend_SignInReq(0, 2, "1");
}

void mjhall_loginGift::signInRsp(const bs::client::SignInRsp& reply) {
    // A late answer after the overlay gave up still counts.
    if (!claimSent_) return;
    loading_->hide();
    // A refusal leaves today claimable for another try. A success the hall
    // controller has already written into the stored record.
    if (reply.result() != 0) return;
    setClaimable(false);
    if (auto todayNode = slot(today_)) {
        common::RewardsUi::setVisible(todayNode, "dikuang/Image_1", false);
        playJustClaimed(todayNode);
        common::RewardsUi::setText(common::RewardsUi::find(todayNode, "dikuang/day_cnt"),
                                   kSignedToday);
    }
}

void mjhall_loginGift::onClose() {
    if (closing_) return;
    closing_ = true;
    if (auto fn = std::move(closeCallback_)) fn();
    core::setEventPage("mjhall_landScape");
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(Image_bg, [weak] {
        if (auto node = weak.lock()) node->removeFromParent();
    });
}

}  // namespace rewards
