#include "rewards/mjhall_newUserSevenGift.h"

#include "common/RewardsUi.h"
#include "core/App.h"
#include "core/FundId.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransHooksTarget.h"

namespace rewards {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }

constexpr int kPointsFund = 18;
constexpr int kGoldFund = core::kFundCoins;
constexpr int kTicketFund = core::kFundTicket;

void show(const engine::NodePtr& envelope, const char* name, bool visible) {
    common::RewardsUi::setVisible(envelope, std::string("dikuang_bg/") + name, visible);
}

engine::NodePtr part(const engine::NodePtr& envelope, const char* name) {
    return common::RewardsUi::find(envelope, std::string("dikuang_bg/") + name);
}

}  // namespace

void mjhall_newUserSevenGift::onCreate() {
    if (auto strip = common::RewardsUi::find<engine::ui::ScrollView>(Image_bg, "ScrollView")) {
        strip->setScrollBarEnabled(false);
        envelopes_ = strip->getChildren();
    }
    loading_ = core::Loading::create();
    addChild(loading_, 100);
    auto* self = this;
    loading_->setCallBack([self] { self->pending_ = false; });
    const auto& records = core::eventConfig::get();
    core::onCustomTouch(
        common::RewardsUi::widget(Image_bg, "btn_close"),
        [self](engine::ui::Widget&) { self->close(); }, true,
        records.record("g_event_newUserSevenGift_btn_close"));
    // Under this name the hall's button dispatcher opens the voucher mall.
    auto market = common::RewardsUi::widget(Image_bg, "btn_jiangquan");
    if (market) market->setName("btn_paperMarket");
    core::onCustomTouch(market,
                        [self](engine::ui::Widget& button) { self->onPaperMarket(button); });
    core::onCustomTouch(
        common::RewardsUi::widget(Image_bg, "btn_shuoming"),
        [self](engine::ui::Widget&) { self->addFullScreen(kRulesLayout, kRulesName); });
}

void mjhall_newUserSevenGift::onEnter() {
    CXUiViewBase::onEnter();
    fill();
    core::global_show(Image_bg);
}

float mjhall_newUserSevenGift::scrollPercent(int signinSum) {
    switch (signinSum) {
        case 3:
            return 18.85f;
        case 4:
            return 50.0f;
        case 5:
            return 81.15f;
        case 6:
        case 7:
            return 100.0f;
        default:
            return 0.0f;
    }
}

engine::NodePtr mjhall_newUserSevenGift::envelope(int day) const {
    if (day < 1 || day > static_cast<int>(envelopes_.size())) return nullptr;
    return envelopes_[static_cast<size_t>(day - 1)];
}

void mjhall_newUserSevenGift::showState(const engine::NodePtr& node, int state) {
    const bool opened = state == 1;
    show(node, "chaihongbao", state == 2 || state == 4);
    show(node, "fenghongbao", state == 3);
    show(node, "guoqile", state == 2);
    show(node, "guoqitu", state == 2);
    show(node, "dengdai", state == 3);
    node->stopAllActions();
    if (opened) {
        if (auto image = std::dynamic_pointer_cast<engine::ui::ImageView>(part(node, "")))
            image->loadTexture(kOpenedImage, engine::ui::TextureResType::PLIST);
        show(node, "day", false);
    }
    if (state != 1 && state != 4) return;
    auto timeline = engine::LayoutLoader::createTimeline(kEnvelopeTimeline);
    if (!timeline) return;
    node->runAction(timeline);
    if (opened) {
        timeline->gotoFrameAndPause(60);
    } else {
        timeline->gotoFrameAndPlay(0, true);
    }
}

void mjhall_newUserSevenGift::showRewards(const engine::NodePtr& node,
                                          const bs::clientex::NewUserSignItem& day, bool today) {
    const int count = day.funds_size();
    if (count == 0) return;
    const bool shown = count <= 2;
    show(node, "jiahao", count == 2);
    show(node, "Text_jinbi", false);
    show(node, "Text_jiangdian", false);
    show(node, "Image_jiangdian", false);
    show(node, "Image_menpiao", false);
    if (!shown) return;
    for (const auto& fund : day.funds()) {
        const std::string amount = std::to_string(fund.count());
        if (fund.id() == kGoldFund) {
            show(node, "Text_jinbi", true);
            common::RewardsUi::setText(part(node, "Text_jinbi"), amount + "金币");
        } else if (fund.id() == kPointsFund || fund.id() == kTicketFund) {
            const bool points = fund.id() == kPointsFund;
            show(node, "Text_jiangdian", true);
            show(node, points ? "Image_jiangdian" : "Image_menpiao", true);
            common::RewardsUi::setText(part(node, "Text_jiangdian"),
                                       amount + (points ? "奖点" : "张门票"));
            if (points && today) todayPoints_ = fund.count();
        }
    }
}

void mjhall_newUserSevenGift::fill() {
    const auto& list = user().getNewUserSevenconfig();
    if (!list) return;
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Text_jiangdianshu"),
                               list->contents());
    if (list->result() == 0) {
        if (auto strip = common::RewardsUi::find<engine::ui::ScrollView>(Image_bg, "ScrollView"))
            strip->jumpToPercentHorizontal(scrollPercent(list->signin_sum()));
    }
    today_ = list->signin_sum();
    todayAwards_.clear();
    todayPoints_ = 0;
    auto* self = this;
    for (const auto& day : list->items()) {
        const bool today = day.item_id() == today_;
        if (today)
            for (const auto& fund : day.funds()) {
                core::GlobalAnimation::AwardMap::value_type* found = nullptr;
                for (auto& entry : todayAwards_)
                    if (entry.first == std::to_string(fund.id())) found = &entry;
                if (found) {
                    found->second = core::Value(found->second.toNumber().value_or(0) +
                                                static_cast<double>(fund.count()));
                } else {
                    todayAwards_.emplace_back(std::to_string(fund.id()), fund.count());
                }
            }
        const auto node = envelope(day.item_id());
        if (!node) continue;
        common::RewardsUi::setText(part(node, "day"),
                                   "第" + core::ChineseNumber(day.item_id()) + "天");
        showRewards(node, day, today);
        showState(node, day.isreceived());
        auto envelopeImage = std::dynamic_pointer_cast<engine::ui::Widget>(part(node, ""));
        if (!envelopeImage) continue;
        const bool openable = list->result() == 0 && today;
        envelopeImage->setTouchEnabled(openable);
        if (openable)
            core::onCustomTouch(
                envelopeImage, [self](engine::ui::Widget&) { self->startOpening(); }, true,
                core::eventConfig::get().record("g_event_newUserSevenGift_btn_get"));
    }
}

void mjhall_newUserSevenGift::addFullScreen(const char* layout, const char* name) {
    if (getChildByName(name)) return;
    auto screen = engine::createNodeFromLayout(layout);
    if (!screen) return;
    screen->setName(name);
    screen->setContentSize(engine::Director::getInstance().getVisibleSize());
    engine::ui::Helper::doLayout(screen.get());
    addChild(screen, 10);
    engine::NodeWeak weak = screen;
    core::onCustomTouch(common::RewardsUi::widget(screen, "Image_1/Button_1"),
                        [this, weak](engine::ui::Widget&) {
                            auto node = weak.lock();
                            if (!node) return;
                            const bool opening = node->getName() == kOpeningName;
                            node->removeFromParent();
                            if (opening) takeReward();
                        });
    if (auto timeline = engine::LayoutLoader::createTimeline(layout)) {
        screen->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
}

void mjhall_newUserSevenGift::startOpening() {
    if (pending_) return;
    addFullScreen(kOpeningLayout, kOpeningName);
}

void mjhall_newUserSevenGift::takeReward() {
    if (pending_) return;
    pending_ = true;
    sent_ = true;
    loading_->show();
    const core::Globals& globals = core::App::get().globals();
    hub::DataTransBuilders::get().onSend_NewUserSignActionReq(globals.global_game_id,
                                                              core::getAppChannel());
}

void mjhall_newUserSevenGift::newUserSignActionRsp(
    const bs::clientex::NewUserSignActionRsp& reply) {
    // A late answer after the overlay gave up still counts.
    if (!sent_) return;
    loading_->hide();
    // The hall controller has already marked the stored list on a success.
    if (reply.result() != 0) return;
    const auto list = user().getNewUserSevenconfig();
    core::GlobalAnimation::showGetAwardNewAni(shared_from_this(), todayAwards_);
    if (auto node = envelope(today_)) {
        showState(node, 1);
        if (auto image = std::dynamic_pointer_cast<engine::ui::Widget>(part(node, "")))
            image->setTouchEnabled(false);
    }
    const double total = list ? core::Value(list->contents()).toNumber().value_or(0) : 0;
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Text_jiangdianshu"),
                               core::Value(total + static_cast<double>(todayPoints_)).toText());
}

void mjhall_newUserSevenGift::onPaperMarket(engine::ui::Widget& button) {
    auto* dispatcher = dynamic_cast<hub::DataTransHooksTarget*>(getParent());
    if (dispatcher && dispatcher->offers(hub::HookOp::ontouch_event))
        dispatcher->ontouch_event(button.shared_from_this());
    close();
}

void mjhall_newUserSevenGift::close() {
    if (closing_) return;
    closing_ = true;
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(Image_bg, [weak] {
        if (auto node = weak.lock()) node->removeFromParent();
    });
}

}  // namespace rewards
