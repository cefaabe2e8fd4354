/*
 * Fills the bag screen from server answers. A press on a tab button goes through onTab to Gifts or
 * Records, which show the loading overlay, switch the visible list and send a request; the answer
 * lands in showGifts or showRecords, which copy the entries into a document of their own and have
 * a row node made for each. onCreate has to run first, as it makes the tabs_ and loading_ those
 * methods rely on. The server answers hold the bag weakly, so one that comes after the bag is gone
 * is dropped. Cards and Huodong fill a separate content area instead, from the user's cards or
 * from one activity item.
 */
#include "personal/prizes/mjhall_pocket.h"

#include <algorithm>
#include <unordered_map>

#include "bridge/help.h"
#include "common/PersonalUi.h"
#include "common/PlatformBusiness.h"
#include "common/bag/BagActions.h"
#include "common/bag/CardCreator.h"
#include "common/bag/Relive_Card.h"
#include "core/Clock.h"
#include "core/FundId.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunTime.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "core/redBag_UIglobal.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Layout.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "rewards/bag/redBag_monthCard.h"
#include "rewards/bag/redBag_reliveCard.h"

namespace personal {
namespace {

using Widget = engine::ui::Widget;

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

// Sends the request and waits for nothing: the lists are asked for without regard to its answer,
// and showGifts uses whatever ticket count the user info holds by then.
void queryFunds() { hub::DataTransBuilders(hub::DataTrans::getInstance()).onSend_QueryFundReq(); }

}  // namespace

// Wires the buttons and makes the two child nodes, but asks the server for nothing; the first list
// is requested from onEnter, once the bag has opened.
void mjhall_pocket::onCreate(std::function<void()> jumptoMatch) {
    _jumptoMatch = std::move(jumptoMatch);
    auto gifts = common::PersonalUi::find<Widget>(Image_bg, "menu_area/btn_wodejiangpin");
    auto records = common::PersonalUi::find<Widget>(Image_bg, "menu_area/btn_lingjiangjilu");
    // The order matters: entry 0 is the prizes tab, which onEnter opens first and which onTab
    // compares against to choose between Gifts and Records.
    tabs_ = {{gifts, common::PersonalUi::find(Image_bg, "realGifts/giftsScroll"), {}, {}},
             {records, common::PersonalUi::find(Image_bg, "realGifts/recordsScroll"), {}, {}}};
    auto* self = this;
    // The buttons find themselves through the press: holding their own
    // handle in their callback would keep them alive for ever.
    auto pressTab = [self](Widget& button) {
        for (const auto& tab : self->tabs_)
            if (tab.btn.get() == &button) return self->onTab(tab.btn);
    };
    core::onCustomTouch(gifts, pressTab, true, record("g_event_mybag_myGifts"));
    core::onCustomTouch(records, pressTab, true, record("g_event_mybag_showRecord"));
    core::onCustomTouch(
        common::PersonalUi::find<Widget>(Image_bg, "btn_close"),
        [self](Widget&) { self->onCloseClick(); }, true, record("g_event_mybag_close"));
    // One dialog serves the whole bag: it stays hidden here, and the prize rows reach it through
    // prizeClaimDialog.
    getgift = shop::mjhall_getGiftDlg::create();
    getgift->setVisible(false);
    // The bag owns the dialog, so a strong pointer to the bag inside the dialog's callback would
    // make a cycle and neither would be freed.
    engine::NodeWeak weak = weak_from_this();
    getgift->setCallBackFun([weak] {
        if (auto bag = std::dynamic_pointer_cast<mjhall_pocket>(weak.lock())) bag->onPrizeClaimed();
    });
    addChild(getgift);
    loading_ = core::Loading::create();
    addChild(loading_, 1000);
}

// Reloads the prizes rather than removing a row: the claimed entry leaves the grid when the fresh
// answer no longer carries it with Flag "1".
void mjhall_pocket::onPrizeClaimed() {
    queryFunds();
    Gifts();
    bridge::help::getInstance().eventWithId_Ex(record("g_event_mybag_getgift"));
}

void mjhall_pocket::onEnter() {
    CXUiViewBase::onEnter();
    core::setEventPage("mjhall_pocket");
    auto self = shared_from_this();
    // Registered on each entry and taken off again in onExit, so the two have to stay paired. The
    // handler reloads whichever list is open.
    core::registerCustomEventListener(self, shop::mjhall_realGift::kSentEvent,
                                      [](engine::Node& node, engine::EventCustom&) {
                                          auto& bag = static_cast<mjhall_pocket&>(node);
                                          auto gifts = bag.giftsScroll();
                                          auto records = bag.recordsScroll();
                                          // The grid is asked first because its own flag is the
                                          // one Gifts and Records switch. For the records they
                                          // switch the panel around the list, not the inner list
                                          // whose flag is read below.
                                          if (gifts && gifts->isVisible())
                                              bag.Gifts();
                                          else if (records && records->isVisible())
                                              bag.Records();
                                      });
    engine::NodeWeak weak = self;
    // The first list waits for the opening to finish. The bag may be closed before that, hence the
    // weak pointer and the check on it.
    core::global_show(Image_bg, [weak] {
        auto bag = std::static_pointer_cast<mjhall_pocket>(weak.lock());
        if (!bag) return;
        queryFunds();
        if (!bag->tabs_.empty()) bag->onTab(bag->tabs_[0].btn);
    });
}

void mjhall_pocket::onExit() {
    // The card actions waiting on this bag end with it; other listeners of
    // "USE" and "GIVE" belong to others and stay.
    common::BagActions::get().cancelAll();
    core::removeCustomEventListener(shared_from_this());
    CXUiViewBase::onExit();
}

std::shared_ptr<engine::ui::ScrollView> mjhall_pocket::giftsScroll() const {
    return common::PersonalUi::find<engine::ui::ScrollView>(Image_bg, "realGifts/giftsScroll");
}

// The records path names the same node twice: the outer one is the panel that Gifts and Records
// show or hide, the inner one is the scroll view that takes the rows.
std::shared_ptr<engine::ui::ScrollView> mjhall_pocket::recordsScroll() const {
    return common::PersonalUi::find<engine::ui::ScrollView>(
        Image_bg, "realGifts/recordsScroll/recordsScroll");
}

// Shared by a press and by the first opening. A tab button missing from the layout arrives as null
// and loads nothing.
void mjhall_pocket::onTab(const std::shared_ptr<Widget>& button) {
    if (!button) return;
    core::CXUiViewBase::onTouchOneSeleted(button, tabs_);
    if (button == tabs_[0].btn)
        Gifts();
    else
        Records();
}

// The label serves both lists, so each answer sets it anew: the text is written when the list is
// empty, and otherwise the label is just hidden, keeping its old text.
void mjhall_pocket::setNoData(bool empty, const char* text) {
    auto label = common::PersonalUi::find(Image_bg, "realGifts/Text_9");
    if (!label) return;
    label->setVisible(empty);
    if (empty) common::PersonalUi::setTextOf(label, text);
}

// Switches the visible list before the answer arrives, so the previous rows can still be seen
// under the overlay until showGifts replaces them.
void mjhall_pocket::Gifts() {
    loading_->setText("数据请求中……");
    loading_->show();
    if (auto grid = giftsScroll()) grid->setVisible(true);
    if (auto list = common::PersonalUi::find(Image_bg, "realGifts/recordsScroll"))
        list->setVisible(false);
    engine::NodeWeak weak = weak_from_this();
    common::PlatformBusiness::requestGoodstabs([weak](pugi::xml_node goods) {
        if (auto self = std::static_pointer_cast<mjhall_pocket>(weak.lock()))
            self->showGifts(goods);
    });
}

// Builds the grid's entries in a new document so that the ticket entry can stand before the
// server's own. With 5 tickets and goods flagged 1, 0, 1 the grid gets three entries: the ticket,
// then the first and third goods. With no tickets it gets those two.
void mjhall_pocket::showGifts(pugi::xml_node goods) {
    loading_->hide();
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_node list = doc->append_child("goods");
    const int64_t tickets = core::UserInfo::getInstance().getTickets();
    if (tickets > 0) {
        // The ticket's picture is a frame of the cards' sheet.
        common::Relive_Card::loadSheet();
        // The ticket is made up here in the shape of a goods node, so getGift can build its row
        // like the others. Its Flag of "0" does no harm, as the filter below looks at the server's
        // nodes and not at this one.
        pugi::xml_node ticket = list.append_child("item");
        const std::pair<const char*, std::string> fields[] = {
            {"Flag", "0"},        {"Rid", "0"},
            {"Fundid", "0"},      {"FundType", "7"},
            {"FundName", "门票"}, {"Imgsrc", "comm_ticket1.png"},
            {"GoodsType", "4"},   {"FundCount", std::to_string(tickets)},
            {"menpiao", "1"}};
        for (const auto& [name, value] : fields) ticket.append_attribute(name) = value.c_str();
    }
    // Text nodes between the elements are skipped, and so is an item without a Flag, since a
    // missing attribute reads as an empty string. A null goods node has no children and adds
    // nothing.
    for (pugi::xml_node item : goods.children())
        if (item.type() == pugi::node_element &&
            std::string(item.attribute("Flag").as_string()) == "1")
            list.append_copy(item);
    std::vector<pugi::xml_node> entries(list.children().begin(), list.children().end());
    setNoData(entries.empty(), kNoGifts);
    // Each row copies its entry; the document is needed only while they are made.
    engine::NodePtr bag = shared_from_this();
    core::redBag_UIglobal::updateScrollView(
        giftsScroll(), static_cast<int>(entries.size()), kGiftsPerRow, kGiftSide, kGiftSide,
        [&entries, &bag](int number) {
            // Cells are numbered from 1 while the vector starts at 0: cell 1 shows entries[0].
            return std::make_shared<shop::mjhall_realGift>()->getGift(
                entries[static_cast<size_t>(number - 1)], bag);
        },
        kGiftsWidth, kGiftsHeight);
}

// The counterpart of Gifts: the same overlay and weak callback, with the visibility of the two
// lists reversed.
void mjhall_pocket::Records() {
    loading_->setText("数据请求中……");
    loading_->show();
    if (auto grid = giftsScroll()) grid->setVisible(false);
    if (auto list = common::PersonalUi::find(Image_bg, "realGifts/recordsScroll"))
        list->setVisible(true);
    engine::NodeWeak weak = weak_from_this();
    common::PlatformBusiness::requestGetRecordlist([weak](pugi::xml_node records) {
        if (auto self = std::static_pointer_cast<mjhall_pocket>(weak.lock()))
            self->showRecords(records);
    });
}

// Unlike showGifts, it copies the whole answer and filters nothing but non-element nodes. A null
// answer copies to a null node, which has no children, so the empty text appears.
void mjhall_pocket::showRecords(pugi::xml_node records) {
    loading_->hide();
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_node list = doc->append_copy(records);
    std::vector<pugi::xml_node> entries;
    for (pugi::xml_node item : list.children())
        if (item.type() == pugi::node_element) entries.push_back(item);
    setNoData(entries.empty(), kNoRecords);
    engine::NodePtr bag = shared_from_this();
    core::redBag_UIglobal::updateScrollView(
        recordsScroll(), static_cast<int>(entries.size()), 1, kRecordWidth, kRecordHeight,
        [&entries, &bag](int number) {
            // The record row also gets its 1-based number, which the prize row does not.
            return std::make_shared<shop::mjhall_realGift>()->getRecord(
                entries[static_cast<size_t>(number - 1)], number, bag);
        },
        kRecordsWidth, kRecordsHeight);
}

// ---- the card list and the fragment exchange ----

namespace {

constexpr float kCardRowWidth = 667;
constexpr float kCardX = 123.5f;
constexpr float kCardStep = 210;
constexpr int kCardsPerRow = 3;
// The two messages in onHuodongUse spell this 300 out as text, so a change here has to be made
// there too.
constexpr int kFragmentsPerBox = 300;
constexpr int kFragmentFund = core::kFundZongzi;
constexpr int kGiftBoxFund = 348;

// Two cards share a group when this text is equal. Two cards of type 5 that end later than now,
// starting on different days, get different keys; once their end days have passed both are plain
// "Type5" and fall together. A card without a message or an end day also gets the plain key.
std::string groupKey(const core::UserCard& card, long long now) {
    std::string key = "Type" + std::to_string(card.cardType());
    if (card.isMessage() && !card.message->end_day().empty() &&
        core::DateToTime(card.message->end_day()) > now)
        key += "Start" + card.message->start_day();
    return key;
}

}  // namespace

// Takes the time as a parameter and touches no member, so the same cards and time give the same
// groups. An empty card list gives no groups.
std::vector<std::pair<std::string, common::stuff_data>> mjhall_pocket::groupCards(
    const std::vector<core::UserCard>& cards, long long now) {
    std::vector<std::pair<std::string, common::stuff_data>> groups;
    // Where each key's group stands, so that a bag of many cards is grouped
    // in one pass; the groups keep the order their first cards came in.
    std::unordered_map<std::string, size_t> placeOf;
    for (const core::UserCard& card : cards) {
        std::string key = groupKey(card, now);
        // try_emplace leaves a known key's index alone and reports added as false. Types 5, 7, 5
        // thus get places 0, 1 and 0 again, and the third card joins the first group. An index is
        // kept rather than a pointer because growing the vector moves its groups. The key was
        // copied into the map, so it may be moved below.
        auto [at, added] = placeOf.try_emplace(key, groups.size());
        if (added)
            groups.emplace_back(std::move(key), common::stuff_data(card));
        else
            groups[at->second].second.add(card.cardId());
    }
    return groups;
}

std::shared_ptr<engine::ui::ListView> mjhall_pocket::cardList() const {
    return common::PersonalUi::find<engine::ui::ListView>(Image_bg, "content_area/listView");
}

std::shared_ptr<engine::ui::ScrollView> mjhall_pocket::huodongScroll() const {
    return common::PersonalUi::find<engine::ui::ScrollView>(Image_bg, "content_area/huodongScroll");
}

// Rebuilds the list from nothing on each call, and does nothing when the layout has no list. Nodes
// are collected first and laid out afterwards, because a row's height is known only once a card
// node exists.
void mjhall_pocket::Cards() {
    auto list = cardList();
    if (!list) return;
    list->removeAllItems();
    if (auto prizes = common::PersonalUi::find(Image_bg, "realGifts")) prizes->setVisible(false);
    if (auto grid = huodongScroll()) grid->setVisible(false);
    list->setVisible(true);

    std::vector<engine::NodePtr> nodes;
    // The month card always leads, made from the counted month-card record.
    core::UserCard month;
    // Filled in by hand instead of being looked up in the user's cards, so the list has at least
    // this one entry even for a user without cards.
    month.card_id = month.card_type = 100;
    month.name = "复活会员";
    month.count = 1;
    auto monthNode = core::CXUiViewBase::create<rewards::redBag_monthCard>();
    monthNode->initView(common::CardCreator::create(common::stuff_data(month).get()));
    nodes.push_back(monthNode);
    float rowHeight = 0;
    for (auto& [key, group] : groupCards(core::UserInfo::getInstance().getMyCards(),
                                         core::Clock::current().nowSeconds())) {
        auto node = core::CXUiViewBase::create<rewards::redBag_reliveCard>();
        node->setName(key);
        if (auto card = common::CardCreator::create(group.get())) node->initView(card);
        if (node->Image_bg) rowHeight = node->Image_bg->getContentSize().height;
        nodes.push_back(node);
    }
    // No card group gave a height, as when the month card stands alone: a throwaway card node is
    // measured, with 220 used if it has no background.
    if (rowHeight == 0) {
        auto probe = core::CXUiViewBase::create<rewards::redBag_reliveCard>();
        rowHeight = probe->Image_bg ? probe->Image_bg->getContentSize().height : 220;
    }
    std::shared_ptr<engine::ui::Layout> row;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int place = static_cast<int>(i % kCardsPerRow);
        // A new row starts at every third node: seven nodes make rows of 3, 3 and 1.
        if (place == 0) {
            row = engine::ui::Layout::create();
            row->setContentSize({kCardRowWidth, rowHeight});
            row->setTouchEnabled(true);
            list->pushBackCustomItem(row);
        }
        // The places come out at x = 123.5, 333.5 and 543.5, which leaves 123.5 on both sides of
        // the 667 wide row.
        nodes[i]->setPosition(kCardX + kCardStep * static_cast<float>(place), rowHeight / 2 - 10);
        row->addChild(nodes[i]);
    }
}

void mjhall_pocket::Huodong(const HuodongItem& item) {
    auto grid = huodongScroll();
    if (!grid) return;
    if (auto prizes = common::PersonalUi::find(Image_bg, "realGifts")) prizes->setVisible(false);
    if (auto list = cardList()) list->setVisible(false);
    auto* self = this;
    core::redBag_UIglobal::updateScrollView(
        grid, 1, 3, 180, 220,
        [&item, self](int) {
            engine::NodePtr cell =
                engine::createNodeFromLayout("res_duanwuhuodong/wupin_zongzi.csb");
            auto frame = common::PersonalUi::find(cell, "wupin_dikuang");
            // Without a name the cell keeps the text its layout came with; the count is written in
            // either case.
            if (item.name)
                common::PersonalUi::setTextOf(common::PersonalUi::find(frame, "wb_wupinmingcheng"),
                                              *item.name);
            common::PersonalUi::setTextOf(common::PersonalUi::find(frame, "wb_wupinshuliang"),
                                          std::to_string(item.count));
            if (auto use = common::PersonalUi::find<Widget>(frame, "btn_shiyong"))
                core::onCustomTouch(use, [self](Widget&) { self->onHuodongUse(); });
            return cell;
        },
        kGiftsWidth, kGiftsHeight);
}

void mjhall_pocket::onHuodongUse() {
    hub::DataTrans& hub = hub::DataTrans::getInstance();
    // Exactly 300 fragments are enough; 299 gets the message and no question.
    if (core::UserInfo::getInstance().redBag_zongzi < kFragmentsPerBox) {
        hub.onTip("您的粽子碎片不足300，无法领取", 1);
        return;
    }
    // The exchange is sent from the question's callback, so showing the question alone spends
    // nothing.
    hub.onTip("您确定使用300碎片领取礼盒？", 2, [] {
        hub::DataTransBuilders::get().onSend_ExchangeFundReq(kFragmentFund, kFragmentsPerBox,
                                                             kGiftBoxFund);
        return true;
    });
}

// The event page is switched at once, but the bag leaves its parent only when global_hide calls
// back; the weak pointer covers a bag that is gone by then.
void mjhall_pocket::onCloseClick() {
    core::setEventPage("mjhall_landScape");
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(Image_bg, [weak] {
        if (auto self = weak.lock()) self->removeFromParent();
    });
}

}  // namespace personal
