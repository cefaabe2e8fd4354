/*
 * Shows the plans of one page as a scrolling list and takes a tap on a row through the entry
 * checks to a sign-up. Plans come from the opener (refreshRoomsList) or from UserInfo
 * (switchPage); both go through replaceRows into rows_, and reloadRows fills the table from there.
 * A tap runs onClickRow, then onClickRoom, which refuses, asks for a missing plan detail, opens
 * the sign-up dialog or signs up directly. Between onEnter and onExit, events refill the rows and
 * the balances, while a timer asks for updates of the cycle matches.
 */
#include "match/MatchRoomNewList.h"

#include <algorithm>
#include <string_view>

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunSound.h"
#include "core/GlobalFunTime.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"
#include "core/WebApiReply.h"
#include "core/customWidget.h"
#include "core/olvOtherConfig.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/LayoutLoader.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_set.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransHooks.h"
#include "hub/DataTransWeb.h"
#include "hub/DataTransWebForwards.h"
#include "match/GuideOptManager.h"
#include "match/MatchScoreRank.h"
#include "match/common_mactchSignDetailView.h"

namespace match {
namespace {

using core::UserInfoMatchConfig;

constexpr const char* kRefresh = "matchListRefresh";
constexpr const char* kAnimation = "matchListAnimation";
// Button names in the same order as the local pages arrays {jdddz, erddz, lzddz}: index i must
// mean the same page in both, or a button opens or highlights another page.
constexpr const char* kPages[] = {"btn_jdddz", "btn_erddz", "btn_lzddz"};
constexpr int kRoomPlan = 10, kFeeMatch = 1, kCycleMatch = 2;

core::UserInfo& user() { return core::UserInfo::getInstance(); }
hub::DataTrans& hubTrans() { return hub::DataTrans::getInstance(); }

// A missing node or one that is no Text is passed over, so a layout without some label does no
// harm to the rest of the fill; show does the same for null.
void setText(const engine::NodePtr& node, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(node)) label->setString(text);
}

void show(const engine::NodePtr& node, bool visible) {
    if (node) node->setVisible(visible);
}

std::string minimumText(std::int64_t minimum) { return std::to_string(minimum); }

}  // namespace

std::shared_ptr<MatchRoomNewList> MatchRoomNewList::create() {
    return core::CXUiViewBase::create<MatchRoomNewList>();
}

// Runs before any plans are there. The sign sheet is loaded here because fillRow takes its sign
// pictures from sprite frames, and table_ must exist before refreshRoomsList, since reloadRows
// does nothing without it. showRuleWindowOnce comes after wireControls, which decides whether the
// rank button it looks at is visible.
void MatchRoomNewList::onCreate() {
    wireControls();
    highlightPage(0, false);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSignSheet, kSignSheetImage);
    // Started with the list: its node owns the timer, so it ends with it.
    schedule([this](float) { refreshPlans(); }, kRefreshSeconds, kRefresh);
    user().setPageId(jdddz);
    table_ = engine::ui::ListView::create();
    if (hall_rooms_pageview) {
        table_->setContentSize(hall_rooms_pageview->getContentSize());
        hall_rooms_pageview->addChild(table_);
    }
    pending_ = false;
    refreshFunds();
    loading_ = core::Loading::create();
    // Weak, because the list owns the overlay and the overlay keeps this callback: a strong
    // pointer would hold the list in a cycle.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // Gives the player the sign-up and the bag back when the overlay runs out without an answer;
    // pending_ and bagAsked_ would otherwise go on blocking further taps.
    loading_->setCallBack([weak] {
        if (auto self = weak.lock()) {
            auto& list = static_cast<MatchRoomNewList&>(*self);
            list.pending_ = false;
            list.bagAsked_ = false;
        }
    });
    addChild(loading_, 1000);
    loading_->setVisible(false);
    installBackKey();
    adaptScreen();
    showRuleWindowOnce();
}

// Acts on the release of the back key. The listener is bound to this node's place in the scene
// graph, and it holds the list weakly so that it does not keep it alive.
void MatchRoomNewList::installBackKey() {
    auto listener = engine::EventListenerKeyboard::create();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    listener->onKeyReleased = [weak](engine::KeyCode key, engine::Event*) {
        auto self = std::static_pointer_cast<MatchRoomNewList>(weak.lock());
        if (!self || key != engine::KeyCode::KEY_BACK) return;
        // A brand-SDK panel on top takes the key first.
        auto& help = bridge::help::getInstance();
        if (help.isVisiblySDK().toNumber() == 1.0) return help.backSDK();
        self->leave();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);
}

void MatchRoomNewList::adaptScreen() {
    if (!core::DeviceIsAdapter()) return;
    // The top bar moves left by the margin and btnHelp moves right by the same amount inside it,
    // so btnHelp keeps its place: with a margin of 60, -60 and +60 cancel out. btnBack and titleBg
    // get the fixed kAdaptShift instead.
    const auto margin = static_cast<float>(core::olvOtherConfig::get().global_phone_adapter_zone);
    auto shift = [&](const char* name, float dx) {
        if (auto node = at(topContainer, name)) node->setPositionX(node->getPositionX() + dx);
    };
    shift("btnBack", kAdaptShift);
    shift("titleBg", kAdaptShift);
    shift("btnHelp", margin);
    if (topContainer) topContainer->setPositionX(topContainer->getPositionX() - margin);
}

void MatchRoomNewList::showRuleWindowOnce() {
    auto& store = engine::UserDefault::getInstance();
    auto rank = at(topContainer, "Image_9/btn_jifenpaihangbang");
    // While the rank button is hidden the key is not written, so the window can still come up on a
    // later visit, once the button is shown.
    if (store.getBoolForKey(kRuleShownKey, false) || !rank || !rank->isVisible()) return;
    // Stored and flushed before the window is built: the window counts as shown even if its layout
    // fails to load or the client ends while it is open.
    store.setBoolForKey(kRuleShownKey, true);
    store.flush();
    auto window = engine::LayoutLoader::createNode(kRuleLayout);
    if (!window) return;
    window->setName(kRuleWindowName);
    window->setContentSize(engine::Director::getInstance().getVisibleSize());
    engine::ui::Helper::doLayout(window.get());
    show(window->getChildByName("dikuang"), false);
    auto rule = window->getChildByName("dikuang_rule");
    addChild(window, 900);
    if (!rule) return;
    rule->setVisible(true);
    core::global_show(rule);
    // The button is part of the window, so a strong pointer in its handler would keep the window
    // alive after its removal.
    std::weak_ptr<engine::Node> weakWindow = window;
    core::onCustomTouch(
        std::dynamic_pointer_cast<engine::ui::Widget>(rule->getChildByName("btn_sure")),
        [weakWindow](engine::ui::Widget&) { closeRuleWindow(weakWindow.lock()); });
}

void MatchRoomNewList::closeRuleWindow(const engine::NodePtr& window) {
    if (!window) return;
    show(window->getChildByName("Panel_5"), false);
    auto rule = window->getChildByName("dikuang_rule");
    if (!rule) return window->removeFromParent();
    const auto screen = engine::Director::getInstance().getVisibleSize();
    std::weak_ptr<engine::Node> weak = window;
    rule->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(0.3, {500, screen.height - 37}),
                                engine::ScaleTo::create(0.3, 0.1f)}),
         engine::CallFunc::create([weak] {
             if (auto node = weak.lock()) node->removeFromParent();
         })}));
}

engine::NodePtr MatchRoomNewList::at(const engine::NodePtr& root, const std::string& path) const {
    return core::childAtPath(root, path);
}

void MatchRoomNewList::wireControls() {
    auto wire = [](const engine::NodePtr& node, std::function<void()> action) {
        core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(node),
                            [action](engine::ui::Widget&) { action(); });
    };
    wire(at(topContainer, "btnBack"), [this] { leave(); });
    show(at(topContainer, "btnHelp"), false);
    show(at(topContainer, "btn_qianwangjinbichang"), false);
    wire(at(topContainer, "btn_add_coin/addCoin"), [this] {
        auto* slots = hall::PlazaNeighbours::find();
        if (!slots || !slots->mjhall_shop) return;
        // The slot may return a shop that already has a parent; adding a node a second time is
        // avoided by the check below.
        if (auto shopNode = slots->mjhall_shop(shared_from_this())) {
            shopNode->setName("shop");
            if (!shopNode->getParent()) addChild(shopNode);
        }
    });
    wire(at(topContainer, "Image_9/btn_jifenpaihangbang"),
         [] { MatchScoreRank::open("common_rankWeb"); });
    wire(at(topContainer, "btnSet"), [this] { openSettings(); });
    wire(at(topContainer, "btnBag"), [this] { openBag(); });
    auto voucher = at(topContainer, "btn_add_huafei");
    wire(voucher, [this] { openVouchers(); });
    // Visible only when the channel is neither of the two, the same pair for which
    // showScoreRankButton hides the rank button.
    show(voucher, !(core::IsBaiDuChannel() || core::IsAppStoreChannel()));
    showScoreRankButton();
    const std::int64_t pages[] = {jdddz, erddz, lzddz};
    for (size_t i = 0; i < 3; ++i) {
        const std::int64_t page = pages[i];
        wire(at(dikuang, std::string("Panel_1/Image_2/") + kPages[i]),
             [this, page] { switchPage(page); });
    }
}

void MatchRoomNewList::openSettings() {
    // The child's name is the guard: as long as a node called "set" is attached, another tap opens
    // no second one. The bag, the voucher panel and the sign-up dialog are looked up by name in
    // the same way.
    if (getChildByName("set")) return;
    auto settings = hall::mjhall_set::create();
    settings->setName("set");
    addChild(settings, 800);
}

void MatchRoomNewList::openBag() {
    // One question until its answer or the overlay's time-out.
    if (bagAsked_) return;
    bagAsked_ = true;
    if (loading_) {
        loading_->setText(kLoadingData);
        loading_->setVisible(true);
        loading_->show();
    }
    // The answer may come after the player has left, so the request holds the list weakly and the
    // handler then does nothing.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // The reply's content is not looked at: the bag opens on any answer. bagAsked_ is released
    // before the checks that follow, so an early return there does not block the next tap.
    hub::DataTransWeb::getInstance().requestPhone([weak](const core::WebApiReply&) {
        auto self = std::static_pointer_cast<MatchRoomNewList>(weak.lock());
        if (!self) return;
        if (self->loading_) self->loading_->hide();
        self->bagAsked_ = false;
        if (self->getChildByName("pocket")) return;
        auto* slots = hall::PlazaNeighbours::find();
        if (!slots || !slots->mjhall_pocket) return;
        // The player is on the match list already: the bag's jump to the
        // matches has nothing more to do.
        if (auto bag = slots->mjhall_pocket([] {})) {
            bag->setName("pocket");
            self->addChild(bag, 800);
        }
    });
}

void MatchRoomNewList::openVouchers() {
    // Outside Windows the tap goes to the market page; the panel below is the Windows client's way
    // to the vouchers.
    if (!core::App::get().globals().isWindows()) return hub::DataTransWebForwards::onMarketClick();
    if (getChildByName("mjhall_activity_pc")) return;
    auto* slots = hall::PlazaNeighbours::find();
    if (!slots || !slots->mjhall_activity_pc) return;
    if (auto panel = slots->mjhall_activity_pc()) {
        panel->setName("mjhall_activity_pc");
        addChild(panel, 800);
    }
}

// The two channels hide the button whatever the configuration says. Elsewhere "match_score_rank"
// decides: 1 shows it, 0 or a value that is no number hides it, and without the entry the button
// keeps the visibility its layout gave it.
void MatchRoomNewList::showScoreRankButton() {
    auto button = at(topContainer, "Image_9/btn_jifenpaihangbang");
    if (!button) return;
    if (core::IsBaiDuChannel() || core::IsAppStoreChannel()) return button->setVisible(false);
    const auto& config = user().appConfig;
    const auto found = config.find("match_score_rank");
    if (found != config.end())
        button->setVisible(core::Value(found->second).toNumber().value_or(0) != 0);
}

// Sets the state of the three page buttons together, so that at most one is highlighted. With
// disable the current page's button is also switched off, which stops a second tap from reloading
// the page and replaying the entrance; the other two are enabled again.
void MatchRoomNewList::highlightPage(std::int64_t page, bool disable) {
    const std::int64_t pages[] = {jdddz, erddz, lzddz};
    for (size_t i = 0; i < 3; ++i) {
        auto button = std::dynamic_pointer_cast<engine::ui::Widget>(
            at(dikuang, std::string("Panel_1/Image_2/") + kPages[i]));
        if (!button) continue;
        button->setHighlighted(pages[i] == page);
        button->setEnabled(!(disable && pages[i] == page));
    }
}

// The listeners live from here to onExit, which removes them, so re-entering does not double them.
// They are registered before the balances are asked for, so a Fund_Change that follows finds its
// listener.
void MatchRoomNewList::onEnter() {
    CXUiViewBase::onEnter();
    const engine::NodePtr self = shared_from_this();
    // reloadRows keeps the present scroll offset; restoreTapOffset then puts the list back where
    // it stood at the last tap, so the row the player acted on is in view again.
    auto reload = [](engine::Node& node, engine::EventCustom&) {
        auto& list = static_cast<MatchRoomNewList&>(node);
        list.reloadRows();
        list.restoreTapOffset();
    };
    core::registerCustomEventListener(self, "Sign_State_Change", reload);
    core::registerCustomEventListener(self, "Match_State_Change", reload);
    core::registerCustomEventListener(self, "Fund_Change",
                                      [](engine::Node& node, engine::EventCustom&) {
                                          static_cast<MatchRoomNewList&>(node).refreshFunds();
                                      });
    core::registerCustomEventListener(self, "Hide_Loading_View",
                                      [](engine::Node& node, engine::EventCustom&) {
                                          auto& list = static_cast<MatchRoomNewList&>(node);
                                          if (list.loading_) list.loading_->hide();
                                      });
    core::registerListenerWithSceneGraph(
        self,
        [](engine::Node& node, engine::EventCustom&) {
            static_cast<MatchRoomNewList&>(node).leave();
        },
        "Task_Show");
    playMusic();
    core::App::get().globals().global_nPosWhenQuitFromGame = 2;
    hub::DataTransBuilders(hubTrans()).onSend_QueryFundReq();
}

void MatchRoomNewList::playMusic() {
    auto& audio = engine::AudioEngine::getInstance();
    // Music that plays already goes on.
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kMusic, true);
    core::refreshMusicSetting();
}

void MatchRoomNewList::onExit() {
    // Only this list's own listeners go.
    core::removeCustomEventListener(shared_from_this());
    // The flag's key ends in the user id, so accounts on one device each have their own.
    auto& store = engine::UserDefault::getInstance();
    store.setBoolForKey(
        "IsHitMatchDDZ" + std::to_string(user().getMoreUserInfo().base_info().user_id()), true);
    store.flush();
    CXUiViewBase::onExit();
}

// The opener's first fill. Unlike switchPage it adds a highlight without clearing the others or
// disabling a button, and it leaves the page id in UserInfo as onCreate set it.
void MatchRoomNewList::refreshRoomsList(std::vector<core::PlanNode> plans, std::int64_t pageId) {
    replaceRows(std::move(plans));
    const std::int64_t pages[] = {jdddz, erddz, lzddz};
    for (size_t i = 0; i < 2; ++i) {
        auto button = std::dynamic_pointer_cast<engine::ui::Widget>(
            at(dikuang, std::string("Panel_1/Image_2/") + kPages[i]));
        if (button && pages[i] == pageId) button->setHighlighted(true);
    }
}

// A page for which UserInfo has no plans is shown as an empty list, not left with the rows of the
// page before.
void MatchRoomNewList::switchPage(std::int64_t page) {
    highlightPage(page, true);
    const auto* plans = user().getDataByPageId(core::UserInfoKey(page));
    replaceRows(plans ? *plans : std::vector<core::PlanNode>{});
    user().setPageId(page);
}

void MatchRoomNewList::replaceRows(std::vector<core::PlanNode> plans) {
    rows_ = std::move(plans);
    // Must be set before reloadRows, because fillRow reads it to decide whether a row appears at
    // once or plays its entrance. Half a second later it falls, and refills after that, such as
    // those on a sign-up event, show their rows without animation.
    animating_ = true;
    show(hall_rooms_pageview1, true);
    reloadRows();
    scheduleOnce(
        [this](float) {
            animating_ = false;
            show(hall_rooms_pageview1, false);
        },
        0.5, kAnimation);
}

// Gathers what the entry checks need from the cached detail. Without one detailCached stays false,
// which makes onClickRoom ask for the detail instead of checking against default limits. maximum
// stays empty when the plan sets no upper bound.
RowLimits MatchRoomNewList::limitsOf(const core::PlanNode& plan) {
    RowLimits limits;
    const auto* detail = user().getMatchDetail(core::UserInfoKey(plan.info.plan_id()));
    if (!detail) return limits;
    const auto config = UserInfoMatchConfig::ofDetail(*detail);
    limits.detailCached = true;
    limits.paysInBeans = config.paysInBeans();
    limits.minimum = static_cast<std::int64_t>(config.roundedMinimum());
    if (const auto maximum = config.number(UserInfoMatchConfig::kMaximum))
        limits.maximum = static_cast<std::int64_t>(*maximum);
    return limits;
}

void MatchRoomNewList::reloadRows() {
    if (!table_) return;
    const float offset = table_->getInnerContainerPosition().y;
    // One row more than there are plans: the last stays blank. The rows
    // there are already are filled again for the plans they now show; only
    // the missing ones are made, and the ones too many go from the end.
    const size_t wanted = rows_.size() + 1;
    while (table_->getItems().size() > wanted) table_->removeLastItem();
    const size_t kept = table_->getItems().size();
    for (size_t i = 0; i < kept; ++i) fillRow(table_->getItems()[i], i);
    const float width = table_->getContentSize().width;
    std::vector<std::shared_ptr<engine::ui::Widget>> added;
    added.reserve(wanted - kept);
    for (size_t i = kept; i < wanted; ++i) {
        auto row = engine::ui::Layout::create();
        row->setContentSize({width, kRowHeight});
        row->setTouchEnabled(true);
        // The handler holds the row's index, not its plan. Rows are added and removed at the end
        // only, so the index stays right for a kept row, and onClickRow looks up the plan that is
        // there at the time of the tap.
        core::onCustomTouch(row, [this, i](engine::ui::Widget&) { onClickRow(i); });
        fillRow(row, i);
        added.push_back(std::move(row));
    }
    // All at once: the table lays its rows out once, not once per row.
    if (!added.empty()) table_->pushBackCustomItems(added);
    // Changing the number of rows can move the content, so the offset read at the start is put
    // back last.
    table_->setInnerContainerPosition({0, offset});
}

// Returns the row's item, ready to be filled: a new one from the layout, or the present one with
// its entrance cancelled. Stopping an entrance halfway would leave the body shifted or half
// transparent, so its position and opacity are set back to bodyRest_. Null when the layout cannot
// be loaded; fillRow then leaves the row empty.
engine::NodePtr MatchRoomNewList::rowItem(const std::shared_ptr<engine::ui::Widget>& row) {
    if (auto item = row->getChildByName("room_item")) {
        // A row shown before: its entrance may still be under way.
        item->unschedule("rowAppear");
        item->stopAllActions();
        if (auto body = item->getChildByName("Image_1")) {
            body->stopAllActions();
            if (bodyRest_) {
                body->setPosition(bodyRest_->position);
                body->setOpacity(bodyRest_->opacity);
            }
        }
        return item;
    }
    auto item = engine::LayoutLoader::createNode(kItemLayout);
    if (!item) return nullptr;
    item->setName("room_item");
    item->setPosition({row->getContentSize().width / 2, 55});
    row->addChild(item);
    // Taken from the first item made, before any entrance has moved it; one record serves every
    // row because they share the layout.
    if (auto body = item->getChildByName("Image_1"); body && !bodyRest_)
        bodyRest_ = BodyRest{body->getPosition(), body->getOpacity()};
    return item;
}

// Before the first tap on a row there is no stored offset, and the one reloadRows kept stands.
void MatchRoomNewList::restoreTapOffset() {
    if (table_ && tapOffset_) table_->setInnerContainerPosition({0, *tapOffset_});
}

// Fills one row for the plan now at its index, so it must set every part again, including those to
// be hidden: the row may have shown another plan before. A row past the last plan loses its item
// but still takes taps, which onClickRoom answers with the "no room" tip.
void MatchRoomNewList::fillRow(const std::shared_ptr<engine::ui::Widget>& row, size_t index) {
    if (index >= rows_.size()) {
        // The blank last row carries no plan.
        if (auto item = row->getChildByName("room_item")) item->removeFromParent();
        return;
    }
    const core::PlanNode& plan = rows_[index];
    const auto item = rowItem(row);
    if (!item) return;
    const auto body = item->getChildByName("Image_1");
    // The body covers the row that carries the tap handler; without this it would keep the touches
    // to itself and the row could not be tapped.
    if (auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(body))
        widget->setSwallowTouches(false);
    // Also brings back a row whose entrance timer rowItem has just cancelled: once animating_ is
    // false it is visible at once.
    item->setVisible(!animating_ || index == 0);
    if (animating_) {
        // Row by row, each plays the item's own entrance once.
        std::weak_ptr<engine::Node> weak = item;
        auto appear = [weak](float) {
            auto node = weak.lock();
            if (!node) return;
            node->setVisible(true);
            if (auto timeline = engine::LayoutLoader::createTimeline(kItemLayout)) {
                node->runAction(timeline);
                timeline->gotoFrameAndPlay(0, false);
            }
        };
        // The first row starts immediately and the others follow 0.05 seconds apart, so row 3
        // appears after 0.15 seconds. The timer belongs to the item and is named, which lets
        // rowItem cancel it when the row is reused.
        if (index == 0)
            appear(0);
        else
            item->scheduleOnce(appear, 0.05 * static_cast<double>(index), "rowAppear");
    }

    const std::int64_t planId = plan.info.plan_id();
    const auto* detail = user().getMatchDetail(core::UserInfoKey(planId));
    // The row does not wait for the detail: it is filled now from the plan record and an empty
    // config, and the request brings what is missing for a later fill.
    if (!detail) hubTrans().onSend_getMatchDetail(planId);
    const auto config = detail ? UserInfoMatchConfig::ofDetail(*detail) : UserInfoMatchConfig();
    show(at(body, "Image_jifen"), config.showsPointsBadge());
    const bool fee = !plan.info.show_join().empty();
    setText(at(body, "title_zhong_0"), plan.info.show_join());
    show(at(body, "title_zhong_0"), fee);
    show(at(body, "Image_45"), fee);
    setText(at(body, "title_big"), plan.info.show_name());
    setText(at(body, "Text_1"), plan.info.show_prize());
    show(at(body, "Panel_1"), false);
    show(at(body, "Panel_2"), true);
    // The start time is read as digits: four for the year, then two each for month, day, hour and
    // minute. A year followed by 05011930 gives 05月01日 and 19:30. With fewer than 12 digits, or no
    // start time, the row says that the match starts today once it is full; the length check also
    // keeps substr within the text.
    const auto start = hub::DataTransHooks::getStartTimeByPlan(planId);
    const std::string digits = start ? std::to_string(*start) : "";
    if (digits.size() >= 12) {
        setText(at(body, "Panel_2/BitmapFontLabel_1"),
                digits.substr(4, 2) + "月" + digits.substr(6, 2) + "日");
        setText(at(body, "Panel_2/BitmapFontLabel_1_0"),
                digits.substr(8, 2) + ":" + digits.substr(10, 2));
    } else {
        setText(at(body, "Panel_2/BitmapFontLabel_1"), "今日");
        setText(at(body, "Panel_2/BitmapFontLabel_1_0"), "人满开赛");
    }
    // The larger of the two counts is shown: 12 signed up and 30 online gives 30人.
    const std::int64_t players = std::max<std::int64_t>(
        hub::DataTransHooks::getSignedCntByPlan(planId), plan.cur_online_nums);
    setText(at(body, "title_zhong"), std::to_string(players) + "人");

    // A sign-up of the player's own decides first, then a fee total of 0, and otherwise this
    // default stays. The fees are added up only when the detail is cached: the empty config has no
    // trustworthy fee list, and its total of 0 would mark a plan as free before its fees are
    // known.
    std::string sign = "matchddz_btn_bm.png";
    if (user().HasSignUp(core::UserInfoKey(planId))) {
        sign = "matchddz_btn_ts.png";
    } else if (detail) {
        std::int64_t total = 0;
        for (const auto& item : config.plan().join_fee()) total += item.count();
        if (total == 0) sign = "matchddz_btn_cs.png";
    }
    if (auto image = std::dynamic_pointer_cast<engine::ui::ImageView>(at(body, "Image_baoming")))
        image->loadTexture(sign, engine::ui::TextureResType::PLIST);
    if (auto hint = at(body, "Image_xszy")) {
        hint->setVisible(false);
        hint->stopAllActions();
    }
}

// Notes the scroll offset for restoreTapOffset, then reads the limits afresh, so a detail that
// arrived after the row was filled already counts.
void MatchRoomNewList::onClickRow(size_t row) {
    if (table_) tapOffset_ = table_->getInnerContainerPosition().y;
    if (row >= rows_.size()) return onClickRoom(nullptr, {});
    const core::PlanNode plan = rows_[row];  // the rows may be replaced while entering
    onClickRoom(&plan, limitsOf(plan));
}

// itEventReportEx takes no arguments and reports from the helper's fields, so they are set first.
// The start time was stored by onClickRoom when the tap began.
void MatchRoomNewList::reportRefusal(const std::string& describe) {
    auto& help = bridge::help::getInstance();
    help.ITEvent_room_end_time = core::getCurrentTime();
    help.ITEvent_describe = describe;
    help.ITEvent_eventID = "3";
    help.ITEvent_state = "3";
    help.itEventReportEx();
}

// Decides what a tap leads to. The guide's two checks return true when entry is refused, so a true
// ends here with a report; a plan that passes goes on to signUpDirectly or, for a cycle match, to
// the sign-up dialog. A null plan means the blank last row.
void MatchRoomNewList::onClickRoom(const core::PlanNode* plan, const RowLimits& limits) {
    bridge::help::getInstance().ITEvent_room_start_time = core::getCurrentTime();
    if (!plan) {
        hubTrans().onTip(kNoRoom, 1);
        reportRefusal(kNoRoomReport);
        return;
    }
    const std::int64_t planId = plan->info.plan_id();
    if (!limits.detailCached) {
        // Entering without the plan's limits and fees would skip the checks:
        // ask for the detail; the rows fill again when it arrives.
        hubTrans().onSend_getMatchDetail(planId);
        return;
    }
    auto& guide = GuideOptManager::getInstance();
    const std::string shortOfGold = "您的金币不足" + minimumText(limits.minimum) + ",请充值后再来";
    switch (plan->info.plan_type()) {
        case kRoomPlan: {
            const std::string refusal =
                limits.paysInBeans ? "您的金豆不足" + minimumText(limits.minimum) + ",请充值后再来"
                                   : shortOfGold;
            // Beans are compared here first, with a plain tip instead of the guide. Holding
            // exactly the minimum is enough: with a minimum of 500, 499 is refused and 500 goes on
            // to the guide's check.
            if (limits.paysInBeans && user().redBag_diamond < limits.minimum) {
                hubTrans().onTip(refusal, 1);
                return reportRefusal(refusal);
            }
            if (guide.isCanEnterNormal(limits.minimum, limits.maximum, limits.paysInBeans))
                return reportRefusal(refusal);
            break;
        }
        case kFeeMatch:
            if (guide.isCanEnterMatch(planId)) return reportRefusal(shortOfGold);
            break;
        case kCycleMatch:
            // A player who has signed up skips the check: the dialog is also the way to cancel,
            // and someone whose funds have fallen since must still reach it.
            if (!user().HasSignUp(core::UserInfoKey(planId)) && guide.isCanEnterMatch(planId))
                return reportRefusal(shortOfGold);
            return openSignDetail(*plan);
        default:
            break;
    }
    signUpDirectly(*plan);
}

// One request at a time: further taps are dropped while pending_ is set. The last argument, false,
// asks for a sign-up and not for a cancellation.
void MatchRoomNewList::signUpDirectly(const core::PlanNode& plan) {
    if (pending_) return;
    pending_ = true;
    hubTrans().onSend_SignUp(plan.info.app_id(), plan.info.plan_id(), false);
    if (loading_) {
        loading_->setText(kConnecting);
        loading_->setVisible(true);
        loading_->show();
    }
}

// Opens the dialog, or refills the one already open, so that repeated taps do not stack several.
void MatchRoomNewList::openSignDetail(const core::PlanNode& plan) {
    auto view = std::dynamic_pointer_cast<common_mactchSignDetailView>(
        getChildByName(common_mactchSignDetailView::kName));
    if (!view) {
        view = common_mactchSignDetailView::create();
        addChild(view, 500);
    }
    const bool signedUp = user().HasSignUp(core::UserInfoKey(plan.info.plan_id()));
    view->setType(signedUp ? 2 : 1);
    // Copied out for the callback: plan refers to onClickRow's local copy, which is gone by the
    // time the button is pressed.
    const int appId = plan.info.app_id();
    const std::int64_t planId = plan.info.plan_id();
    std::weak_ptr<engine::Node> weakView = view;
    // signedUp is the state at opening and goes out as the cancel flag, so the button cancels for
    // a player who had signed up and signs up otherwise. The view holds this callback, hence the
    // weak pointer to it.
    view->setCallBack([appId, planId, signedUp, weakView](engine::ui::Widget&) {
        hubTrans().onSend_SignUp(appId, planId, signedUp);
        if (auto node = weakView.lock()) node->removeFromParent();
    });
    view->setMatchStartTime(hub::DataTransHooks::getStartTimeByPlan(planId));
    view->setPlanId(planId);
    const auto* detail = user().getMatchDetail(core::UserInfoKey(planId));
    const auto config = detail ? UserInfoMatchConfig::ofDetail(*detail) : UserInfoMatchConfig();
    view->setTitle(config.plan().show_title());
    view->setMatchFee(plan.info.show_join());
    view->setPrizeContent({config.plan().plan_prizes().begin(), config.plan().plan_prizes().end()});
    view->setPlayerCnt();
}

// Runs on creation and on every Fund_Change. Besides the two balances it asks again for the match
// package and the first-pay level, so a change of funds renews those as well. A balance that
// cannot be formatted is shown as empty text.
void MatchRoomNewList::refreshFunds() {
    setText(at(topContainer, "btn_add_coin/Text_Coin"),
            core::format_number(core::Value(user().redBag_coin)).value_or(""));
    setText(at(topContainer, "btn_add_huafei/BitmapFontLabel_1"),
            core::format_number(core::Value(user().rewardPaper)).value_or(""));
    hub::DataTransWeb::getInstance().requestMatchPackage();
    hub::DataTransWeb::getInstance().requestFirstPayLevel();
}

// The timer's work: asks for updates of the cycle matches among the rows now shown. A page without
// any sends nothing.
void MatchRoomNewList::refreshPlans() {
    std::vector<std::int64_t> cycles;
    for (const auto& plan : rows_)
        if (plan.info.plan_type() == kCycleMatch) cycles.push_back(plan.info.plan_id());
    if (!cycles.empty()) hub::DataTransBuilders(hubTrans()).sendDisplayPlanUpdateReq(cycles);
}

// Shared by the back button, the back key and the Task_Show event. It cuts the scene stack back to
// three scenes instead of popping one, so scenes opened above that level go with the list.
void MatchRoomNewList::leave() { engine::Director::getInstance().popToSceneStackLevel(3); }

}  // namespace match
