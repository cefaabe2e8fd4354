/*
 * Shows the games of one group as tiles on a paged view, with a title, the balance and a
 * quick-start button. onCreate wires the layout and notes its resting places;
 * onRefreshGameListView then takes a group's record, expands it to one record per game, filters
 * and sorts these into datalist_, and has layTiles build the pages. Presses on tiles go to the
 * hall screen, reached through the weak plaza_. onEnter slides the parts in, and onBackClick hides
 * the layer, puts the parts back outside the stage and announces "enter_hall".
 */
#include "hall/MJHall/mjhall_gameLayer.h"

#include <algorithm>
#include <cmath>

#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunSound.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "core/olvconfig.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MJHall/mjhall_set.h"
#include "hall/PlazaNeighbours.h"
#include "hall/RecordFields.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"

namespace hall {
namespace {
// The web game of group 20 and the coming-soon picture beside it.
constexpr int64_t kWebGameId = 9998;
constexpr const char* kComingSoonFrame = "Level2_jqqd.png";

using nlohmann::json;

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

// The per-game fields of a group and their parallel lists.
constexpr std::pair<const char*, const char*> kMembers[] = {
    {"pageid", "pageId_list"},
    {"zipKey", "zipKey_list"},
    {"gameid", "gameId_list"},
    {"path", "path_list"},
    {"customConfigStr", "customConfigStr_list"},
    {"gameicon", "gameicon_list"},
    {"highlight_2", "highlight_2_list"},
    {"showOrder", "showOrder_list"},
    {"highlight2_icon", "highlight2_icon_list"}};

// How far the corner buttons move inwards on a device for which DeviceIsAdapter() holds.
constexpr float kMargin = 40;

// The enter and back click records of the games of the card-game group; the
// back record goes with the tile to the rooms screen it opens.
struct GameClicks {
    // The tile's game id is the key; a game without a row here gets a tile without click records.
    int64_t gameid;
    const char* enter;
    const char* back;
};
constexpr GameClicks kGameClicks[] = {
    {518, "g_event_ddz_btn_enter_jd", "g_event_ddz_btn_back_jd"},
    {523, "g_event_ddz_btn_enter_lz", "g_event_ddz_btn_back_lz"},
    {501, "g_event_ddz_btn_enter_qwe", "g_event_ddz_btn_back_qwe"},
    {505, "g_event_ddz_btn_enter_bxp", "g_event_ddz_btn_back_bxp"},
    {524, "g_event_ddz_btn_enter_happy", "g_event_ddz_btn_back_happy"},
};
const GameClicks* clicksOf(int64_t gameid) {
    for (const auto& clicks : kGameClicks)
        if (clicks.gameid == gameid) return &clicks;
    return nullptr;
}

// The page whose game stands in the coming-soon picture's place.
constexpr int64_t kComingSoonPage = 604;
constexpr const char* kIndicatorName = "pageIndicator";
// The card game's match entry picture on the match tile.
constexpr const char* kMatchTile = "hall_new/plaza/nodeItems/tile_match.png";

}  // namespace

std::shared_ptr<mjhall_gameLayer> mjhall_gameLayer::create() {
    return core::CXUiViewBase::create<mjhall_gameLayer>("");
}

engine::NodePtr mjhall_gameLayer::topChild(const std::string& name) const {
    return topContainer ? topContainer->getChildByName(name) : nullptr;
}

// Null when the plaza has gone or is not an mjhall_landScape, so the result is checked at each
// use.
std::shared_ptr<mjhall_landScape> mjhall_gameLayer::hall() const {
    return std::dynamic_pointer_cast<mjhall_landScape>(plaza_.lock());
}

void mjhall_gameLayer::onCreate() {
    // The sheets come first: titles, figures and tiles are later asked for by frame name, and a
    // frame that is not loaded is skipped.
    mjhall_nodeItem::loadHallSheets();
    loading = core::Loading::create();
    loading->setCallBack([] {});
    // 10002 lies above the shop and the settings, which are added at 10000, and below the version
    // label at 20000.
    addChild(loading, 10002);
    // The resting size and place are noted before anything moves or resizes the page view.
    // hall_effect slides back to this place, onBackClick restores this size, and the page dots are
    // placed from both.
    if (hall_rooms_pageview) {
        pageViewSize_ = hall_rooms_pageview->getContentSize();
        pageViewPos_ = hall_rooms_pageview->getPosition();
    }
    if (Image_1) image1Pos_ = Image_1->getPosition();
    // The widget is passed on as a shared pointer because ontouch_event, and the bag callback
    // behind it, take a node pointer.
    auto dispatch = [this](engine::ui::Widget& widget) {
        ontouch_event(widget.shared_from_this());
    };
    auto wire = [&](const engine::NodePtr& node, const char* event, core::CustomTouchCallback fn) {
        core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(node), std::move(fn),
                            true, record(event));
    };
    if (bottomContainer)
        wire(bottomContainer->getChildByName("btn_quickStart"), "g_event_groupgame_btnQuickStart",
             [this](engine::ui::Widget&) { quickStart(); });
    if (auto back = topChild("btnBack")) {
        wire(back, "g_event_groupgame_btnBack", [this](engine::ui::Widget&) { onBackClick(); });
        // The button is wired in either case; a value of 1 merely hides it.
        const auto& mosa = core::App::get().globals().Global_Use_MosaPlaza;
        if (mosa && core::Value(*mosa).toNumber() == 1) back->setVisible(false);
    }
    wire(topChild("btn_bag"), "g_event_groupgame_btn_bag", dispatch);
    wire(topChild("btnSet"), "g_event_groupgame_btnSet", dispatch);
    if (auto coin = topChild("btn_add_coin"))
        wire(coin->getChildByName("addCoin"), "g_event_groupgame_addCoin", dispatch);
    // The parts at the left edge move right and those at the right edge move left: a back button
    // at x 60 goes to 100, a bag button at 1200 to 1160. The page view is not moved here, so the
    // place noted above stays right.
    if (core::DeviceIsAdapter()) {
        for (const char* name : {"btnBack", "titleBg"})
            if (auto node = topChild(name)) node->setPositionX(node->getPositionX() + kMargin);
        for (const char* name : {"btn_add_coin", "btn_bag", "btnSet", "btnHelp"})
            if (auto node = topChild(name)) node->setPositionX(node->getPositionX() - kMargin);
        if (bottomContainer)
            bottomContainer->setPositionX(bottomContainer->getPositionX() - kMargin);
    }
    enableAdaptImageBgFor1024();
    version_ = engine::ui::Text::create("1.0.0", "", 15);
    version_->setName("versionLabel");
    version_->setOpacity(180);
    version_->setAnchorPoint({0, 0});
    version_->setPosition({10, 6});
    // Hidden until ShowAppBottomInfo is given a key.
    version_->setVisible(false);
    addChild(version_, 20000);
}

void mjhall_gameLayer::onEnter() {
    core::CXUiViewBase::onEnter();
    hall_effect("enter");
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    auto& audio = engine::AudioEngine::getInstance();
    // Music that is already playing, such as the hall's, goes on without starting over.
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kMusic, true);
    core::refreshMusicSetting();
    core::setEventPage("mjhall_gameLayer");
}

// Makes one record per entry of "pageId_list". Each is a copy of the group's record in which the
// entries at the same index of the parallel lists replace the single fields. A list that is too
// short leaves the group's own value: with pages [601, 602] and zip keys [7], the first game gets
// zipKey 7 and the second keeps the group's zipKey. Without a page list there are no games.
json mjhall_gameLayer::expandGroup(const json& room_data) {
    json games = json::array();
    const auto pages = room_data.find("pageId_list");
    if (pages == room_data.end() || !pages->is_array()) return games;
    for (size_t i = 0; i < pages->size(); ++i) {
        json game = room_data;
        for (const auto& [field, list] : kMembers) {
            const auto it = room_data.find(list);
            if (it != room_data.end() && it->is_array() && i < it->size()) game[field] = (*it)[i];
        }
        games.push_back(std::move(game));
    }
    return games;
}

// Takes over a new group and rebuilds the screen from it. Data that is not an object is ignored
// and the former group stays. data describes the games to show; base is the record that decides
// the kind of group, and with it the layout.
void mjhall_gameLayer::onRefreshGameListView(const json& data, std::weak_ptr<engine::Node> plaza,
                                             const json& base) {
    if (!data.is_object()) return;
    room_data = data;
    base_room_data = base;
    plaza_ = std::move(plaza);
    auto& frames = engine::SpriteFrameCache::instance();
    // value() falls back to the empty string for a missing key only; a field of another type
    // throws, so these texts must be strings when present.
    const std::string title = room_data.value("title_name", std::string());
    if (auto titleBg = topChild("titleBg")) {
        auto image = titleBg->getChildByName<engine::ui::ImageView>("titleImage");
        // The title is used as a frame name first. If no such frame is loaded, or there is no
        // image to hold it, the group's "kindname" is written as text.
        if (image && frames.hasSpriteFrame(title))
            image->loadTexture(title, engine::ui::TextureResType::PLIST);
        else if (auto text = titleBg->getChildByName<engine::ui::Text>("Text_title"))
            text->setString(room_data.value("kindname", std::string()));
    }
    const std::string figure = room_data.value("ren_img", std::string());
    if (Image_1 && frames.hasSpriteFrame(figure))
        Image_1->loadTexture(figure, engine::ui::TextureResType::PLIST);
    showBackground();
    json games = expandGroup(room_data);
    // While this holds, the records' own "visible" is overwritten: games 503 and 10518 are shown
    // and the others are dropped by the filter below.
    const bool review = bridge::help::getInstance().getU8LogonType().toText() == "u8logon" &&
                        core::getU8CheckState() == 1;
    datalist_ = json::array();
    for (json& game : games) {
        if (review) {
            const double id = numberOf(game, "gameid");
            game["visible"] = id == 503 || id == 10518 ? 1 : 0;
        }
        if (numberOf(game, "visible") == 1) datalist_.push_back(std::move(game));
    }
    // The sort is stable, so games of equal order keep their place in the group's lists: orders 2,
    // 1, 2 for A, B, C give B, A, C.
    std::stable_sort(datalist_.begin(), datalist_.end(), [](const json& a, const json& b) {
        return numberOf(a, "showOrder") < numberOf(b, "showOrder");
    });
    const double group = numberOf(base_room_data, "group");
    // layTiles makes the same test; the two must agree, since the width set here is meant for the
    // columns chosen there.
    const bool cardGroup = group == 3 && numberOf(base_room_data, "gameid") == 518;
    const auto visible = engine::Director::getInstance().getVisibleSize();
    // The size must be set before layTiles, which reads it for new pages and for the cells. On a
    // stage 1280 wide the card group gets 1030 and group 20 the full 1280; other groups return to
    // the layout's own size, which a wider group may have changed.
    if (hall_rooms_pageview) {
        if (cardGroup)
            hall_rooms_pageview->setContentSize({visible.width - 250, pageViewSize_.height});
        else if (group == 20)
            hall_rooms_pageview->setContentSize({visible.width, pageViewSize_.height});
        else
            hall_rooms_pageview->setContentSize(pageViewSize_);
    }
    if (Image_1) Image_1->setVisible(group != 20);
    layTiles();
    setQuickStartGameName();
    refreshFundInfo();
    if (room_data.contains("task_signup_planid")) {
        std::weak_ptr<engine::Node> weak = shared_from_this();
        // The layer's own timer: it ends with the layer.
        scheduleOnce(
            [weak](float) {
                // A static cast is enough, as the weak pointer was made from this layer.
                if (auto self = std::static_pointer_cast<mjhall_gameLayer>(weak.lock()))
                    self->runTaskJump();
            },
            0.3f, "taskJump");
    }
}

void mjhall_gameLayer::showBackground() {
    // With no name or no such file the background of the former group stays.
    const std::string name = room_data.value("bg_img", std::string());
    if (name.empty() || !Panel_Container) return;
    const std::string path = "hall_new/res/" + name;
    if (engine::FileUtils::getInstance().isFileExist(path))
        Panel_Container->setBackGroundImage(path);
}

// Opens the game a task points to, as if its tile had been tapped: the first tile whose page id
// equals the group's "pageid". Nothing happens when that game was filtered out or the hall has
// gone.
void mjhall_gameLayer::runTaskJump() {
    auto h = hall();
    if (!h || !room_data.contains("task_signup_planid")) return;
    const double page = numberOf(room_data, "pageid");
    for (const auto& tile : tiles_) {
        json record = tile->data().nodeData;
        if (numberOf(record, "pageid") != page) continue;
        // The plan id goes into the tile's own data before the jump, because two of the three ways
        // below hand over just the button and not the record.
        record["task_signup_planid"] = room_data["task_signup_planid"];
        tile->setNodeData(record);
        const double zipKey = numberOf(record, "zipKey");
        const double id = numberOf(record, "gameid");
        // A game with a zip key goes through the download check first, except 516 and 726, which
        // go to the hall's own rooms call. In developer mode, or with a zip key of 0, the rooms
        // are entered directly.
        if (!core::olvconfig::get().OLV_DEV_MODE && zipKey > 0) {
            if (id == 516 || id == 726)
                h->onClickTargetRoomsLayer(tile->Image_bg);
            else
                h->checkDownloadAndUpdate(static_cast<int64_t>(zipKey), tile->Image_bg);
        } else {
            h->enterTargetRoomsLayer(record, tile->data().eventBack);
        }
        return;
    }
}

// Rebuilds pages and tiles from datalist_. Page widgets are kept between groups and found again by
// name; their contents are always made anew.
void mjhall_gameLayer::layTiles() {
    if (!hall_rooms_pageview) return;
    const double group = numberOf(base_room_data, "group");
    const bool cardGroup = group == 3 && numberOf(base_room_data, "gameid") == 518;
    const bool wide = cardGroup || group == 20;
    const int rows = 2;
    const int columns = wide ? 3 : 2;
    const int perPage = rows * columns;
    const int count = static_cast<int>(datalist_.size());
    // Rounds up: 7 games at 6 a page give (7 + 5) / 6 = 2 pages, 8 games at 4 a page give (8 + 3)
    // / 4 = 2, and no games give 0.
    pageIdex_ = (count + perPage - 1) / perPage;
    const auto size = hall_rooms_pageview->getContentSize();
    hall_rooms_pageview->setSwallowTouches(false);
    pages_.clear();
    tiles_.clear();
    for (int i = 1; i <= pageIdex_; ++i) {
        const std::string name = "PageView" + std::to_string(i);
        auto page = std::dynamic_pointer_cast<engine::ui::Layout>(
            hall_rooms_pageview->getChildByName(name));
        if (!page) {
            page = engine::ui::Layout::create();
            page->setContentSize(size);
            page->setName(name);
            page->setTag(i);
            hall_rooms_pageview->addPage(page);
        }
        page->removeAllChildren();
        pages_.push_back(page);
    }
    // Pages left from a larger group stay empty.
    for (const auto& item : hall_rooms_pageview->getItems())
        if (std::find(pages_.begin(), pages_.end(), item) == pages_.end())
            item->removeAllChildren();
    // A new group starts on its first page: one after a larger group would
    // otherwise open on a page this group leaves empty.
    if (hall_rooms_pageview->getCurrentPageIndex() >= pageIdex_)
        hall_rooms_pageview->setCurrentPageIndex(pageIdex_ > 0 ? 0 : -1);
    addPageIndicator(pageIdex_);
    // Weak, because the page view belongs to this layer: a listener that owned the layer would
    // keep both alive for good.
    std::weak_ptr<engine::Node> layer = shared_from_this();
    hall_rooms_pageview->addEventListener(
        [layer](engine::ui::PageView* view, engine::ui::PageView::EventType) {
            if (auto self = std::static_pointer_cast<mjhall_gameLayer>(layer.lock()))
                self->checkPageIndexToshowArrow(view->getCurrentPageIndex());
        });
    // Called once by hand so that the fresh dots show the current page before the player has
    // turned one.
    checkPageIndexToshowArrow(hall_rooms_pageview->getCurrentPageIndex());
    std::weak_ptr<engine::Node> weak = plaza_;
    for (int n = 1; n <= count; ++n) {
        const json& game = datalist_[n - 1];
        const double id = numberOf(game, "gameid");
        const bool mole = id == 516 || id == 726;
        // The tap holds the plaza weakly and looks it up when pressed; if the hall has gone, the
        // tap does nothing. 516 and 726 open through the hall's rooms call, other games through
        // onClickGames.
        auto tap = [weak, mole](const std::shared_ptr<engine::ui::Button>& button) {
            auto hall = std::dynamic_pointer_cast<mjhall_landScape>(weak.lock());
            if (!hall) return;
            if (mole)
                hall->onClickTargetRoomsLayer(button);
            else
                hall->onClickGames(button, std::nullopt);
        };
        const GameClicks* clicks = clicksOf(static_cast<int64_t>(id));
        auto tile = mjhall_nodeItem::create(tap, mjhall_nodeItem::kGroupGame,
                                            clicks ? record(clicks->enter) : nullptr,
                                            clicks ? record(clicks->back) : nullptr);
        tile->refreshGameListData(game, 0);
        tile->setName(std::to_string(static_cast<int64_t>(id)));
        tile->setTag(static_cast<int64_t>(id));
        // n and slot count from 1, the page index from 0. At 6 a page, game 7 is slot 1 of page 1,
        // and game 6 has remainder 0, which stands for slot 6 of page 0.
        const int pageIndex = (n - 1) / perPage;
        int slot = n % perPage;
        if (slot == 0) slot = perPage;
        const auto button =
            tile->Image_bg ? tile->Image_bg->getContentSize() : engine::Size{200, 160};
        tile->setPosition(cellCentre(pageIndex, slot, button, columns, rows, cardGroup, count));
        // These two ids have fixed places that replace the computed one. They still use up their
        // slot, so the games after them do not move up.
        if (id == 9999) tile->setPosition({size.width / 2 + 285, size.height / 2 + 95});
        if (id == 778) tile->setPosition({size.width / 2, size.height / 2});
        pages_[pageIndex]->addChild(tile);
        tiles_.push_back(tile);
        const double type = numberOf(game, "gametypeNew");
        if (type == 5 || type == 6 || type == 2)
            if (auto h = hall()) h->refreshGameButtonColor(tile->Image_bg);
    }
    // The extra tiles go on the first page only. A group with no visible game has no page, and
    // then gets none of them.
    if (cardGroup && !pages_.empty()) {
        addMatchTile(*pages_.front(), columns);
        const auto button = !tiles_.empty() && tiles_.front()->Image_bg
                                ? tiles_.front()->Image_bg->getContentSize()
                                : engine::Size{200, 160};
        addComingSoon(*pages_.front(), button, columns);
    }
    if (group == 20 && !pages_.empty()) addWebGameTiles(*pages_.front());
}

void mjhall_gameLayer::addWebGameTiles(engine::ui::Layout& page) {
    std::weak_ptr<engine::Node> weak = plaza_;
    // The press carries a fixed game id, since this tile stands for no record of datalist_. It is
    // not put into tiles_ either, so getButton and the task jump do not find it.
    auto tile = mjhall_nodeItem::create(
        [weak](const std::shared_ptr<engine::ui::Button>&) {
            if (auto hall = std::dynamic_pointer_cast<mjhall_landScape>(weak.lock()))
                hall->onClickH5Game(kWebGameId);
        },
        mjhall_nodeItem::kGroupGame);
    tile->setName(std::to_string(kWebGameId));
    tile->setTag(kWebGameId);
    // The tile never gets refreshGameListData, so these parts are hidden by hand.
    for (const engine::NodePtr& hidden :
         {engine::NodePtr(tile->highlight1), engine::NodePtr(tile->highlight2), tile->nodeWait,
          engine::NodePtr(tile->percentLabel)})
        if (hidden) hidden->setVisible(false);
    if (tile->Image_bg) tile->Image_bg->setTitleText("Dusmere");
    const auto size = page.getContentSize();
    tile->setPosition({size.width / 2 - 275, size.height / 2});
    page.addChild(tile);
    // The coming-soon picture, when its sheet is loaded.
    if (!engine::SpriteFrameCache::instance().hasSpriteFrame(kComingSoonFrame)) return;
    auto soon = engine::ui::ImageView::create(kComingSoonFrame, engine::ui::TextureResType::PLIST);
    soon->setName("comingSoon");
    soon->setTouchEnabled(true);
    core::onCustomTouch(
        soon, [](engine::ui::Widget&) { hub::DataTrans::getInstance().onTipToast("敬请期待"); });
    // Right of the centre and below it; game 9999 has its fixed place at the same distance above,
    // so the two form a column opposite the web game.
    soon->setPosition({size.width / 2 + 285, size.height / 2 - 95});
    page.addChild(soon);
}

// Replaces the row of dots under the page view. The old row is removed first, so repeated calls do
// not stack rows, and a single page gets no dots.
void mjhall_gameLayer::addPageIndicator(int pages) {
    auto parent = hall_rooms_pageview->getParent();
    if (!parent) return;
    if (auto old = parent->getChildByName(kIndicatorName)) old->removeFromParent();
    if (pages <= 1) return;
    // Below the page view's resting place, at its bottom centre.
    const auto size = pageViewSize_;
    const auto anchor = hall_rooms_pageview->getAnchorPoint();
    auto dots = engine::Node::create();
    dots->setName(kIndicatorName);
    // Uses the noted resting place and not the present one, because the view may be outside the
    // stage or on its way in. For place (640, 360), a centred anchor and size 1000 by 500, the row
    // stands at (640, 118), 8 above the lower edge.
    dots->setPosition({pageViewPos_.x + (0.5f - anchor.x) * size.width,
                       pageViewPos_.y - anchor.y * size.height + 8});
    for (int i = 0; i < pages; ++i) {
        auto dot = engine::ui::Layout::create();
        dot->setName("dot" + std::to_string(i + 1));
        dot->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
        dot->setContentSize({12, 12});
        // The dots stand 24 apart around the middle, moved by half their size of 12 because they
        // are placed by their lower left corner. Three pages give x -30, -6 and 18.
        dot->setPosition(
            {(static_cast<float>(i) - static_cast<float>(pages - 1) / 2) * 24 - 6, -6});
        dots->addChild(dot);
    }
    // Added beside the page view and not inside it, so the dots stay put while the pages scroll.
    parent->addChild(dots, hall_rooms_pageview->getLocalZOrder() + 1);
}

// Colours the dot of the current page white and the others grey.
void mjhall_gameLayer::checkPageIndexToshowArrow(long index) {
    if (!hall_rooms_pageview) return;
    // A negative index, which layTiles sets for a group without pages, is taken as page 0.
    if (index < 0) {
        index = 0;
        hall_rooms_pageview->setCurrentPageIndex(0);
        hall_rooms_pageview->scrollToPage(0, 0.1);
    }
    auto parent = hall_rooms_pageview->getParent();
    auto dots = parent ? parent->getChildByName(kIndicatorName) : nullptr;
    if (!dots) return;
    const auto& children = dots->getChildren();
    // The dots were added in page order, so a child's index is its page's index.
    for (size_t i = 0; i < children.size(); ++i)
        if (auto dot = std::dynamic_pointer_cast<engine::ui::Layout>(children[i]))
            dot->setBackGroundColor(static_cast<long>(i) == index ? engine::Color3B{255, 255, 255}
                                                                  : engine::Color3B{110, 110, 140});
}

void mjhall_gameLayer::addComingSoon(engine::ui::Layout& page, const engine::Size& button,
                                     int columns) {
    // When the game of that page is listed, it takes the place itself and the picture is left out.
    for (const auto& game : datalist_)
        if (numberOf(game, "pageid") == static_cast<double>(kComingSoonPage)) return;
    if (!engine::SpriteFrameCache::instance().hasSpriteFrame(kComingSoonFrame)) return;
    auto soon = engine::ui::ImageView::create(kComingSoonFrame, engine::ui::TextureResType::PLIST);
    soon->setName("comingSoon");
    soon->setTouchEnabled(true);
    core::onCustomTouch(
        soon, [](engine::ui::Widget&) { hub::DataTrans::getInstance().onTipToast("敬请期待"); });
    // A cell of the second row's four, after the games there.
    const int count = static_cast<int>(datalist_.size());
    // The first row holds two games beside the match entry, so the third game opens the second
    // row. Two games put the picture in cell 1, three in cell 2 and five in cell 4.
    const int cell = (count + 3 - 1) % 4 + 1;
    const float cellW = soon->getContentSize().width + 15;
    const float left = (page.getContentSize().width - cellW * 4) / 2;
    // The x comes from the picture's own width, four to a row. The y is that of slot 3, the first
    // game of the second row, so the picture stands level with the games there.
    soon->setPosition({left + cellW * (static_cast<float>(cell) - 0.5f),
                       cellCentre(0, 3, button, columns, 2, true, count).y});
    page.addChild(soon);
}

// The centre of a slot, with the grid centred in the page view and rows counted from the top. For
// a view of 700 by 400, a button of 200 by 160 and 2 by 2 cells, a cell is 230 by 176 and the grid
// starts at x 120 and y 376. Slot 1 then lies at (235, 288) and slot 3 at (235, 112).
engine::Vec2 mjhall_gameLayer::cellCentre(int pageIndex, int slot, const engine::Size& button,
                                          int columns, int rows, bool cardGroup, int count) const {
    const auto size = hall_rooms_pageview->getContentSize();
    float cellW = button.width + 30;
    const float cellH = button.height + 16;
    int rowColumns = columns;
    int column = (slot - 1) % columns;
    int row = (slot - 1) / columns;
    if (cardGroup && pageIndex == 0) {
        // The first cell of the first row is the match entry; the games
        // take the two cells after it, then a second row of four.
        if (slot <= 2) {
            // Slots 1 and 2 move one column to the right, to columns 1 and 2, since column 0
            // belongs to the match entry.
            column = slot;
        } else {
            row = 1;
            column = slot - 3;
            rowColumns = 4;
            // The second row holds four, so its cells are narrower. With a button 200 wide they
            // are 168 and take 672 together, close to the 690 of the three cells above.
            cellW = button.width - 32;
        }
    } else if (cardGroup && count >= 3) {
        // The card group's later pages have no match entry and run four to a row, so slot 5 starts
        // the second row.
        rowColumns = 4;
        column = (slot - 1) % 4;
        row = (slot - 1) / 4;
    }
    const float left = (size.width - cellW * static_cast<float>(rowColumns)) / 2;
    const float top = (size.height + cellH * static_cast<float>(rows)) / 2;
    return {left + cellW * (static_cast<float>(column) + 0.5f),
            top - cellH * (static_cast<float>(row) + 0.5f)};
}

// Adds the card group's match entry in the cell that cellCentre leaves free on the first page. Its
// press goes to the hall's jumptoMatch.
void mjhall_gameLayer::addMatchTile(engine::ui::Layout& page, int columns) {
    std::weak_ptr<engine::Node> weak = plaza_;
    auto tile = mjhall_nodeItem::create(
        [weak](const std::shared_ptr<engine::ui::Button>&) {
            if (auto hall = std::dynamic_pointer_cast<mjhall_landScape>(weak.lock()))
                hall->jumptoMatch();
        },
        mjhall_nodeItem::kGroupGame, record("g_event_ddz_btn_enter_bs"));
    tile->setName("gameddzmatch");
    tile->setTag(10501);
    for (const engine::NodePtr& hidden :
         {engine::NodePtr(tile->highlight1), engine::NodePtr(tile->highlight2), tile->nodeWait,
          engine::NodePtr(tile->percentLabel)})
        if (hidden) hidden->setVisible(false);
    if (tile->Image_bg) {
        // The match entry's picture names the entry; the words stand in for it.
        if (engine::FileUtils::getInstance().isFileExist(kMatchTile)) {
            tile->Image_bg->loadTextureNormal(kMatchTile);
            tile->Image_bg->setTitleText("");
        } else {
            tile->Image_bg->setTitleText("比赛场");
        }
    }
    const auto button = tile->Image_bg ? tile->Image_bg->getContentSize() : engine::Size{200, 160};
    // The x is the centre of the first of three columns, moved 16 to the right: with a page 1030
    // wide and a button of 200 it is 285 + 16 = 301. Only the y of cellCentre is used, which is
    // why the plain grid will do.
    tile->setPosition({(page.getContentSize().width - 2 * (button.width + 30)) / 2 + 16,
                       cellCentre(0, 1, button, columns, 2, false, 0).y});
    page.addChild(tile);
}

// Either callback may be empty; both are tested before they are called.
void mjhall_gameLayer::initcallbackfuc(BagCallback bag, QuickStartCallback quick) {
    bagCallBack = std::move(bag);
    quickStartCallBack = std::move(quick);
}

// Sorts presses by the widget's name, so the names here must match those in the layout. Other
// names are ignored.
void mjhall_gameLayer::ontouch_event(const engine::NodePtr& node) {
    if (!node) return;
    const std::string name = node->getName();
    if (name == "addCoin") {
        // The shop comes from a factory that may not be set or may return nothing; in each case
        // the press has no effect.
        const PlazaNeighbours* neighbours = PlazaNeighbours::find();
        if (!neighbours || !neighbours->mjhall_shop) return;
        if (auto shop = neighbours->mjhall_shop(shared_from_this())) {
            shop->setName("shop");
            addChild(shop, 10000);
        }
    } else if (name == "btnBack") {
        onBackClick();
    } else if (name == "btnSet") {
        onSettingClick();
    } else if (name == "btn_bag") {
        if (bagCallBack) bagCallBack(node);
    }
}

void mjhall_gameLayer::onSettingClick() {
    // The child's name is the guard: a second press while the settings are open adds no second
    // layer.
    if (getChildByName("settingLayer")) return;
    auto settings = mjhall_set::create();
    settings->setName("settingLayer");
    addChild(settings, 10000);
}

// The button of the first tile with that page id. Null when no tile shows the page, for example
// because the game was filtered out.
engine::NodePtr mjhall_gameLayer::getButton(int64_t pageId) const {
    for (const auto& tile : tiles_)
        if (numberOf(tile->data().nodeData, "pageid") == static_cast<double>(pageId))
            return tile->Image_bg;
    return nullptr;
}

void mjhall_gameLayer::quickStart() {
    // Group 20 starts its web game, whatever the tiles show, and returns before the part that
    // needs a tile.
    if (numberOf(base_room_data, "group") == 20) {
        if (loading) {
            loading->setText("正在连接中...");
            loading->show();
        }
        core::UserInfo::getInstance().setH5GameID(kWebGameId);
        // The answer may come after the layer and its overlay have gone; a weak pointer then has
        // nothing to hide.
        std::weak_ptr<core::Loading> overlay = loading;
        bridge::refreshH5Game([overlay] {
            if (auto shown = overlay.lock()) shown->hide();
        });
        return;
    }
    const auto page = static_cast<int64_t>(numberOf(room_data, "pageid"));
    auto button = getButton(page);
    // The level is written to the tile's data before the callback gets the button, so that the
    // callback can read it there.
    if (auto* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr) data->level = 2;
    if (quickStartCallBack && button) quickStartCallBack(button, room_data, loading);
    // The page is remembered as the last game even when no tile was found and nothing was started.
    core::UserInfo::getInstance().setLastGame(page);
}

// The label is the game's name followed by the level text from the hall. Without the hall the
// level part is empty; without a known name the whole label is.
void mjhall_gameLayer::setQuickStartGameName() {
    auto quick = bottomContainer ? bottomContainer->getChildByName("btn_quickStart") : nullptr;
    auto label = quick ? quick->getChildByName<engine::ui::Text>("Text_gameName") : nullptr;
    if (!label) return;
    if (numberOf(base_room_data, "group") == 20) {
        label->setString("Dusmere");
        return;
    }
    const auto name =
        core::UserInfo::getGameNameByGameId(static_cast<int64_t>(numberOf(room_data, "gameid")));
    auto h = hall();
    const std::string level =
        h ? h->getQuickStartGameName(static_cast<int64_t>(numberOf(room_data, "pageid"))) : "";
    label->setString(name ? *name + level : "");
}

void mjhall_gameLayer::refreshFundInfo() {
    auto coin = topChild("btn_add_coin");
    if (auto text = coin ? coin->getChildByName<engine::ui::Text>("Text_Coin") : nullptr)
        text->setString(core::format_number(core::Value(static_cast<double>(
                                                core::UserInfo::getInstance().redBag_coin)))
                            .value_or("0"));
    // The quick-start label is redone here as well, even when the coin text is missing.
    setQuickStartGameName();
}

void mjhall_gameLayer::hideLoadingView() {
    if (loading) loading->hide();
}

// No key hides the label. A key "abc" shows what is stored under "cache_downloaded_abc", or
// "res:0" when nothing is; with ShenHeState at "1" the text is "res:1.0" whatever is stored.
void mjhall_gameLayer::ShowAppBottomInfo(const std::optional<std::string>& key) {
    if (!version_) return;
    if (!key) {
        version_->setVisible(false);
        return;
    }
    const auto& review = core::App::get().globals().ShenHeState;
    version_->setString(review && *review == "1"
                            ? "res:1.0"
                            : "res:" + engine::UserDefault::getInstance().getStringForKey(
                                           "cache_downloaded_" + *key, "0"));
    version_->setVisible(true);
}

// Places the parts outside the stage and slides them in. The argument is not used.
void mjhall_gameLayer::hall_effect(const std::string& /*mode*/) {
    const auto visible = engine::Director::getInstance().getVisibleSize();
    // A slide that is still running is stopped first; otherwise it would go on moving the part
    // against the new one.
    for (const engine::NodePtr& node :
         {engine::NodePtr(topContainer), engine::NodePtr(bottomContainer),
          engine::NodePtr(hall_rooms_pageview)})
        if (node) node->stopAllActions();
    if (topContainer) {
        const float h = topContainer->getContentSize().height;
        // On a stage 720 high, a bar of height 100 starts at 820 and comes to rest at 620.
        topContainer->setPositionY(visible.height + h);
        core::global_moveTo(topContainer, {topContainer->getPositionX(), visible.height - h});
    }
    if (bottomContainer) {
        bottomContainer->setPositionY(-bottomContainer->getContentSize().height);
        core::global_moveTo(bottomContainer, {bottomContainer->getPositionX(), 0});
    }
    if (hall_rooms_pageview) {
        hall_rooms_pageview->setPositionX(visible.width +
                                          hall_rooms_pageview->getContentSize().width / 2);
        core::global_moveTo(hall_rooms_pageview, pageViewPos_);
    }
}

// The layer is hidden, not removed, so its parts are left where the next slide in begins.
void mjhall_gameLayer::onBackClick() {
    setVisible(false);
    const auto visible = engine::Director::getInstance().getVisibleSize();
    if (topContainer)
        topContainer->setPositionY(visible.height + topContainer->getContentSize().height);
    if (bottomContainer) bottomContainer->setPositionY(-bottomContainer->getContentSize().height);
    if (hall_rooms_pageview) {
        // Takes back the width a card group or group 20 had set; the place outside the stage is
        // worked out from this same size.
        hall_rooms_pageview->setContentSize(pageViewSize_);
        hall_rooms_pageview->setPositionX(visible.width + pageViewSize_.width / 2);
    }
    if (Image_1) {
        Image_1->setPosition(image1Pos_);
        // Group 20 hides the figure, so it is shown again here.
        Image_1->setVisible(true);
    }
    // The event page is switched before the event goes out, so its listeners already find the hall
    // as the current page.
    core::setEventPage("mjhall_landScape");
    core::dispatchEventByName("enter_hall");
}

}  // namespace hall
