/*
 * Runs the chest dialog, which is either viewing levels or opening a chest. Viewing goes through
 * changeTreasure, which fills tabs, header and cards, and updateScoreInfo, which a one-second
 * timer repeats. An opening runs from onOpenPress through playShuffleEffect and onPick to
 * onOpenBoxRsp, then returns to viewing; onClaimTimedOut ends it when no reply comes. _isOpening,
 * _chosenIndex, waiting_ and recovering_ hold this state and decide which touches, timers and
 * events are ignored.
 */
#include "rewards/treasure/TreasureLayer.h"

#include <algorithm>
#include <cmath>

#include "common/RewardsUi.h"
#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "hub/DataTransBuilders.h"
#include "rewards/treasure/DataTreasureMgr.h"
#include "rewards/treasure/TreasureEntry.h"
#include "rewards/treasure/TreasureHelpLayer.h"
#include "rewards/treasure/TreasureRewardLayer.h"
#include "rewards/treasure/TreasureTipLayer.h"

namespace rewards {
namespace {

constexpr const char* kRefreshKey = "TreasureLayer.updateScoreInfo";
constexpr const char* kAfterReplyKey = "TreasureLayer.afterOpening";
constexpr const char* kReplyWaitKey = "TreasureLayer.replyWait";
constexpr engine::Color3B kBright{255, 255, 255};
constexpr engine::Color3B kDim{128, 128, 128};

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }
int64_t points() { return core::UserInfo::getInstance().getIntegralFlow(); }

// Cards count from 1 and list positions from 0. A level with fewer rewards than cards gives
// nothing for the rest, and those cards show no count.
std::optional<TreasureFundItem> itemOf(const TreasureConfig& level, int k) {
    if (k < 1 || static_cast<size_t>(k) > level.fundItems.size()) return std::nullopt;
    return level.fundItems[static_cast<size_t>(k - 1)];
}

void setBright(const std::shared_ptr<engine::ui::Widget>& widget, bool bright) {
    if (!widget) return;
    widget->setBright(bright);
    widget->setColor(bright ? kBright : kDim);
}

}  // namespace

std::shared_ptr<TreasureLayer> TreasureLayer::create() {
    auto dialog = core::CXUiViewBase::create<TreasureLayer>(kName);
    dialog->setName(kName);
    return dialog;
}

// The reply goes to the dialog in the game client of the current session. False means that the
// bytes could not be read or that no dialog is open there, in which case the reply is not shown.
bool TreasureLayer::routeOpenBoxRsp(const std::string& bytes) {
    bs::client::OpenBoxRsp reply;
    if (!reply.ParseFromString(bytes)) return false;
    auto scene = common::RewardsUi::runningScene();
    auto games = scene ? scene->getChildByName("KelGameView") : nullptr;
    auto game =
        games ? games->getChildByTag(core::UserInfo::getInstance().cur_att_sessionid) : nullptr;
    auto dialog = game ? game->getChildByName<TreasureLayer>(kName) : nullptr;
    if (!dialog) return false;
    dialog->onOpenBoxRsp(reply);
    return true;
}

engine::NodePtr TreasureLayer::child(const std::string& path) const {
    return common::RewardsUi::find(TreasureBg, path);
}

std::shared_ptr<engine::ui::Widget> TreasureLayer::tab(int i) const {
    return common::RewardsUi::widget(TreasureBg, "btnsPanel/Button_" + std::to_string(i));
}

void TreasureLayer::onCreate() {
    createResoueceNode(DataTreasureMgr::G_TreasurePath() + "TreasureLayer.csb");
    TreasureBg = common::RewardsUi::find(getResourceNode(), "TreasureBg");
    // The dialog keeps the level table it was made with: a table read again
    // meanwhile (even one left empty) changes nothing here.
    table_ = std::make_shared<const DataTreasureMgr>(DataTreasureMgr::getInstance());
    levelCount_ = table_->levelCount();
    auto* self = this;

    // 1. The noble panel, set once.
    if (table_->isNobleEnabled()) {
        // An unknown noble level counts as 0. The bonus texts count from 1, so level 0 takes the
        // first text and level 2 the third.
        const int noble = core::UserInfo::getInstance().getNobleLevel().value_or(0);
        common::RewardsUi::setText(child("panelNoble/imgNobelIcon/lblLevel"),
                                   std::to_string(noble));
        common::RewardsUi::setText(
            child("panelNoble/textDes"),
            std::string("宝藏积分加成") + table_->getNobleBuffByIndex(noble + 1));
        common::RewardsUi::setVisible(TreasureBg, "panelNoble", true);
    } else {
        common::RewardsUi::setVisible(TreasureBg, "panelNoble", false);
    }

    // 2. The tabs, spread evenly between the first and the last tab's place.
    const float y1 = tab(1) ? tab(1)->getPositionY() : 0;
    const float y7 = tab(kTabs) ? tab(kTabs)->getPositionY() : y1;
    // Both end positions are read before the loop moves a tab. With four levels between heights
    // 700 and 100 the step is -200, giving 700, 500, 300 and 100; a single level keeps the first
    // place and avoids a division by zero.
    const float step = levelCount_ > 1 ? (y7 - y1) / static_cast<float>(levelCount_ - 1) : 0;
    for (int i = 1; i <= kTabs; ++i) {
        auto button = tab(i);
        if (!button) continue;
        button->setTag(i);
        core::onCustomTouch(*button, [self, i](engine::ui::Widget&) { self->changeTreasure(i); });
        if (i <= levelCount_) {
            const float y = y1 + static_cast<float>(i - 1) * step;
            button->setPositionY(y);
            tabHeights_.push_back(y);
            if (auto title = std::dynamic_pointer_cast<engine::ui::Button>(button))
                title->setTitleText(table_->getConfigByIndex(i)->name);
        } else {
            button->setVisible(false);
        }
    }

    // 3 and 4.
    common::RewardsUi::setVisible(TreasureBg, "textLimitTip", false);
    common::RewardsUi::setVisible(TreasureBg, "btnsPanel/imgOpenFlag", false);
    for (int k = 1; k <= kCards; ++k) {
        auto node = child("fundPanel/nodeFundItem" + std::to_string(k));
        if (node) {
            // The tag is the number the card passes to onPick. The position is kept because
            // shuffleCard moves the node away and needs the place to return to.
            node->setTag(k);
            cardPositions_.push_back(node->getPosition());
        } else {
            // A missing node still takes a place in both lists, so card k stays at position k - 1.
            cardPositions_.push_back({});
        }
        cards_.push_back(std::make_unique<TreasureFundItemsNode>(
            node, [self](int picked) { self->onPick(picked); }));
    }
    if (auto open = common::RewardsUi::widget(TreasureBg, "btnOpen"))
        core::onCustomTouch(*open, [self](engine::ui::Widget&) { self->onOpenPress(); });
    if (auto detail = common::RewardsUi::widget(TreasureBg, "btnDetail"))
        core::onCustomTouch(*detail, [self](engine::ui::Widget&) {
            self->addChild(core::CXUiViewBase::create<TreasureHelpLayer>(), 10);
        });
    if (auto close = common::RewardsUi::widget(TreasureBg, "btnClose"))
        core::onCustomTouch(*close, [self](engine::ui::Widget&) {
            auto keep = self->shared_from_this();
            self->removeFromParent();
        });
    // 5.
    if (levelCount_ > 0) showDefaltTreasure();
}

void TreasureLayer::onEnter() {
    CXUiViewBase::onEnter();
    core::registerCustomEventListener(shared_from_this(), "Fund_Change",
                                      [](engine::Node& node, engine::EventCustom&) {
                                          static_cast<TreasureLayer&>(node).onFundChange();
                                      });
}

void TreasureLayer::onExit() {
    stopRefreshScore();
    // This timer was set on the scheduler with the dialog as target, the reply wait through the
    // node's own scheduleOnce, so each is cancelled the way it was set.
    scheduler().unschedule(kAfterReplyKey, this);
    unschedule(kReplyWaitKey);
    // Only this dialog's own listener goes; others of "Fund_Change" stay.
    core::removeCustomEventListener(shared_from_this());
    CXUiViewBase::onExit();
}

void TreasureLayer::showDefaltTreasure() {
    // Viewing starts at the next level to reach. Above the top level the number is clamped, so
    // with seven levels reached, 8 shows level 7.
    changeTreasure(table_->getCurLevel() + 1);
    startRefreshScore();
}

void TreasureLayer::setTabsBright(int shown) {
    // The tab on view is the dimmed one; the others are bright.
    for (int i = 1; i <= levelCount_; ++i) setBright(tab(i), i != shown);
}

void TreasureLayer::setTabsTouchable(bool touchable) {
    for (int i = 1; i <= levelCount_; ++i)
        if (auto button = tab(i)) button->setTouchEnabled(touchable);
}

void TreasureLayer::showLevelHeader(const TreasureConfig& level) {
    common::RewardsUi::setText(child("textBoxName"), level.name);
    if (auto icon = std::dynamic_pointer_cast<engine::ui::ImageView>(child("imgBoxIcon")))
        icon->loadTexture("TreasureIconBox" + std::to_string(level.id - 1) + ".png",
                          engine::ui::TextureResType::PLIST);
}

void TreasureLayer::changeTreasure(int level) {
    if (levelCount_ == 0) return;
    const TreasureConfig& shown = *table_->getConfigByIndex(level);
    // Takes the id of the level found and not the argument, which may lie outside the table.
    _curBtnIndex = shown.id;
    // All tabs are unlocked first so that the one shown before can be pressed again; then only the
    // new one is locked.
    setTabsTouchable(true);
    if (auto button = tab(_curBtnIndex)) button->setTouchEnabled(false);
    setTabsBright(_curBtnIndex);
    showLevelHeader(shown);
    // Also turns the cards face up, locks them and clears their marks, which is how the dialog
    // gets out of a finished opening.
    for (int k = 1; k <= kCards; ++k) card(k).updateFundInfo(itemOf(shown, k));
    common::RewardsUi::setText(child("textTip"), kViewTip);
    common::RewardsUi::setVisible(TreasureBg, "btnOpen", true);
    // Has to come last, since it reads _curBtnIndex and decides whether the open button, made
    // visible just above, can be pressed.
    updateScoreInfo();
}

void TreasureLayer::setOpenEnabled(bool enabled) {
    if (auto open = common::RewardsUi::widget(TreasureBg, "btnOpen")) {
        open->setTouchEnabled(enabled);
        setBright(open, enabled);
    }
}

void TreasureLayer::updateScoreInfo() {
    if (levelCount_ == 0) return;
    const int64_t top = table_->getMaxScore();
    // Points are cut off at the top score for display, and the limit tip appears once they reach
    // it.
    const int64_t p = std::min(points(), top);
    common::RewardsUi::setVisible(TreasureBg, "textLimitTip", p >= top);
    const int c = table_->curLevelFor(points());
    // c is 0 while no level is reached; opened is at least 1 so that it can be used for table and
    // tab lookups.
    const int opened = std::max(c, 1);
    // 6. While an opening runs, the level being opened stays in view.
    if (_isOpening && _curBtnIndex != opened) {
        const TreasureConfig& level = *table_->getConfigByIndex(opened);
        _curBtnIndex = opened;
        showLevelHeader(level);
        setTabsBright(opened);
        for (int k = 1; k <= kCards; ++k) card(k).updateFundCount(itemOf(level, k));
    }
    const TreasureConfig& shown = *table_->getConfigByIndex(_curBtnIndex);
    common::RewardsUi::setText(child("progressBg/textScorePro"),
                               std::to_string(p) + "/" + std::to_string(shown.score));
    if (auto bar =
            std::dynamic_pointer_cast<engine::ui::LoadingBar>(child("progressBg/scoreProgress")))
        bar->setPercent(TreasureEntry::progressPercent(p, shown.score));
    // Only the highest level reached can be opened, and only from its own tab. With c at 0 no tab
    // matches and the button stays locked.
    setOpenEnabled(_curBtnIndex == c);
    const auto heightOf = [this](int level) {
        return tabHeights_.empty() ? 0.f : tabHeights_[static_cast<size_t>(level - 1)];
    };
    // The progress flag stands at the level to reach next, so with level 2 of 5 reached it is at
    // tab 3, and at the top it stays at tab 5.
    if (auto flag = child("btnsPanel/sprProFlag"))
        flag->setPositionY(heightOf(std::min(c + 1, levelCount_)));
    if (auto mark = child("btnsPanel/imgOpenFlag")) {
        mark->setVisible(c > 0);
        // The open mark is raised by half the tab's height from the position of the level that can
        // be opened.
        const float half = tab(opened) ? tab(opened)->getContentSize().height / 2 : 0;
        mark->setPositionY(heightOf(opened) + half);
    }
}

void TreasureLayer::startRefreshScore() {
    // showDefaltTreasure comes here after each opening as well, so a timer already running is left
    // as it is.
    if (refreshRunning()) return;
    std::weak_ptr<int> alive = life_;
    auto* self = this;
    scheduler().scheduleForTarget(
        [self, alive](float) {
            if (!alive.expired()) self->updateScoreInfo();
        },
        this, kRefreshKey, 1.0, engine::Scheduler::REPEAT_FOREVER, 0, false, life_);
}

void TreasureLayer::stopRefreshScore() { scheduler().unschedule(kRefreshKey, this); }

bool TreasureLayer::refreshRunning() const { return scheduler().isScheduled(kRefreshKey, this); }

std::string TreasureLayer::openQuestion(int current) const {
    // No question without a reached level, or at the top level, where there is no higher one to
    // wait for.
    if (current <= 0 || current >= levelCount_) return "";
    const int64_t next = table_->getConfigByIndex(current + 1)->score;
    const int64_t p = points();
    // Below nine tenths of the next score the plain question is asked. With a next score of 1000,
    // 899 points get that one, while 950 points get the text naming the missing 50.
    if (static_cast<double>(p) < static_cast<double>(next) * 0.9) return kClearQuestion;
    return "再获得" + std::to_string(next - p) +
           "积分即可开启更高等级的宝藏，开启当前宝藏后将清空积分，确认开启？";
}

void TreasureLayer::onOpenPress() {
    if (_isOpening) return;
    // Counted anew from the current points, not taken from the tab on view, so it holds even if
    // the points changed since the last redraw.
    const int c = table_->getCurLevel();
    if (c == 0) return;
    // At the top level nothing is gained by waiting, so the opening starts without a question.
    if (c >= levelCount_) return playShuffleEffect();
    auto tip = core::CXUiViewBase::create<TreasureTipLayer>("TreasureTipLayer");
    tip->setName("TreasureTipLayer");
    tip->setTipText(openQuestion(c));
    auto* self = this;
    std::weak_ptr<int> alive = life_;
    // The tip holds this callback, so the shuffle starts only on its call, and only if the dialog
    // still exists then.
    tip->registerFunc([self, alive] {
        if (!alive.expired()) self->playShuffleEffect();
    });
    addChild(tip, 10);
}

void TreasureLayer::setFundItemsEnabled(bool touchable) {
    for (auto& item : cards_) item->setEnabled(touchable);
}

void TreasureLayer::playShuffleEffect() {
    // Must be set before showDefaltTreasure, because updateScoreInfo moves the view to the level
    // being opened only while this flag is on.
    _isOpening = true;
    _chosenIndex.reset();
    showDefaltTreasure();
    // These steps have to follow showDefaltTreasure, which sets the viewing tip, shows the open
    // button and unlocks the tabs.
    common::RewardsUi::setText(child("textTip"), kPickTip);
    common::RewardsUi::setVisible(TreasureBg, "btnOpen", false);
    setTabsTouchable(false);
    for (int k = 1; k <= kCards; ++k) shuffleCard(k);
}

void TreasureLayer::shuffleCard(int k) {
    TreasureFundItemsNode& item = card(k);
    auto node = item.node();
    if (!node) return;
    item.runFlipAct();
    const engine::Vec2 home = cardPositions_[static_cast<size_t>(k - 1)];
    const auto panel = child("fundPanel");
    // The cards gather at the middle of the panel, each at its own height; without a panel a card
    // stays where it is.
    const float middle = panel ? panel->getContentSize().width / 2 : home.x;
    // Spreads the return of the cards: cards 1 to 4 give 0 to 3, cards 5 and 6 give 0.5 and 1.5.
    // Card 2 thus waits 0.2 seconds in the middle and card 5 waits 0.15.
    const double d = std::fmod(static_cast<double>(k - 1), 3.5);
    std::weak_ptr<int> alive = life_;
    auto* self = this;
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.7),
        engine::EaseSineIn::create(engine::MoveTo::create(0.2, {middle, home.y})),
        engine::DelayTime::create(0.1 + 0.1 * d),
        engine::EaseSineOut::create(engine::MoveTo::create(0.2, home)),
        engine::CallFunc::create([self, alive] {
            // The first card back, after 1.2 seconds, unlocks all cards while others may still be
            // moving. The test on _chosenIndex keeps a card that lands after a pick from unlocking
            // them again.
            if (!alive.expired() && self->_isOpening && !self->_chosenIndex)
                self->setFundItemsEnabled(true);
        })));
}

void TreasureLayer::onPick(int k) {
    // One pick per opening: a second touch, a touch outside an opening and a number that belongs
    // to no card are dropped.
    if (_chosenIndex || k < 1 || k > kCards || !_isOpening) return;
    setFundItemsEnabled(false);
    _chosenIndex = k;
    card(k).setChosen(true);
    waiting_ = true;
    // The cards are locked while the reply is awaited; no overlay covers the
    // dialog, so that it can be closed meanwhile.
    scheduleOnce([self = this](float) { self->onClaimTimedOut(); }, kReplyWaitSeconds,
                 kReplyWaitKey);
    // Sent after the pick, the flag and the time-out are in place, so the reply finds the state it
    // has to reset. The call takes no card number; the pick only decides which card is marked.
    hub::DataTransBuilders::get().onSend_OpenBoxReq();
}

void TreasureLayer::onOpenBoxRsp(const bs::client::OpenBoxRsp& reply) {
    // waiting_ is not tested, so a reply that comes after the time-out still shows its reward.
    _isOpening = false;
    waiting_ = false;
    recovering_ = false;
    unschedule(kReplyWaitKey);
    if (reply.fund_items_size() > 0) {
        // Only the first item of the reply is shown.
        const auto& first = reply.fund_items(0);
        showRewardLayer({first.id(), first.count()});
    }
    setFundItemsEnabled(false);
    if (_chosenIndex) card(*_chosenIndex).setChosen(false);
    _chosenIndex.reset();
    // The dialog returns to viewing with the points the fund update brought,
    // also after a reply without items (nothing to show, nothing to wait for).
    std::weak_ptr<int> alive = life_;
    auto* self = this;
    // Runs once, after one second: no repeat and a delay of 1.0.
    scheduler().scheduleForTarget(
        [self, alive](float) {
            if (!alive.expired()) self->afterOpening();
        },
        this, kAfterReplyKey, 0, 0, 1.0, false, life_);
}

void TreasureLayer::afterOpening() {
    // A new opening may have begun within that second; it must not be reset to viewing.
    if (!_isOpening) showDefaltTreasure();
}

void TreasureLayer::onClaimTimedOut() {
    if (!waiting_) return;
    waiting_ = false;
    // Cleared before showDefaltTreasure, so that the dialog shows the next level as in normal
    // viewing and is not moved to the one being opened.
    _isOpening = false;
    if (_chosenIndex) card(*_chosenIndex).setChosen(false);
    _chosenIndex.reset();
    // The outcome of the opening is unknown here, so the funds are asked for again, and this flag
    // lets the next "Fund_Change" redraw the dialog.
    recovering_ = true;
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    showDefaltTreasure();
}

void TreasureLayer::onFundChange() {
    // Outside a recovery the event is ignored, so a change of funds does not take the player away
    // from the tab on view; the timer picks up new points anyway. During a new opening the flag is
    // left set.
    if (!recovering_ || _isOpening) return;
    recovering_ = false;
    showDefaltTreasure();
}

void TreasureLayer::showRewardLayer(const TreasureFundItem& item) {
    auto reward = core::CXUiViewBase::create<TreasureRewardLayer>("TreasureRewardLayer");
    reward->setName("TreasureRewardLayer");
    reward->setRewardItem(item);
    // Placed above the help and question dialogs, which are added at 10.
    addChild(reward, 20);
}

}  // namespace rewards
