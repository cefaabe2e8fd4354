/*
 * Fills the dialog from the JSON entries held in UserInfo and turns touches into requests. A tab
 * touch sets type_ and goes to reloadList, which fits the number of cells to entries() and has
 * setRankItemInfo fill each one. A cell touch keeps a copy of its entry in touched_ and sends a
 * request; showUserInfoView then joins that copy with the amounts it is given. Nothing here
 * watches UserInfo, so a change there shows only after a reload. onCreate makes list_ and card_
 * and has to run before the card is opened.
 */
#include "match/RankLayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GlobalFunFormat.h"
#include "core/GlobalFunText.h"
#include "core/GlobalFunView.h"
#include "core/NetSprite.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/render/ImageCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"

namespace match {
namespace {

constexpr float kCellWidth = 658, kCellHeight = 104;
// Pairs each menu button with the board it opens. The number decides, not the button's name;
// RANK_COIN and RANK_REVIVE_CARD have no button here.
constexpr std::pair<const char*, int> kTabs[] = {{"btn_tuiguangbang", RankLayer::RANK_EXPAND},
                                                 {"btn_shuijingbang", RankLayer::RANK_REDBAG},
                                                 {"btn_fuhuodaojubang", RankLayer::RANK_GOLD},
                                                 {"btn_chunjiehuodong", RankLayer::RANK_SPRINE}};
// Two types share tb_tuiguang, so the six types need only five icon nodes.
constexpr std::pair<int, const char*> kIcons[] = {
    {RankLayer::RANK_EXPAND, "tb_tuiguang"}, {RankLayer::RANK_COIN, "tb_jinbi"},
    {RankLayer::RANK_REDBAG, "tb_hongbao"},  {RankLayer::RANK_REVIVE_CARD, "tb_chaojifuhuoka"},
    {RankLayer::RANK_GOLD, "tb_gold"},       {RankLayer::RANK_SPRINE, "tb_tuiguang"}};
// A name added to kIcons has to be listed here too, or setRankItemInfo neither shows nor hides its
// node.
constexpr const char* kIconNames[] = {"tb_tuiguang", "tb_jinbi", "tb_hongbao", "tb_chaojifuhuoka",
                                      "tb_gold"};

core::UserInfo& user() { return core::UserInfo::getInstance(); }

// A null node or one that is not a Text fails the cast and is skipped, so callers need not check
// their lookups.
void setText(const engine::NodePtr& node, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(node)) label->setString(text);
}

void show(const engine::NodePtr& node, bool visible) {
    if (node) node->setVisible(visible);
}

// Takes a field sent as a number or as numeric text: 12 and "12" both give 12. A missing field,
// unreadable text or another JSON kind gives 0.
std::int64_t integer(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end()) return 0;
    if (found->is_number()) return found->get<std::int64_t>();
    if (found->is_string()) return core::Value(found->get<std::string>()).toInteger().value_or(0);
    return 0;
}

// A value that is not a string comes back as its JSON text, so a gameid sent as the number 10000
// reads the same as "10000".
std::string textField(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end()) return "";
    if (found->is_string()) return found->get<std::string>();
    return found->dump();
}

}  // namespace

std::shared_ptr<RankLayer> RankLayer::create() { return core::CXUiViewBase::create<RankLayer>(); }

// Paths start below Image_bg; the card hangs on the layer itself and is searched from card_
// instead.
engine::NodePtr RankLayer::at(const std::string& path) const {
    return core::childAtPath(Image_bg, path);
}

void RankLayer::onCreate() {
    core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(at("btn_close")),
                        [this](engine::ui::Widget&) {
                            // Leaving the parent may drop the last owner of the dialog; the held
                            // pointer keeps it alive until this handler has returned.
                            std::shared_ptr<Node> hold = shared_from_this();
                            removeFromParent();
                        });
    // The spring tab and the menu children tagged 372 to 375 are shown or hidden together.
    const bool spring = user().IsOpenSpringActivity == 1;
    show(at("menu_area/btn_chunjiehuodong"), spring);
    if (auto menu = at("menu_area"))
        for (int tag = 372; tag <= 375; ++tag) show(menu->getChildByTag(tag), spring);
    show(at("menu_area/btn_tuiguangbang"), false);
    for (const auto& [name, type] : kTabs) {
        auto tab =
            std::dynamic_pointer_cast<engine::ui::Widget>(at(std::string("menu_area/") + name));
        if (!tab) continue;
        tab->setHighlighted(false);
        // A structured binding cannot be captured by a lambda in C++17, and the loop's value is
        // gone by the time of the touch, so the handler gets its own int.
        const int tabType = type;
        core::onCustomTouch(
            tab, [this, tabType](engine::ui::Widget&) { switchRankListTochEvent(tabType); });
    }
    // Marks the tab that belongs to type_'s first value, RANK_GOLD. If that default changes, this
    // button has to change with it.
    if (auto tab =
            std::dynamic_pointer_cast<engine::ui::Widget>(at("menu_area/btn_fuhuodaojubang"))) {
        tab->setHighlighted(true);
        tab->setEnabled(false);
    }
    // The list takes only the position of the layout's placeholder; its size is fixed here, a
    // little wider than the 658 of a cell.
    list_ = engine::ui::ListView::create();
    list_->setContentSize({667, 435});
    if (auto place = at("ListView")) {
        list_->setPosition(place->getPosition());
        place->setVisible(false);
    }
    Image_bg->addChild(list_);

    card_ = engine::LayoutLoader::createNode(kCardLayout);
    card_->setVisible(false);
    addChild(card_, 10);
    show(core::childAtPath(card_, "Image_bg/btn_shimingrenzheng"), false);
    show(core::childAtPath(card_, "Image_bg/btn_shoujibangding"), false);
    // The mail-send dialog is not reachable from the card.
    show(core::childAtPath(card_, "Image_bg/btn_fasongyoujian"), false);
    // Closing only hides the card, which showUserInfoView fills and shows again.
    core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(
                            core::childAtPath(card_, "Image_bg/btn_close")),
                        [this](engine::ui::Widget&) { card_->setVisible(false); });
}

// Reloads on every entry, so entries that changed while the dialog was off screen are picked up.
void RankLayer::onEnter() {
    CXUiViewBase::onEnter();
    core::global_show(Image_bg);
    reloadList();
}

void RankLayer::onExit() {
    // The heads were drawn for this dialog only: their pictures go from the
    // image cache; the downloaded files stay for the next time.
    auto& files = engine::FileUtils::getInstance();
    // The keys of rankInfoCount serve to look up the boards in rankInfo; a type that is counted
    // but has no entries yet is passed over.
    for (const auto& [typeText, total] : user().rankInfoCount) {
        (void)total;
        const auto found = user().rankInfo.find(typeText);
        if (found == user().rankInfo.end()) continue;
        for (const auto& entry : found->second) {
            const std::string photo = textField(entry, "photo");
            if (photo.empty()) continue;
            const std::string file = core::NetSprite::fileNameOf(photo);
            if (files.isFileExist(file)) engine::render::ImageCache::shared().remove(file);
        }
    }
    CXUiViewBase::onExit();
}

// The sprite that fetches the picture is made a child of the holder, and being that child marks
// the fetch as the current one. A cached picture is drawn at once, a fresh one after 0.1 seconds.
void RankLayer::showHead(const engine::NodePtr& holder, const std::string& url, float side) {
    if (!holder) return;
    // A holder shown again gets the new head only, not a late old one.
    holder->removeAllChildren();
    // Removing the children does not stop a picture already waiting out its delay, because that
    // timer belongs to the holder.
    holder->unschedule("rankHead");
    // Held weakly, so a slow fetch does not keep a removed row alive; put() then finds no node and
    // draws nothing.
    std::weak_ptr<engine::Node> weak = holder;
    auto put = [weak, side](const std::string& md5Name) {
        if (auto node = weak.lock())
            core::createFaceImgViewGlobal(node, {side, side}, kHeadMask, md5Name);
    };
    // The fetch of this head, while the holder still waits for it.
    auto fetch = std::make_shared<std::weak_ptr<engine::Node>>();
    auto sprite = core::NetSprite::create(
        url,
        [weak, put, fetch](const std::string& md5Name, int status) {
            // This branch does not look at fetch, which is still empty while create() runs, so a
            // cached head is drawn even if the answer comes within that call.
            if (status == core::NetSprite::kStatusCached) return put(md5Name);
            // A fresh download is written a moment after the answer.
            auto node = weak.lock();
            auto mine = fetch->lock();
            // A later showHead on the same holder has removed this sprite, so its answer is out of
            // date and is dropped.
            if (!node || !mine || mine->getParent() != node.get()) return;
            node->scheduleOnce([put, md5Name](float) { put(md5Name); }, 0.1, "rankHead");
        },
        kHeadFetchSide, kHeadFetchSide, true);
    *fetch = sprite;
    // The holder becomes the sprite's owner; a sprite that already has a parent is not added a
    // second time.
    if (sprite && !sprite->getParent()) holder->addChild(sprite);
}

// Goes over all tabs, so the one left is enabled again and the new one is highlighted and
// disabled. It sends no request: the board shows what UserInfo holds now.
void RankLayer::switchRankListTochEvent(int type) {
    for (const auto& [name, tabType] : kTabs) {
        auto tab =
            std::dynamic_pointer_cast<engine::ui::Widget>(at(std::string("menu_area/") + name));
        if (!tab) continue;
        tab->setEnabled(tabType != type);
        tab->setHighlighted(tabType == type);
    }
    // Has to be set before the reload, since entries() picks the board by type_.
    type_ = type;
    reloadList();
}

// News for a board that is not on screen needs no drawing; it is read when its tab is chosen.
void RankLayer::reloadTargetView(int type) {
    if (type == type_) reloadList();
}

// Boards are keyed by the type as decimal text, 6 as "6". The pointer leads into UserInfo's own
// data and is not to be kept past a change there; null means there is no such board yet.
const std::vector<nlohmann::json>* RankLayer::entries() const {
    const auto found = user().rankInfo.find(std::to_string(type_));
    return found == user().rankInfo.end() ? nullptr : &found->second;
}

// With 12 cells and 10 entries, two cells go and ten are refilled; with 20 entries, twelve are
// refilled and eight made.
void RankLayer::reloadList() {
    if (!list_) return;
    const auto* board = entries();
    // A missing board counts as empty: every cell goes and neither loop below reaches *board.
    const size_t wanted = board ? board->size() : 0;
    // The cells there are already show the board's entries again; only the
    // missing ones are made, and the ones too many go from the end.
    while (list_->getItems().size() > wanted) list_->removeLastItem();
    const size_t kept = list_->getItems().size();
    for (size_t i = 0; i < kept; ++i)
        setRankItemInfo(core::childAtPath(list_->getItems()[i], "phb_item/redBag_phb_item"),
                        (*board)[i]);
    std::vector<std::shared_ptr<engine::ui::Widget>> cells;
    // Cannot wrap below zero, since the trimming above leaves kept at wanted or less.
    cells.reserve(wanted - kept);
    for (size_t i = kept; i < wanted; ++i) {
        auto cell = engine::ui::Layout::create();
        cell->setContentSize({kCellWidth, kCellHeight});
        cell->setTouchEnabled(true);
        // The cell remembers its place, not its entry, so a refilled cell opens the entry now
        // shown there. This holds because cells leave only from the end.
        core::onCustomTouch(cell, [this, i](engine::ui::Widget&) { tableCellTouched(i); });
        auto item = engine::LayoutLoader::createNode(kItemLayout);
        // The refill above finds the row again by this name.
        item->setName("phb_item");
        cell->addChild(item);
        setRankItemInfo(item->getChildByName("redBag_phb_item"), (*board)[i]);
        cells.push_back(std::move(cell));
    }
    // All at once: the list lays its cells out once, not once per cell.
    if (!cells.empty()) list_->pushBackCustomItems(cells);
}

// Ranks 1 to 3 show a medal, so rank 2 loads phb_2.png from the sprite sheet. Any other value,
// also the 0 of a missing rank, shows as a number.
void RankLayer::updateRankValue(const engine::NodePtr& medal, const engine::NodePtr& number,
                                std::int64_t ranking) {
    const bool medalled = ranking >= 1 && ranking <= 3;
    show(medal, medalled);
    show(number, !medalled);
    if (medalled) {
        if (auto image = std::dynamic_pointer_cast<engine::ui::ImageView>(medal))
            image->loadTexture("phb_" + std::to_string(ranking) + ".png",
                               engine::ui::TextureResType::PLIST);
    } else {
        setText(core::childAtPath(number, "nb"), std::to_string(ranking));
    }
}

// Rank 10 gives "88", 11 gives "58" and 51 gives "8". Rank 1 gets no text here because
// setRankItemInfo shows its prize through nodes of its own.
std::string RankLayer::springAward(std::int64_t ranking) {
    if (ranking == 2) return "1888";
    if (ranking == 3) return "888";
    if (ranking == 4) return "666";
    if (ranking == 5) return "288";
    if (ranking == 6) return "188";
    if (ranking >= 7 && ranking <= 10) return "88";
    if (ranking >= 11 && ranking <= 20) return "58";
    if (ranking >= 21 && ranking <= 50) return "18";
    if (ranking >= 51 && ranking <= 100) return "8";
    return "";
}

// Rows are reused, so each node that one entry may hide or show is set again for the next one
// before the spring board's special cases.
void RankLayer::setRankItemInfo(const engine::NodePtr& row, const nlohmann::json& entry) {
    if (!row) return;
    // Lets the touch go on to the cell around the row, which has the handler.
    if (auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(row))
        widget->setSwallowTouches(false);
    const std::int64_t ranking = integer(entry, "ranking");
    const int type = static_cast<int>(integer(entry, "typeid"));
    // A row shown before may have been the spring board's first, which
    // hides these.
    show(core::childAtPath(row, "Image_3"), true);
    show(core::childAtPath(row, "ID"), true);
    show(core::childAtPath(row, "txtRank"), true);
    showHead(core::childAtPath(row, "Image_3"), textField(entry, "photo"), kRowHeadSide);
    updateRankValue(core::childAtPath(row, "mingci"), core::childAtPath(row, "mingci_2"), ranking);
    setText(core::childAtPath(row, "nicheng"),
            core::subUTF8String(textField(entry, "nick_name"), 30));
    setText(core::childAtPath(row, "ID"), "ID:" + textField(entry, "gameid"));
    setText(core::childAtPath(row, "txtRank"),
            core::numberToString(core::Value(integer(entry, "valuesnum")), type));
    const char* icon = nullptr;
    for (const auto& [iconType, name] : kIcons)
        if (iconType == type) icon = name;
    // Compares the text, since equal literals in two tables need not share an address. A type
    // without an icon hides all five.
    for (const char* name : kIconNames)
        show(core::childAtPath(row, name), icon && std::string(name) == icon);
    if (icon) {
        if (auto node = core::childAtPath(row, icon); node) {
            // The icon's right edge from its anchor: at x 400, width 40 and anchor 0.5 it is 420,
            // and the value's text is put at 426.
            const float right = node->getPosition().x +
                                node->getContentSize().width * (1 - node->getAnchorPoint().x);
            if (auto rank = core::childAtPath(row, "txtRank"))
                rank->setPosition({right + 6, rank->getPosition().y});
        }
    }
    // Hidden first, so each early return below leaves the prize nodes of an earlier entry switched
    // off.
    show(core::childAtPath(row, "spec_award"), false);
    show(core::childAtPath(row, "Text_Iphone"), false);
    show(core::childAtPath(row, "IphoneX"), false);
    if (type != RANK_SPRINE) return;
    if (ranking == 1) {
        show(core::childAtPath(row, "IphoneX"), true);
        // Only a first place with gameid 10000 goes on: Text_Iphone then stands in for the head,
        // the ID, the value and the icon chosen above.
        if (integer(entry, "gameid") != 10000) return;
        show(core::childAtPath(row, "Text_Iphone"), true);
        for (const char* hidden : {"Image_3", "ID", "txtRank"})
            show(core::childAtPath(row, hidden), false);
        for (const char* name : kIconNames) show(core::childAtPath(row, name), false);
        return;
    }
    const std::string award = springAward(ranking);
    if (award.empty()) return;
    show(core::childAtPath(row, "spec_award"), true);
    setText(core::childAtPath(row, "spec_award/text"), award);
}

// The index is checked again at the touch, as the board may have become shorter since the cell was
// made.
void RankLayer::tableCellTouched(size_t index) {
    const auto* board = entries();
    if (!board || index >= board->size()) return;
    // A copy, because the board may be merged or replaced before the card is shown.
    touched_ = (*board)[index];
    hub::DataTransBuilders(hub::DataTrans::getInstance())
        .sendRankUserInfoReq(integer(*touched_, "userid"));
}

// Asks for pages 2 onwards, ten entries a page: a total of 25 gives 3 pages and requests for 2 and
// 3, while 10 or fewer asks for nothing. The type text in the timer's key keeps the boards from
// replacing each other's timers.
void RankLayer::requestOtherRankData() {
    for (const auto& [typeText, total] : user().rankInfoCount) {
        const int type = static_cast<int>(core::Value(typeText).toInteger().value_or(0));
        // A board's count comes from the server: asked for at most kMaxPages.
        const auto pages =
            static_cast<int>(std::clamp<std::int64_t>((total + 9) / 10, 0, kMaxPages));
        scheduleOnce(
            [type, pages](float) {
                for (int page = 2; page <= pages; ++page)
                    hub::DataTransBuilders(hub::DataTrans::getInstance())
                        .sendRankListReq(type, page);
            },
            0.1, "rankPages" + typeText);
    }
}

// The amounts come from the caller; name, game id and head come from the entry touched last.
// Without one, the texts are blank and no head is drawn.
void RankLayer::showUserInfoView(double coins, double beans, double redBag, double promotion) {
    const auto bg = core::childAtPath(card_, "Image_bg");
    if (auto head = core::childAtPath(bg, "xx_touxiang")) {
        head->removeAllChildren();
        if (touched_) showHead(head, textField(*touched_, "photo"), kCardHeadSide);
    }
    setText(core::childAtPath(bg, "wz_nicheng_0"),
            touched_ ? core::subUTF8String(textField(*touched_, "nick_name"), 24) : "");
    setText(core::childAtPath(bg, "wz_wjID_0"), touched_ ? textField(*touched_, "gameid") : "");
    setText(core::childAtPath(bg, "txt_jinbi"), core::numberToString(core::Value(coins)));
    setText(core::childAtPath(bg, "txt_jindou"), core::numberToString(core::Value(beans)));
    setText(core::childAtPath(bg, "txt_tuiguang"), core::numberToString(core::Value(promotion)));
    setText(core::childAtPath(bg, "txt_hongbao"),
            core::numberToString(core::Value(redBag), RANK_REDBAG));
    card_->setVisible(true);
    if (bg) {
        // A card opened again while still growing starts over from 0.3, with no earlier scaling
        // left to work against the new one.
        bg->stopAllActions();
        bg->setScale(0.3f);
        bg->runAction(engine::ScaleTo::create(0.1, 1.0f));
    }
}

}  // namespace match
