/*
 * Runs a shop screen with four tabs whose cells are created empty and filled from common::Pay when
 * a tab is first opened. onCreate binds the layout and leaves the screen hidden, checkUI makes it
 * visible or offers a gift pager first, and onEnter pops it in and opens tab 1. Tapping a cell
 * only moves the highlight and the detail view; its buy button leads to buy, which hands over to
 * the App Store or a payment dialog. Tab and cell numbers start at 1, while the button and panel
 * arrays start at 0.
 */
#include "shop/mjhall_shop.h"

#include "bridge/help.h"
#include "common/Pay.h"
#include "common/PayPlatform.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunTime.h"
#include "core/GlobalFunView.h"
#include "core/PayState.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"
#include "shop/ShopCell.h"
#include "shop/ShopNeighbours.h"
#include "shop/mjhall_shop_select.h"

namespace shop {
namespace {

// One tab: its menu button and content panel by layout name, the number of cells built for it, and
// the event record logged with its button.
struct TabInfo {
    const char* button;
    const char* panel;
    int cells;
    const char* record;
};

// The order is the tab order: entry i describes tab i + 1, and kTabList below follows the same
// order.
const TabInfo kTabInfo[mjhall_shop::kTabs] = {
    {"btn_tuijian", "Panel_tuijian", 4, "g_event_czzx_tujian"},
    {"btn_huiyuan", "Panel_huiyuan", 8, "g_event_czzx_buyjinbi"},
    {"btn_zhouka", "Panel_zhouka", 4, "g_event_czzx_buyzhouka"},
    {"btn_yueka", "Panel_yueka", 4, "g_event_czzx_buyyueka"},
};
// The item list of each tab; the recommended tab has none of its own.
const std::int64_t kTabList[mjhall_shop::kTabs] = {200002, 0, 200001, 1};

constexpr float kFirstColumnX = 158;
constexpr float kColumnSpacing = 228;
constexpr float kRowSpacing = 262;
constexpr int kColumns = 4;

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

// Index counts from 1 and wraps after four columns. On tab 2, index 5 is row 1, column 0, so it
// lies at x 158 and y 424 - 262 = 162. The other tabs have a single row, which sits at 162 from
// the start.
engine::Vec2 cellPosition(int tab, int index) {
    const int row = (index - 1) / kColumns;
    const int column = (index - 1) % kColumns;
    const float firstRowY = tab == 2 ? 424 : 162;
    return {kFirstColumnX + kColumnSpacing * column, firstRowY - kRowSpacing * row};
}

}  // namespace

std::shared_ptr<mjhall_shop> mjhall_shop::create(const engine::NodePtr& parent, ParentCalls calls) {
    // The cells' icons and texts are frames of the shop's sheet, which no
    // earlier screen need have loaded.
    auto& frames = engine::SpriteFrameCache::instance();
    if (!frames.isSpriteFramesWithFileLoaded("shop/shop.plist"))
        frames.addSpriteFramesWithFile("shop/shop.plist", "shop/shop.png");
    return core::CXUiViewBase::create<mjhall_shop>("", parent, std::move(calls));
}

engine::NodePtr mjhall_shop::panel1() const {
    return Image_bg ? Image_bg->getChildByName("Panel_1") : nullptr;
}

engine::NodePtr mjhall_shop::topBar() const {
    auto panel = panel1();
    return panel ? panel->getChildByName("pancel_shangceng") : nullptr;
}

// bindTabs has to run first, since buildCells, placePanels and the hiding of the card tabs use its
// arrays without a null check. The view stays invisible until checkUI or the gift pager's callback
// shows it.
void mjhall_shop::onCreate(const engine::NodePtr& opener, ParentCalls calls) {
    parent = opener;
    calls_ = std::move(calls);
    setVisible(false);
    bindTabs();
    buildCells();
    bindTopBar();
    bindAgreement();
    if (common::PayPlatform::isChannelSdk() || core::IsAppStoreChannel()) {
        // Entries 2 and 3 are the week-card and month-card buttons, which these channels do not
        // show.
        btn_left_table[2]->setVisible(false);
        btn_left_table[3]->setVisible(false);
    }
    placePanels();
    refreshFundInfo();
    // Must exist before any tab opens: fillTab hides it without a check.
    loading = core::Loading::create();
    addChild(loading, 100);
    loading->show();
    loading->setText("加载数据中...");
}

void mjhall_shop::bindTabs() {
    auto panel = panel1();
    auto menu = panel ? panel->getChildByName("Panel_cebian") : nullptr;
    for (int i = 0; i < kTabs; ++i) {
        btn_left_table[i] =
            menu ? menu->getChildByName<engine::ui::Widget>(kTabInfo[i].button) : nullptr;
        panel_right_table[i] = panel ? panel->getChildByName(kTabInfo[i].panel) : nullptr;
        // Fails here with the tab's name, because later code dereferences both arrays freely.
        if (!btn_left_table[i] || !panel_right_table[i])
            throw std::runtime_error(std::string("mjhall_shop: the layout lacks tab ") +
                                     kTabInfo[i].button);
        const int tab = i + 1;
        core::onCustomTouch(
            btn_left_table[i], [this, tab](engine::ui::Widget&) { openTab(tab); }, false,
            record(kTabInfo[i].record));
    }
}

// Creates every cell up front, hidden until fillTab shows it. The tag is how a cell is found
// again: cell 3 has tag 1003, unique only within its own panel.
void mjhall_shop::buildCells() {
    for (int t = 0; t < kTabs; ++t) {
        const int tab = t + 1;
        for (int index = 1; index <= kTabInfo[t].cells; ++index) {
            engine::NodePtr cell = engine::createNodeFromLayout(kCellLayout);
            cell->setTag(kCellTagBase + index);
            cell->setPosition(cellPosition(tab, index));
            cell->setVisible(false);
            panel_right_table[t]->addChild(cell);
        }
        if (auto highlight = panel_right_table[t]->getChildByName("Image_selected"))
            highlight->setPosition(cellPosition(tab, 1));
    }
}

void mjhall_shop::bindTopBar() {
    auto bar = topBar();
    if (!bar) return;
    core::onCustomTouch(
        bar->getChildByName<engine::ui::Widget>("btn_close"),
        [this](engine::ui::Widget&) { close(); }, true, record("global_EventId_czzx_fh"));
    core::onCustomTouch(
        bar->getChildByName<engine::ui::Widget>("btn_bag"),
        [this](engine::ui::Widget& button) {
            // An opener that left this call unset gets a button that does nothing.
            if (calls_.ontouch_event) calls_.ontouch_event(button);
        },
        true, record("g_event_dt_wpl"));
    core::onCustomTouch(
        bar->getChildByName<engine::ui::Widget>("btn_set"),
        [this](engine::ui::Widget& button) {
            if (calls_.onSettingClick) calls_.onSettingClick(button);
        },
        true, record("g_event_dt_sz"));
}

void mjhall_shop::bindAgreement() {
    auto panel = panel1();
    if (!panel) return;
    for (const char* name : {"checkBox_xiyi1", "checkBox_xiyi2"}) {
        auto box = panel->getChildByName<engine::ui::CheckBox>(name);
        if (!box) continue;
        // Both boxes write the same bSelect, which buy reads at each purchase. It starts out true.
        box->addEventListener([this](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
            bSelect = type == engine::ui::CheckBox::EventType::SELECTED;
        });
    }
    if (auto box = panel->getChildByName("checkBox_xiyi1"))
        core::onCustomTouch(
            box->getChildByName<engine::ui::Widget>("btn_xiyi1"),
            [](engine::ui::Widget&) {
                common::PayPlatform::openInBrowser(common::PayPlatform::agreementPage());
            },
            true, record("g_event_czzx_buytips"));
}

// The content panels sit centred in the room right of the side menu; the
// agreement moves with them. Notched screens first get the menu flush left.
void mjhall_shop::placePanels() {
    auto panel = panel1();
    auto menu = panel ? panel->getChildByName("Panel_cebian") : nullptr;
    if (!panel || !menu) return;
    const engine::Director& director = engine::Director::getInstance();
    // The left edge of the visible area in the panel's own coordinates: with the visible area
    // starting at 0 and the panel's origin at 40 in the world, left is -40.
    const float left = director.getVisibleOrigin().x - panel->convertToWorldSpace({0, 0}).x;
    const float right = left + director.getVisibleSize().width;
    // Has to happen before menuRight is read, or the content would be centred against the menu's
    // old place.
    if (core::DeviceIsAdapter()) menu->setPositionX(left);
    const float menuRight = menu->getPositionX() + menu->getContentSize().width;
    const float width = panel_right_table[0]->getContentSize().width;
    // With right 1240, menuRight 200, a width of 900 and the first panel at 210, the shift is 200
    // + (1040 - 900) / 2 - 210 = 60, and the panel lands at 270. The shift is measured on the
    // first panel and applied to all, so their offsets to each other stay.
    const float shift =
        menuRight + (right - menuRight - width) / 2 - panel_right_table[0]->getPositionX();
    for (const auto& content : panel_right_table)
        content->setPositionX(content->getPositionX() + shift);
    for (const char* name : {"checkBox_xiyi1", "checkBox_xiyi2"})
        if (auto box = panel->getChildByName(name)) box->setPositionX(box->getPositionX() + shift);
}

void mjhall_shop::onEnter() {
    CXUiViewBase::onEnter();
    core::setEventPage("mjhall_shop");
    popInThenOpen(1);
}

// The tab opens only after the pop-in has finished. The view may be gone by then, so the callback
// holds it weakly; shared_from_this gives a Node, hence the cast back.
void mjhall_shop::popInThenOpen(int tab) {
    std::weak_ptr<engine::Node> self = shared_from_this();
    core::global_show(Image_bg, [self, tab] {
        if (auto shop = std::dynamic_pointer_cast<mjhall_shop>(self.lock())) shop->openTab(tab);
    });
}

// Each of these plays the pop-in again and then opens its tab, filling it if this is its first
// time.
void mjhall_shop::onTurnToVip() { popInThenOpen(2); }
void mjhall_shop::onTurnToWeekCard() { popInThenOpen(3); }
void mjhall_shop::onTurnToMonthCard() { popInThenOpen(4); }

void mjhall_shop::checkUI() {
    const auto& user = core::UserInfo::getInstance();
    // The gate is stamped whenever it answers yes, even when a later test
    // keeps the pager closed.
    const bool due =
        core::checkCacheTimeOfKey(std::to_string(user.getUserID()) + "pop_firstPay_cache_time", 24);
    const auto& pager = ShopNeighbours::get().mjhall_firstGift;
    auto opener = parent.lock();
    if (due && user.levelOfFirstPay >= 0 && !common::PayPlatform::isChannelSdk() &&
        !core::IsAppStoreChannel() && pager && opener) {
        std::weak_ptr<engine::Node> self = shared_from_this();
        // The pager receives the call that shows the centre later on. If it returns no node, the
        // code falls through and shows the centre right away.
        engine::NodePtr gift = pager([self] {
            if (auto shop = self.lock()) shop->setVisible(true);
        });
        if (gift) {
            // The gift goes onto the opener, not onto this view, which is still invisible and
            // would hide its children too.
            opener->addChild(gift, kFirstGiftZOrder);
            return;
        }
    }
    setVisible(true);
}

void mjhall_shop::refreshFundInfo() {
    auto bar = topBar();
    auto coinBg = bar ? bar->getChildByName("TextCoinBg") : nullptr;
    auto label = coinBg ? coinBg->getChildByName<engine::ui::Text>("Text_nb") : nullptr;
    if (label)
        label->setString(
            core::format_number(core::UserInfo::getInstance().redBag_coin).value_or(""));
}

// Returns a reference so that openTab can both test and set the flag. Any number but 1 to 3 lands
// on the last flag, so callers must check the range first, as openTab does.
bool& mjhall_shop::filled(int tab) {
    switch (tab) {
        case 1:
            return bOpen_tuijian;
        case 2:
            return bOpen_huiyuan;
        case 3:
            return bOpen_zhouka;
        default:
            return bOpen_yueka;
    }
}

void mjhall_shop::openTab(int tab) {
    if (tab < 1 || tab > kTabs) return;
    currentTab_ = tab;
    for (int i = 0; i < kTabs; ++i) {
        const bool current = i == tab - 1;
        // The current tab's button is disabled, so it cannot be tapped again while its panel
        // shows.
        btn_left_table[i]->setEnabled(!current);
        if (auto on = btn_left_table[i]->getChildByName("Img_selected")) on->setVisible(current);
        if (auto off = btn_left_table[i]->getChildByName("Img_unselected"))
            off->setVisible(!current);
        panel_right_table[i]->setVisible(current);
    }
    // Cells are filled once per view. Coming back to a tab shows the same cells, even if the item
    // lists have changed in between.
    if (!filled(tab)) {
        filled(tab) = true;
        fillTab(tab);
    }
    // Asked on every opening of a card tab, not just the first.
    if (tab == 3 || tab == 4) hub::DataTransWeb::getInstance().getPayTypeStatus(0);
}

std::vector<mjhall_shop::ItemRef> mjhall_shop::tabItems(int tab) {
    const common::Pay& pay = common::Pay::getInstance();
    std::vector<ItemRef> refs;
    auto add = [&](std::int64_t list, size_t index) {
        // An item the service does not have is left out, and the following ones move up. If list
        // 200001 is empty on tab 1, the first item of list 1 takes cell 3 instead of cell 4.
        if (pay.item(list, index)) refs.push_back({list, index});
    };
    if (tab == 1) {
        add(0, 1);
        add(0, 2);
        // App-Store channels get at most the two items of list 0 here, so the tab's other two
        // cells show as not for sale.
        if (!core::IsAppStoreChannel()) {
            add(200001, 1);
            add(1, 1);
        }
        return refs;
    }
    // A list that is not there gives no items, and the whole tab then shows as not for sale.
    if (const auto* records = pay.list(kTabList[tab - 1]))
        for (size_t i = 1; i <= records->size(); ++i) add(kTabList[tab - 1], i);
    return refs;
}

engine::NodePtr mjhall_shop::cell(int tab, int index) const {
    if (tab < 1 || tab > kTabs) return nullptr;
    return panel_right_table[tab - 1]->getChildByTag(kCellTagBase + index);
}

void mjhall_shop::fillTab(int tab) {
    const std::vector<ItemRef> refs = tabItems(tab);
    const engine::NodePtr& panel = panel_right_table[tab - 1];
    // The number of cells is fixed. With 2 items and 4 cells, cells 3 and 4 get no item; items
    // beyond the last cell are not shown.
    for (int index = 1; index <= kTabInfo[tab - 1].cells; ++index) {
        std::optional<ItemRef> ref;
        if (static_cast<size_t>(index) <= refs.size()) ref = refs[index - 1];
        fillCell(panel, panel->getChildByTag(kCellTagBase + index), ref);
    }
    // The first item's details match the highlight, which buildCells put on the first cell. The
    // pointer can be dereferenced because tabItems kept only items that were found.
    if (!refs.empty())
        showDetail(panel, *common::Pay::getInstance().item(refs[0].list, refs[0].index));
    // Ends the loading display begun in onCreate, also when the tab turned out empty.
    loading->hide();
}

void mjhall_shop::fillCell(const engine::NodePtr& panel, const engine::NodePtr& node,
                           const std::optional<ItemRef>& ref) {
    if (!node) return;
    node->setVisible(true);
    ShopCell cell(node);
    const common::ChargeItem* item =
        ref ? common::Pay::getInstance().item(ref->list, ref->index) : nullptr;
    if (!item) {
        cell.showNotForSale();
        return;
    }
    cell.show(*item);
    // The cell sells what it shows: a list reloaded since may hold another
    // record at this place.
    const common::ChargeItem shown = *item;
    // The handler is attached to the cell's own body; strong pointers in it would keep panel and
    // cell alive in a circle.
    std::weak_ptr<engine::Node> weakPanel = panel, weakCell = node;
    core::onCustomTouch(
        cell.body(),
        [this, weakPanel, weakCell, shown](engine::ui::Widget&) {
            auto p = weakPanel.lock();
            auto c = weakCell.lock();
            if (!p || !c) return;
            if (auto highlight = p->getChildByName("Image_selected"))
                highlight->setPosition(c->getPosition());
            showDetail(p, shown);
        },
        false);
    if (auto buyButton = cell.buyButton()) {
        buyButton->addTouchEventListener(
            [this, shown](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
                using Type = engine::ui::Widget::TouchEventType;
                // The button shrinks while pressed, and both ways of ending the touch restore it.
                // Only a release on the button buys; sliding off cancels.
                if (type == Type::BEGAN) sender->setScale(0.95f);
                if (type == Type::CANCELED) sender->setScale(1);
                if (type != Type::ENDED) return;
                sender->setScale(1);
                buy(shown);
            });
    }
}

void mjhall_shop::showDetail(const engine::NodePtr& panel, const common::ChargeItem& item) {
    ShopCell::showDetail(panel->getChildByName("node_show"), item);
}

// Refuses with a tip until the agreement is ticked. Otherwise the item is kept in curShopItem, and
// the channel decides who takes the payment.
void mjhall_shop::buy(const common::ChargeItem& shown) {
    if (!bSelect) {
        hub::DataTrans::getInstance().onTip(kAgreementTip, 1);
        return;
    }
    curShopItem = shown;
    if (core::IsAppStoreChannel()) {
        // No gift is sold here: a gift payment left unfinished before must not
        // be counted as a first charge when this purchase succeeds.
        core::PayState::get().bGiftPay = false;
        // Price and type are stored as text. A missing or non-numeric one goes out as 0.
        const core::Value price(curShopItem.nPrice.value_or(""));
        const core::Value type(curShopItem.nItemType.value_or(""));
        bridge::help::getInstance().pgcz(price.toNumber().value_or(0), type.toNumber().value_or(0),
                                         0, 3, curShopItem.id.value_or(""));
        return;
    }
    auto dialog = mjhall_shop_select::create();
    addChild(dialog, 200);
    dialog->setSelectData(curShopItem);
}

void mjhall_shop::close() {
    // A second tap during the pop-out closes nothing twice.
    if (closing_) return;
    // Never reset, as the view is removed once the pop-out ends.
    closing_ = true;
    if (common::PayPlatform::isMosaPlaza()) hub::DataTransBuilders::get().onSend_QueryFundReq();
    core::setEventPage("mjhall_landScape");
    std::weak_ptr<engine::Node> self = shared_from_this();
    core::global_hide(Image_bg, [self] {
        auto shop = std::dynamic_pointer_cast<mjhall_shop>(self.lock());
        if (!shop) return;
        // The callback runs while the view is still in the scene. The local shared pointer keeps
        // the view alive until both calls are done.
        if (shop->_callback) shop->_callback();
        shop->removeFromParent();
    });
}

}  // namespace shop
