/*
 * Shows one game's plans as pages of tiles between a top and a bottom bar, and turns taps into
 * calls on callbacks the opener supplies. onCreate records the grid's resting place and parks the
 * bars and grid outside the view; onEnter slides them in, subscribes to fund and loading events
 * and asks for fresh data; onExit undoes both. refreshRoomsList stores callbacks, page id and game
 * record, which the tile taps, quick start and task jump read later. Popups are children found
 * again by name, and task replies are passed on to the task centre by the same kind of lookup.
 */
#include "hall/MJHall/mjhall_rooms_layer.h"

#include <algorithm>
#include <cmath>

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunSound.h"
#include "core/GlobalFunTable.h"
#include "core/GlobalFunView.h"
#include "core/Table.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/protoTrans.h"
#include "core/redBag_UIglobal.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_help.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MJHall/mjhall_set.h"
#include "hall/PlazaNeighbours.h"
#include "hall/RecordFields.h"
#include "hall/TaskCentreTarget.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"

namespace hall {
namespace {

using nlohmann::json;

// An unset global counts as no; otherwise the value is compared as a number, so only 1 turns the
// host plaza mode on.
bool mosaPlaza() {
    const auto& mosa = core::App::get().globals().Global_Use_MosaPlaza;
    return mosa && core::Value(*mosa).toNumber() == 1;
}

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

// The first two are vertical distances beyond the upper and lower screen edge where the bars wait.
// The last is the sideways inset for devices that need adapting.
constexpr float kOffTop = 100;
constexpr float kOffBottom = -100;
constexpr float kMargin = 40;

}  // namespace

std::shared_ptr<mjhall_rooms_layer> mjhall_rooms_layer::create() {
    auto screen = core::CXUiViewBase::create<mjhall_rooms_layer>("");
    screen->setName(RoomsLayerTarget::kName);
    return screen;
}

// Null when the bar or the child is missing from the layout, so callers test the result before
// using it.
engine::NodePtr mjhall_rooms_layer::topChild(const std::string& name) const {
    return topContainer ? topContainer->getChildByName(name) : nullptr;
}

void mjhall_rooms_layer::onCreate() {
    // The sheets come first because the tiles and layouts name frames out of them.
    mjhall_nodeItem::loadHallSheets();
    loading = core::Loading::create();
    loading->setName("loading");
    loading->setCallBack([] {});
    // The order 10002 keeps the loading view above the popups of this screen, which are added at
    // 10000 and 10001.
    addChild(loading, 10002);
    // Has to be read before putBarsOffScreen below moves the grid. slideIn uses this value as its
    // target, so a later read would make the off-screen place the resting one.
    if (hall_rooms_pageview) pageViewPos_ = hall_rooms_pageview->getPosition();
    wireButtons();
    if (core::DeviceIsAdapter()) {
        // Items on the left move right and items on the right move left, so both groups draw in
        // from the screen edges by kMargin.
        for (const char* name : {"btnBack", "titleBg", "btnHelp"})
            if (auto node = topChild(name)) node->setPositionX(node->getPositionX() + kMargin);
        for (const char* name : {"btn_add_coin", "btnSet", "btn_bag"})
            if (auto node = topChild(name)) node->setPositionX(node->getPositionX() - kMargin);
        if (bottomContainer)
            bottomContainer->setPositionX(bottomContainer->getPositionX() - kMargin);
    }
    enableAdaptImageBgFor1024();
    putBarsOffScreen();
    // The back key leaves, unless the host's own plaza runs the hall.
    if (!mosaPlaza()) {
        auto listener = engine::EventListenerKeyboard::create();
        // The listener holds the screen weakly, so it does not keep it alive, and a key released
        // after the screen is gone does nothing.
        std::weak_ptr<engine::Node> weak = shared_from_this();
        listener->onKeyReleased = [weak](engine::KeyCode key, engine::Event*) {
            auto self = std::static_pointer_cast<mjhall_rooms_layer>(weak.lock());
            if (!self || key != engine::KeyCode::KEY_BACK) return;
            auto& help = bridge::help::getInstance();
            // An SDK view that is showing takes the back key first; the screen itself is left only
            // when none is visible.
            if (help.isVisiblySDK().toNumber() == 1.0)
                help.backSDK();
            else
                self->onBackClick();
        };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener, this);
    }
}

// Most buttons share one handler, ontouch_event, which tells them apart by node name. Renaming a
// node in the layout therefore breaks both the lookup here and the branch there. Quick start has a
// handler of its own, as it hands its button on to a callback.
void mjhall_rooms_layer::wireButtons() {
    auto dispatch = [this](engine::ui::Widget& widget) {
        ontouch_event(widget.shared_from_this());
    };
    auto wire = [&](const engine::NodePtr& node, const char* event) {
        core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(node), dispatch, true,
                            event ? record(event) : nullptr);
    };
    if (auto back = topChild("btnBack")) {
        wire(back, "g_event_yxcdc_fh");
        if (mosaPlaza()) back->setVisible(false);
    }
    wire(topChild("btnSet"), "g_event_yxcdc_sz");
    wire(topChild("btnHelp"), "g_event_yxcdc_bz");
    wire(topChild("btn_bag"), "g_event_yxcdc_wpl");
    if (auto coin = topChild("btn_add_coin"))
        wire(coin->getChildByName("addCoin"), "g_event_yxcdc_cz");
    if (bottomContainer)
        core::onCustomTouch(
            bottomContainer->getChildByName<engine::ui::Widget>("btn_quickStart"),
            [this](engine::ui::Widget& widget) { quickStart(widget.shared_from_this()); });
}

// Wires the back button again with the same handler as wireButtons but with the caller's event
// record, so leaving works as before and only the reported event differs.
void mjhall_rooms_layer::setBackEvent(const core::EventRecord& back) {
    auto button = std::dynamic_pointer_cast<engine::ui::Widget>(topChild("btnBack"));
    core::onCustomTouch(
        button, [this](engine::ui::Widget& widget) { ontouch_event(widget.shared_from_this()); },
        true, &back);
}

// ---- the plan grid ----

void mjhall_rooms_layer::refreshRoomsList(const std::vector<core::PlanNode>& plans, int64_t page,
                                          bool /*flag*/, RoomsCallbacks callbacks,
                                          const json& game) {
    // These fields are set before the grid is built: customPageViewData takes its page size from
    // roomOverFour_, and tile taps look into callbacks_. The game record must be a JSON object,
    // since value() further down throws on anything else.
    callbacks_ = std::move(callbacks);
    dataGroup = plans;
    pageid = page;
    room_data = game;
    roomOverFour_ = plans.size() > 4;
    // Up to four plans get a 2 by 2 page with wider columns; from five on, a page is 3 by 2. Five
    // plans thus still fit on one page.
    if (roomOverFour_)
        customPageViewData(plans, 3, 2, 206, 320, mjhall_nodeItem::kPlan);
    else
        customPageViewData(plans, 2, 2, 206, 350, mjhall_nodeItem::kPlan);
    const double gameid = numberOf(room_data, "gameid");
    if (auto help = topChild("btnHelp")) {
        // For these ids the button stays hidden whatever mjhall_help would answer; other games
        // leave the choice to showHelpBtn.
        const bool never =
            gameid == 725 || gameid == 711 || gameid == 516 || gameid == 726 || gameid == 10519;
        help->setVisible(!never && mjhall_help::showHelpBtn(static_cast<int64_t>(gameid)));
    }
    if (gameid == 725 && bottomContainer) bottomContainer->setVisible(false);
    const std::string config = room_data.value("customConfigStr", std::string());
    // title_name is a sprite frame name and counts only if that frame is already in the cache. A
    // configured title whose sheet is not loaded falls through to the text branch, just like a
    // game without one.
    const core::Value title = core::stringToTable(config)->get(core::Value("title_name"));
    auto titleBg = topChild("titleBg");
    if (!title.isNil() && titleBg &&
        engine::SpriteFrameCache::instance().hasSpriteFrame(title.toText())) {
        if (auto image = titleBg->getChildByName<engine::ui::ImageView>("titleImage"))
            image->loadTexture(title.toText(), engine::ui::TextureResType::PLIST);
    } else if (titleBg) {
        // No title art for the game yet: its name stands there.
        if (auto text = titleBg->getChildByName<engine::ui::Text>("Text_title"))
            text->setString(room_data.value("kindname", std::string()));
    }
    refreshFundInfo();
}

void mjhall_rooms_layer::customPageViewData(const std::vector<core::PlanNode>& plans, int columns,
                                            int rows, float rowStep, float columnStep,
                                            int tileType) {
    if (!hall_rooms_pageview) return;
    // Must equal columns times rows as passed by refreshRoomsList, 3 x 2 or 2 x 2. The slot
    // arithmetic below relies on it; a mismatch would leave gaps or put tiles outside the block.
    const int perPage = roomOverFour_ ? 6 : 4;
    const int count = static_cast<int>(plans.size());
    // Division rounded up: 7 plans at 6 per page give (7 + 5) / 6 = 2 pages, and no plans give (0
    // + 3) / 4 = 0, so no page is created.
    const int pages = (count + perPage - 1) / perPage;
    hall_rooms_pageview->setSwallowTouches(false);
    const auto size = hall_rooms_pageview->getContentSize();
    std::vector<std::shared_ptr<engine::ui::Layout>> layouts;
    for (int i = 1; i <= pages; ++i) {
        const std::string name = "PageView" + std::to_string(i);
        // Pages are kept between refreshes and found again by their name, which counts from 1.
        auto page = std::dynamic_pointer_cast<engine::ui::Layout>(
            hall_rooms_pageview->getChildByName(name));
        if (!page) {
            page = engine::ui::Layout::create();
            page->setContentSize(size);
            page->setName(name);
            page->setTag(i);
            hall_rooms_pageview->addPage(page);
        }
        layouts.push_back(page);
    }
    // The indicator: one dot per page, below the grid, when there are pages to turn.
    if (auto old = getChildByName("pageIndicator")) old->removeFromParent();
    if (pages > 1) {
        auto dots = engine::Node::create();
        dots->setName("pageIndicator");
        // Below the page view where it comes to rest: it may still stand off
        // the screen, waiting to slide in.
        const auto anchor = hall_rooms_pageview->getAnchorPoint();
        // Horizontally the middle of the grid, vertically 8 above its lower edge, whatever its
        // anchor. With an anchor of 0.5, 0.5 this is x = pageViewPos_.x and y = pageViewPos_.y -
        // height / 2 + 8.
        engine::Vec2 at{pageViewPos_.x + (0.5f - anchor.x) * size.width,
                        pageViewPos_.y - anchor.y * size.height + 8};
        // The point is in the space of the grid's parent, while the dots are children of the
        // screen, so it goes through world space. Being outside the grid, the dots stay still
        // while pages turn.
        if (auto parent = hall_rooms_pageview->getParent()) at = parent->convertToWorldSpace(at);
        dots->setPosition(convertToNodeSpace(at));
        for (int i = 0; i < pages; ++i) {
            auto dot = engine::ui::Layout::create();
            dot->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
            dot->setBackGroundColor(i == 0 ? engine::Color3B{255, 255, 255}
                                           : engine::Color3B{110, 110, 140});
            dot->setContentSize({12, 12});
            // Dots stand 24 apart around the centre, and the -6 is half of a dot's 12, which
            // centres each square on its point. Three pages give x = -30, -6 and 18, so the
            // middles lie at -24, 0 and 24.
            dot->setPosition({(static_cast<float>(i) - (pages - 1) / 2.0f) * 24 - 6, -6});
            dots->addChild(dot);
        }
        addChild(dots, 5);
        // The white dot follows the page turned to.
        std::weak_ptr<engine::Node> weakDots = dots;
        // A later refresh removes these dots and may build new ones. The weak pointer lets a
        // listener tied to removed dots return without touching them.
        hall_rooms_pageview->addEventListener(
            [weakDots](engine::ui::PageView* view, engine::ui::PageView::EventType) {
                auto shown = weakDots.lock();
                if (!shown) return;
                const auto& all = shown->getChildren();
                for (size_t i = 0; i < all.size(); ++i)
                    if (auto dot = std::dynamic_pointer_cast<engine::ui::Layout>(all[i]))
                        dot->setBackGroundColor(static_cast<long>(i) == view->getCurrentPageIndex()
                                                    ? engine::Color3B{255, 255, 255}
                                                    : engine::Color3B{110, 110, 140});
            });
    }
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // Whether a tile is timed is fixed when the tile is made, but the callback is fetched from
    // callbacks_ at the tap. Tiles kept over a refresh therefore call the newly supplied
    // callbacks.
    auto tap = [weak](bool timed) {
        return [weak, timed](const std::shared_ptr<engine::ui::Button>& button) {
            auto self = std::static_pointer_cast<mjhall_rooms_layer>(weak.lock());
            if (!self) return;
            auto& callback = timed ? self->callbacks_.onMatchTile : self->callbacks_.onRoomTile;
            if (callback) callback(button);
        };
    };
    const float blockW = columnStep * static_cast<float>(columns);
    const float blockH = rowStep * static_cast<float>(rows);
    for (int n = 1; n <= count; ++n) {
        const core::PlanNode& plan = plans[n - 1];
        const int pageIndex = (n - 1) / perPage;
        // Slots run from 1 to perPage, so a remainder of 0 means the last slot. At 6 per page, n =
        // 6 gives page 0, slot 6, and n = 7 gives page 1, slot 1.
        int slot = n % perPage;
        if (slot == 0) slot = perPage;
        auto& page = layouts[pageIndex];
        const std::string name = std::to_string(plan.info.plan_id());
        // The plan id serves as the tile's name, so a refresh finds the tile already on that page
        // and updates it instead of stacking a second one. Only new tiles join gameBtnList.
        auto tile = std::dynamic_pointer_cast<mjhall_nodeItem>(page->getChildByName(name));
        if (!tile) {
            const bool timed = plan.info.plan_type() == 2;
            // Plans of these two pages get the merged layout, unless they are timed (plan_type 2);
            // timed ones keep the caller's tile type.
            const bool folded = plan.page_id == 723 || plan.page_id == 730;
            tile = mjhall_nodeItem::create(
                tap(timed), folded && !timed ? mjhall_nodeItem::kMergedPlan : tileType);
            page->addChild(tile);
            gameBtnList.push_back(tile);
        }
        tile->refreshPortraitHallRoomData(plan);
        tile->setName(name);
        tile->setTag(plan.info.plan_id());
        const int column = (slot - 1) % columns;
        const int row = (slot - 1) / columns;
        const float left = (size.width - blockW) / 2;
        const float topY = (size.height + blockH) / 2;
        // Tiles are placed by their centres within a block centred on the page; rows count
        // downwards while y grows upwards. With 3 columns, slot 5 is column 1, row 1: x = width /
        // 2 - 480 + 320 * 1.5 = width / 2, and y = height / 2 + 206 - 206 * 1.5 = height / 2 -
        // 103.
        tile->setPosition({left + columnStep * (static_cast<float>(column) + 0.5f),
                           topY - rowStep * (static_cast<float>(row) + 0.5f)});
    }
}

// ---- buttons ----

void mjhall_rooms_layer::ontouch_event(const engine::NodePtr& node) {
    // A name that matches no branch is ignored. The shop is built by a hook in PlazaNeighbours;
    // when the hook is not set or returns null, the tap has no effect.
    if (!node) return;
    const std::string name = node->getName();
    if (name == "addCoin") {
        const PlazaNeighbours* neighbours = PlazaNeighbours::find();
        if (!neighbours || !neighbours->mjhall_shop) return;
        if (auto shop = neighbours->mjhall_shop(shared_from_this())) {
            shop->setName(kShopName);
            addChild(shop, 10000);
        }
    } else if (name == "btnBack") {
        onBackClick();
    } else if (name == "btnSet") {
        onSettingClick();
    } else if (name == "btnHelp") {
        if (getChildByName(kHelpName)) return;
        auto help = mjhall_help::create("", static_cast<int64_t>(numberOf(room_data, "gameid")));
        help->setName(kHelpName);
        addChild(help, 10000);
    } else if (name == "btn_bag") {
        onPocketClick();
    }
}

void mjhall_rooms_layer::onSettingClick() {
    // The child's name doubles as the open flag: while settings are showing, another tap adds no
    // second copy. Help and the bag use the same test.
    if (getChildByName(kSettingName)) return;
    auto settings = mjhall_set::create();
    settings->setName(kSettingName);
    addChild(settings, 10000);
}

void mjhall_rooms_layer::onPocketClick() {
    if (getChildByName(kBagName)) return;
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->mjhall_pocket) return;
    // The callback is copied into the bag's closure, so the bag neither refers to this screen nor
    // depends on callbacks_ staying unchanged while it is open.
    auto jump = callbacks_.jumptoMatch;
    if (auto bag = neighbours->mjhall_pocket([jump] {
            if (jump) jump();
        })) {
        bag->setName(kBagName);
        addChild(bag, 10001);
    }
}

void mjhall_rooms_layer::quickStart(const engine::NodePtr& button) {
    // dataOf gives null for a button that belongs to no tile, so the level is set only where tile
    // data exists. It is written before the callback runs, so the callback can already read it.
    if (auto* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr) data->level = 2;
    if (callbacks_.quickStart) callbacks_.quickStart(button, room_data, loading);
    core::UserInfo::getInstance().setLastGame(pageid);
}

void mjhall_rooms_layer::setQuickStartGameName() {
    auto quick = bottomContainer ? bottomContainer->getChildByName("btn_quickStart") : nullptr;
    auto label = quick ? quick->getChildByName<engine::ui::Text>("Text_gameName") : nullptr;
    if (!label) return;
    const auto name =
        core::UserInfo::getGameNameByGameId(static_cast<int64_t>(numberOf(room_data, "gameid")));
    // The level text is optional and is appended to the game's name. If no name is known for the
    // id, the label is cleared even when a level was returned.
    const std::string level =
        callbacks_.getQuickStartGameName ? callbacks_.getQuickStartGameName(pageid) : "";
    label->setString(name ? *name + level : "");
}

// Runs on each Fund_Change as well as after a list refresh. The quick start label is renewed along
// with the balance, but only if the opener supplied a source for the level.
void mjhall_rooms_layer::refreshFundInfo() {
    auto coin = topChild("btn_add_coin");
    if (auto text = coin ? coin->getChildByName<engine::ui::Text>("Text_Coin") : nullptr)
        text->setString(core::format_number(core::Value(static_cast<double>(
                                                core::UserInfo::getInstance().redBag_coin)))
                            .value_or("0"));
    if (callbacks_.getQuickStartGameName) setQuickStartGameName();
}

void mjhall_rooms_layer::hideLoadingView() {
    if (loading) loading->hide();
}

// ---- entering and leaving ----

void mjhall_rooms_layer::putBarsOffScreen() {
    const auto size = engine::Director::getInstance().getVisibleSize();
    if (topContainer) topContainer->setPositionY(size.height + kOffTop);
    if (bottomContainer) bottomContainer->setPositionY(kOffBottom);
    if (hall_rooms_pageview)
        hall_rooms_pageview->setPositionX(size.width +
                                          hall_rooms_pageview->getContentSize().width / 2);
}

void mjhall_rooms_layer::slideIn() {
    const auto size = engine::Director::getInstance().getVisibleSize();
    // A move still running from an earlier entry is stopped first, or two moves would pull the
    // same node to different places.
    for (const engine::NodePtr& node :
         {engine::NodePtr(topContainer), engine::NodePtr(bottomContainer),
          engine::NodePtr(hall_rooms_pageview)})
        if (node) node->stopAllActions();
    if (topContainer)
        core::global_moveTo(topContainer, {topContainer->getPositionX(),
                                           size.height - topContainer->getContentSize().height});
    if (bottomContainer) core::global_moveTo(bottomContainer, {bottomContainer->getPositionX(), 0});
    if (hall_rooms_pageview) core::global_moveTo(hall_rooms_pageview, pageViewPos_);
}

void mjhall_rooms_layer::onEnter() {
    core::CXUiViewBase::onEnter();
    // Allows leaving again; onBackClick sets the flag and ignores further calls until the next
    // entry.
    leaving_ = false;
    core::setEventPage("mjhall_rooms_layer");
    auto self = shared_from_this();
    // Entering again (back from a game) replaces this screen's own listeners.
    listeners_.forget("Fund_Change");
    listeners_.forget("Hide_Loading_View");
    listeners_.listen(self, "Fund_Change", [](engine::Node& node, auto&) {
        static_cast<mjhall_rooms_layer&>(node).refreshFundInfo();
    });
    listeners_.listen(self, "Hide_Loading_View", [](engine::Node& node, auto&) {
        static_cast<mjhall_rooms_layer&>(node).hideLoadingView();
    });
    core::App::get().globals().global_nPosWhenQuitFromGame = 2;
    slideIn();
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    // The hall stopped its music as this scene covered it; music that plays
    // already goes on.
    auto& audio = engine::AudioEngine::getInstance();
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kMusic, true);
    core::refreshMusicSetting();
    setQuickStartGameName();
    hub::DataTransBuilders::get().onSend_TaskSystemListReq(1, core::redBag_UIglobal::clientOsCode(),
                                                           2);
    std::weak_ptr<engine::Node> weak = self;
    // The jump waits 0.3 seconds after entry and holds the screen weakly, so it is dropped if the
    // screen has been destroyed by then.
    scheduleOnce(
        [weak](float) {
            if (auto screen = std::static_pointer_cast<mjhall_rooms_layer>(weak.lock()))
                screen->runTaskJump();
        },
        0.3f, "taskJump");
}

// Opens the plan a task asked for as if its tile had been tapped, with the same choice between
// match and room callback. If no tiles exist yet, the request stays in room_data and is tried at
// the next entry.
void mjhall_rooms_layer::runTaskJump() {
    if (!room_data.contains("task_signup_planid") || gameBtnList.empty()) return;
    const auto plan = static_cast<int64_t>(numberOf(room_data, "task_signup_planid"));
    for (const auto& tile : gameBtnList) {
        const TileButtonData& data = tile->data();
        if (!data.plan || data.plan->info.plan_id() != plan) continue;
        auto& callback =
            data.plan->info.plan_type() == 2 ? callbacks_.onMatchTile : callbacks_.onRoomTile;
        if (callback) callback(tile->Image_bg);
    }
    // Erased whether or not a tile matched, so coming back from the opened room does not trigger
    // the jump again.
    room_data.erase("task_signup_planid");
}

void mjhall_rooms_layer::onExit() {
    // Parks the bars again so that the slideIn of the next entry starts from outside the view.
    putBarsOffScreen();
    // Only this screen's listeners: the hall and other screens keep theirs.
    listeners_.forgetAll();
    core::CXUiViewBase::onExit();
}

void mjhall_rooms_layer::onBackClick() {
    // A second back tap or key press before the scene is gone would pop another scene, the one
    // beneath this screen.
    if (leaving_) return;
    leaving_ = true;
    setVisible(false);
    putBarsOffScreen();
    engine::Director::getInstance().popScene();
}

// ---- task replies while this is the current screen ----

void mjhall_rooms_layer::taskSystemListRsp(const bs::clientex::TaskSystemListRsp& reply) {
    engine::NodePtr centre = getChildByName(TaskCentreTarget::kName);
    // onEnter asks for this list on each entry, so replies also arrive with no task centre open.
    // They are dropped here, before the result check, and so raise no error tip either.
    if (!centre) return;
    if (reply.result() == 1) {
        hub::DataTrans::getInstance().onTip(reply.result_info(), 1);
        return;
    }
    if (auto* target = dynamic_cast<TaskCentreTarget*>(centre.get()))
        target->taskSystemListRsp(
            core::protoTrans::RepeatedToTable<bs::clientex::TaskSystemItem>(reply.tasksys_items()),
            pageid, false);
}

void mjhall_rooms_layer::drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& reply) {
    // A result of 1 means failure and carries the message to show; other values are handled as
    // success.
    if (reply.result() == 1) {
        hub::DataTrans::getInstance().onTip(reply.result_info(), 1);
        return;
    }
    // The cast gives null both when no centre is open and when the child is of another type; in
    // either case a plain tip confirms the gift.
    if (auto* target =
            dynamic_cast<TaskCentreTarget*>(getChildByName(TaskCentreTarget::kName).get()))
        target->drawTaskSystemGiftRsp(reply);
    else
        hub::DataTrans::getInstance().onTip("领取成功", 1);
    // The gift may have changed the balance, so the fund is queried again, though only after a
    // successful draw.
    hub::DataTransBuilders::get().onSend_QueryFundReq();
}

}  // namespace hall
