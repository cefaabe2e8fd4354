/*
 * Fills the guidance dialog from a request and carries out its buttons. onCreate stores the
 * request and fillContent picks one fill method by the dialog type; that method sets the texts and
 * also the shop type, record position, room and limits that the button handlers read later. A
 * purchase runs from onBuy through the payment chooser to purchase, and the charge record is
 * looked up again at each step. The other buttons open the safe box with suggested amounts, show
 * the tasks or lead to a fitting room. A change of funds closes the dialog once the gold fits the
 * current room.
 */
#include "match/MatchGuideDialog.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/ChargeItem.h"
#include "common/Pay.h"
#include "common/mjhall_safeBox.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunView.h"
#include "core/PayState.h"
#include "core/UserInfo.h"
#include "core/common_tip_pay.h"
#include "core/customWidget.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTrans.h"
#include "match/GuideOptData.h"

namespace match {
namespace {

namespace GuideType = core::GuideType;

// format fills the %d of these texts from left to right, and inCurrency looks for the word 金币 in
// some of them, so a new wording must keep both the order and the word.
constexpr const char* kShortOfGold = "您还差%d金币进入该房间";
constexpr const char* kShortOfTickets = "您还差%d参赛门票就可以报名了";
constexpr const char* kTooRich = "您当前拥有的金币已达该房间上限\n推荐您可以进入更高级房进行游戏";
constexpr const char* kRelief = "您获得了一次救济金补助,为你补足\n了%d金币,保险箱内剩余%d金币";
constexpr const char* kShortWithSafeBox = "您当前拥有的金币不足,\n还差%d进入该房间";
constexpr const char* kFirstGiftLuck = "您看起来今天运气有点不好,买个首充礼包转转运吧";
constexpr const char* kNoTicketsForMatch = "您的参赛门票不足";
constexpr const char* kNoGoldForMatch = "您的参赛金币不足";
constexpr const char* kGreyButton = "commonModule/GuideDlg/GuideDlg_btn_huise.png";
// The match gift's purchase is marked with this gift type, so that the
// answer of the payment refreshes the match-package count.
constexpr int kMatchGiftType = 15;

core::UserInfo& user() { return core::UserInfo::getInstance(); }
GuideOptData& data() { return GuideOptData::getInstance(); }

// Each number replaces the next "%d", and the search goes on behind the digits just written.
// Numbers left over are dropped, and a "%d" without a number stays in the text.
std::string format(std::string pattern, std::initializer_list<std::int64_t> numbers) {
    size_t at = 0;
    for (std::int64_t n : numbers) {
        at = pattern.find("%d", at);
        if (at == std::string::npos) break;
        const std::string digits = std::to_string(n);
        pattern.replace(at, 2, digits);
        at += digits.size();
    }
    return pattern;
}

std::shared_ptr<engine::ui::Widget> widgetAt(const engine::NodePtr& root, const std::string& path) {
    return std::dynamic_pointer_cast<engine::ui::Widget>(core::childAtPath(root, path));
}

// A missing node, or one that is no Text, is passed over, so a layout without this label does not
// stop the rest of the filling.
void setText(const engine::NodePtr& node, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(node)) label->setString(text);
}

std::string textOf(const engine::NodePtr& node) {
    auto label = std::dynamic_pointer_cast<engine::ui::Text>(node);
    return label ? label->getString() : std::string();
}

void show(const engine::NodePtr& node, bool visible) {
    if (node) node->setVisible(visible);
}

std::string field(const std::optional<std::string>& text) { return text.value_or(""); }

// Field 6 of the record's description picks the diamond picture.
std::string diamondPicture(const common::ChargeItem& item) {
    // The fields are split at semicolons and counted from 1, so field 6 is at index 5:
    // "a;b;c;d;e;1" picks the first picture. A description with fewer fields falls through to the
    // last one.
    std::vector<std::string> fields;
    std::istringstream parts(field(item.describe));
    std::string part;
    while (std::getline(parts, part, ';')) fields.push_back(part);
    const std::string kind = fields.size() >= 6 ? fields[5] : "";
    if (kind == "1") return "commonModule/GuideDlg/GuideDlg_hz.png";
    if (kind == "3") return "commonModule/GuideDlg/GuideDlg_jz.png";
    return "commonModule/GuideDlg/GuideDlg_lz.png";
}

void setPicture(const engine::NodePtr& node, const std::string& picture) {
    if (auto image = std::dynamic_pointer_cast<engine::ui::ImageView>(node))
        image->loadTexture(picture, engine::ui::TextureResType::PLIST);
}

void setField(const std::shared_ptr<engine::ui::TextField>& box, std::int64_t amount) {
    if (box) box->setString(std::to_string(amount));
}

}  // namespace

std::shared_ptr<GuideDialog> GuideDialog::create(const hub::GuideDialogInfo& info) {
    return core::CXUiViewBase::create<GuideDialog>("", info);
}

void GuideDialog::onCreate(const hub::GuideDialogInfo& info) {
    info_ = info;
    nType = info.nType;
    entrance = info.entrance;
    // Has to be set before fillContent, which clears it for requests made outside a running game.
    isGamePlay = true;
    wireButtons();
    fillContent();
    // Only the first-charge gift has a panel of its own; the other types share guide_bg.
    core::global_show(nType == GuideType::NOMONEYTOFRISTGIFT ? guide_bg_gift : guide_bg);

    const engine::NodePtr self = shared_from_this();
    // The listener is handed the dialog as its node, so the lambda captures nothing and does not
    // keep the dialog alive.
    auto onFunds = [](engine::Node& node, engine::EventCustom&) {
        static_cast<GuideDialog&>(node).onFundsChanged();
    };
    core::registerListenerWithSceneGraph(self, onFunds, "Pay_Change_Success");
    core::registerListenerWithSceneGraph(self, onFunds, "Fund_Change");
}

void GuideDialog::wireButtons() {
    // The callbacks hold a plain pointer to the dialog and must not outlive it. A shared pointer
    // here would let the dialog keep itself alive through its own buttons.
    auto on = [this](const engine::NodePtr& root, const char* path, void (GuideDialog::*method)()) {
        core::onCustomTouch(widgetAt(root, path),
                            [this, method](engine::ui::Widget&) { (this->*method)(); });
    };
    on(guide_bg, "Panel_Close", &GuideDialog::close);
    on(guide_bg_gift, "Panel_close", &GuideDialog::close);
    on(guide_bg, "Panel_btn/Image_btn_bg", &GuideDialog::onMainButton);
    on(guide_bg, "Panel_btn/Image_btn_bg_left", &GuideDialog::onLeftButton);
    on(guide_bg, "Panel_btn/Image_btn_bg_right", &GuideDialog::onRightButton);
    on(guide_bg, "Panel_btn_2/Image_btn_bg_left", &GuideDialog::onMiddleLeft);
    on(guide_bg, "Panel_btn_2/Image_btn_bg_right", &GuideDialog::onMiddleRight);
    // The gift panel's main button buys at once, while the one on guide_bg first goes by its label
    // in onMainButton.
    on(guide_bg_gift, "Panel_btn/Image_btn_bg", &GuideDialog::onBuy);
    on(guide_bg_gift, "Panel_btn/Image_btn_bg_left", &GuideDialog::onLeftButton);
    on(guide_bg_gift, "Panel_btn/Image_btn_bg_right", &GuideDialog::onRightButton);
}

// Positions count from 1. A position past the end and an entry left empty both give nothing, so
// the fill methods can ask for a fifth entry of a shorter request.
std::optional<std::int64_t> GuideDialog::content(size_t position) const {
    if (position == 0 || position > info_.sContent.size()) return std::nullopt;
    return info_.sContent[position - 1];
}

void GuideDialog::fillContent() {
    // The methods guarded by this flag read the first two entries without checking them again.
    // When either is missing, the panel keeps the texts of its layout.
    const bool hasPair = content(1) && content(2);
    switch (nType) {
        case GuideType::NOMONEY:
            if (hasPair) fillShortOfGold();
            break;
        case GuideType::NOTICK:
            if (hasPair) fillShortOfTickets();
            break;
        case GuideType::RICHMONEY:
            fillTooRich();
            break;
        case GuideType::HELPMONEY:
            if (!content(1)) return;
            // Here the entries are the gold granted and the gold left in the safe box; a missing
            // second one is shown as 0.
            showMiddleText(format(kRelief, {*content(1), content(2).value_or(0)}));
            setMainLabel(kOk);
            break;
        case GuideType::NOMONEYTOSALF:
            if (hasPair) fillWithSafeBox();
            break;
        case GuideType::NOMONEYTOFRISTGIFT:
            if (hasPair) fillFirstGift();
            break;
        case GuideType::NTICKTOMATCH:
            fillMatchGift();
            break;
        default:
            break;
    }
}

// The search can go on from the place of the last replacement because the new word does not
// contain the old one, so the loop ends after the last match.
std::string GuideDialog::inCurrency(const char* text) const {
    std::string out = text;
    if (!info_.paysInBeans) return out;
    static constexpr std::string_view kGold = "金币";
    for (size_t at = out.find(kGold); at != std::string::npos; at = out.find(kGold, at))
        out.replace(at, kGold.size(), "金豆");
    return out;
}

// The balance as it is now, which may differ from the first content entry once the player has paid
// or moved gold.
std::int64_t GuideDialog::held() const {
    return info_.paysInBeans ? user().redBag_diamond : user().redBag_coin;
}

// takeAmount and storeAmount work from these two. For a match the second entry is the fee and the
// third is empty, so only safeDownNum is set.
void GuideDialog::takeLimits() {
    safeDownNum = content(2);
    safeUpNum = content(3);
}

void GuideDialog::fillShortOfGold() {
    // One more than the gap is asked for: 900 held against a minimum of 1000 gives 101, both in
    // the text and in the search for a record.
    const std::int64_t shortfall = *content(2) - *content(1) + 1;
    setTipText(format(inCurrency(kShortOfGold), {shortfall}));
    // record() chooses its list by this type later, so it must name the same list that
    // findCoinItem searches below.
    shopType = info_.paysInBeans ? Beans : Shop;
    sells_ = true;
    shopItemIndex = data().findCoinItem(
        shortfall, info_.paysInBeans ? GuideOptData::Beans : GuideOptData::Shop);
    fillGoods();
    // The safe box is offered only when there is gold in it; the empty label keeps the button's
    // own text.
    if (user().getBankGold() > 0) showLeftButton("");
    takeLimits();
    // The fourth entry only has to be present, whatever its value. Entrance 1 is a match, for
    // which no other room is offered.
    if (content(4) && entrance != 1) {
        room = data().isGoMateRoom(true);
        if (room) showRightButton();
    }
    // The request came from outside a game, so goToRoom has to sign the player up itself.
    if (content(5) == 1) isGamePlay = false;
}

void GuideDialog::fillShortOfTickets() {
    // Tickets use the exact gap: 3 held against a fee of 5 gives 2, for which findTicketItem
    // answers position 3.
    const std::int64_t shortfall = *content(2) - *content(1);
    setTipText(format(kShortOfTickets, {shortfall}));
    shopType = Shop;
    sells_ = true;
    shopItemIndex = data().findTicketItem(shortfall);
    fillGoods();
    // onLeftButton knows this button by its label: with kTasks it opens the tasks, with another
    // text the safe box.
    showLeftButton(kTasks);
}

void GuideDialog::fillTooRich() {
    // This type swaps the button panel, because the buttons of Panel_btn_2 have their own
    // handlers: the left one opens the safe box for storing gold, the right one goes to the room
    // found below.
    show(core::childAtPath(guide_bg, "Panel_btn"), false);
    show(core::childAtPath(guide_bg, "Panel_btn_2"), true);
    showMiddleText(inCurrency(kTooRich));
    room = data().isGoMateRoom(true);
    if (!room) greyOut("Panel_btn_2/Image_btn_bg_right");
    takeLimits();
    // In this type the mark for a request from outside a game is the fourth entry, not the fifth.
    if (content(4) == 1) isGamePlay = false;
}

void GuideDialog::fillWithSafeBox() {
    showMiddleText(format(inCurrency(kShortWithSafeBox), {*content(2) - *content(1) + 1}));
    showLeftButton("");
    show(core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg_right"), true);
    // The label decides what the button does: this dialog does not set sells_, so onMainButton
    // compares the text and opens the first-charge gift.
    setMainLabel(kFirstGift);
    room = data().isGoMateRoom(true);
    if (!room) greyOut("Panel_btn/Image_btn_bg_right");
    takeLimits();
}

void GuideDialog::fillFirstGift() {
    show(guide_bg, false);
    show(guide_bg_gift, true);
    // A fourth entry of 1 marks a refused entry and gets the shortage text: 500 held against 800
    // shows 300. Other requests get the text about luck.
    shownText_ = content(4) == 1 ? format(inCurrency(kShortOfGold), {*content(2) - *content(1)})
                                 : kFirstGiftLuck;
    setText(core::childAtPath(guide_bg_gift, "Text_tip"), shownText_);
    shopType = Gift;
    // The position is empty without a list or an open tier. record() then gives null and the goods
    // keep the texts of the layout.
    shopItemIndex = data().findFristChargeItem();
    if (const common::ChargeItem* gift = record()) {
        const auto goods = core::childAtPath(guide_bg_gift, "Panel_Content");
        setText(core::childAtPath(goods, "Node_Goods_1/BitmapFontLabel_match"),
                field(gift->nPrice) + "元首充礼包");
        setPicture(core::childAtPath(goods, "Node_Goods_2/Image_gift_left"), diamondPicture(*gift));
        setText(core::childAtPath(goods, "Node_Goods_2/Text_Goods"), field(gift->vip));
        setText(core::childAtPath(goods, "Node_Goods_3/Text_Goods"), field(gift->matchTicket));
        setText(core::childAtPath(goods, "Node_Goods_4/Text_Goods"), field(gift->nGold));
    }
    show(core::childAtPath(guide_bg_gift, "Panel_btn/Image_btn_bg_left"), user().getBankGold() > 0);
    // A match entrance skips the room search, which leaves the room empty and the right button
    // hidden.
    room = entrance != 1 ? data().isGoMateRoom(true) : std::nullopt;
    show(core::childAtPath(guide_bg_gift, "Panel_btn/Image_btn_bg_right"), room.has_value());
    if (content(4) == 1) isGamePlay = false;
    takeLimits();
}

void GuideDialog::fillMatchGift() {
    // The third entry is a fund id here. That is why this method does not call takeLimits, which
    // would store the id as the room's maximum.
    setTipText(content(3) == GuideFund::Coin ? kNoGoldForMatch : kNoTicketsForMatch);
    for (const char* panel : {"Panel_Content_1", "Panel_Content_3", "Panel_Content_4"})
        show(core::childAtPath(guide_bg, panel), false);
    const auto goods = core::childAtPath(guide_bg, "Panel_Content_2");
    show(goods, true);
    shopType = Match;
    sells_ = true;
    // The gift is the first record of the match list, so no search by shortfall is needed.
    shopItemIndex = 1;
    if (const common::ChargeItem* gift = record()) {
        setMainLabel(field(gift->nPrice) + kBuy);
        setText(core::childAtPath(goods, "Node_Goods_1/BitmapFontLabel_match"),
                field(gift->nPrice) + "元比赛礼包");
        setText(core::childAtPath(goods, "Node_Goods_2/Text_Goods"), field(gift->matchTicket));
        setText(core::childAtPath(goods, "Node_Goods_3/Text_Goods"), "×" + field(gift->nGold));
    } else {
        // The label does not make this button close quietly: sells_ is set, so a press still
        // reaches onBuy, which shows the toast first.
        setMainLabel(kOk);
    }
    showLeftButton(kTasks);
}

void GuideDialog::fillGoods() {
    const common::ChargeItem* item = record();
    // Without a record the goods panels stay as they are and only the label changes.
    if (!item) return setMainLabel(kOk);
    setMainLabel(field(item->nPrice) + kBuy);
    // The first record has a panel that shows gold alone; the others use the panel with VIP,
    // tickets and gold. Exactly one of the two is made visible.
    const bool first = shopItemIndex == 1u;
    show(core::childAtPath(guide_bg, "Panel_Content_4"), first);
    show(core::childAtPath(guide_bg, "Panel_Content_1"), !first);
    if (first) {
        setText(core::childAtPath(guide_bg, "Panel_Content_4/Node_Goods_2/Text_Goods"),
                "×" + field(item->nGold));
        return;
    }
    const auto goods = core::childAtPath(guide_bg, "Panel_Content_1");
    setText(core::childAtPath(goods, "Node_Goods_1/Text_Goods"), field(item->vip));
    setPicture(core::childAtPath(goods, "Node_Goods_1/Image_gift_left"), diamondPicture(*item));
    setText(core::childAtPath(goods, "Node_Goods_2/Text_Goods"), field(item->matchTicket));
    setText(core::childAtPath(goods, "Node_Goods_3/Text_Goods"), "×" + field(item->nGold));
}

void GuideDialog::setTipText(const std::string& text) {
    shownText_ = text;
    setText(core::childAtPath(guide_bg, "Text_tip"), text);
}

// The text takes the middle of the dialog, so the upper tip and the gold panel are hidden along
// with it.
void GuideDialog::showMiddleText(const std::string& text) {
    shownText_ = text;
    setText(core::childAtPath(guide_bg, "Panel_Content_3/Text_tip"), text);
    show(core::childAtPath(guide_bg, "Panel_Content_4"), false);
    show(core::childAtPath(guide_bg, "Text_tip"), false);
    show(core::childAtPath(guide_bg, "Panel_Content_3"), true);
}

// For dialogs that do not sell, this text is also what onMainButton acts on: kOk closes and
// kFirstGift opens the gift dialog. Changing the label changes what the press does.
void GuideDialog::setMainLabel(const std::string& label) {
    setText(core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg/Text_btn"), label);
}

void GuideDialog::showLeftButton(const std::string& label) {
    show(core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg_left"), true);
    // An empty label keeps the layout's own ("去保险箱取").
    if (!label.empty())
        setText(core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg_left/Text_btn"), label);
}

void GuideDialog::showRightButton() {
    show(core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg_right"), true);
}

// Disabling stops the touches and the picture shows it. The handlers still check the room
// themselves.
void GuideDialog::greyOut(const std::string& path) {
    auto button = widgetAt(guide_bg, path);
    if (!button) return;
    button->setEnabled(false);
    setPicture(button, kGreyButton);
}

// Looks the record up anew on each call and keeps no pointer, since the payment service may reload
// its lists while the dialog is open. Null means that no position was found or that the list has
// no such record.
const common::ChargeItem* GuideDialog::record() const {
    if (!shopItemIndex) return nullptr;
    switch (shopType) {
        case Gift:
            return data().FristChargeItem(*shopItemIndex);
        case Match:
            return data().macthChargeItem(*shopItemIndex);
        case Shop:
            return data().findPriceItem(*shopItemIndex);
        case Beans:
            return data().findPriceItem(*shopItemIndex, GuideOptData::Beans);
    }
    return nullptr;
}

void GuideDialog::onMainButton() {
    // A dialog that sells goes to the purchase even when its record was
    // missing at opening: the purchase says so instead of closing silently.
    if (sells_) return onBuy();
    const std::string label =
        textOf(core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg/Text_btn"));
    if (label == kOk) return close();
    if (label == kFirstGift) {
        hub::GuideDialogInfo gift;
        gift.nType = GuideType::NOMONEYTOFRISTGIFT;
        // With two entries only, the new dialog finds no fourth one: it shows the text about luck
        // and keeps isGamePlay set. Without a known minimum the second entry is empty and the gift
        // panel is not filled.
        gift.sContent = {user().redBag_coin, data().isRoomlimit(false)};
        hub::DataTrans::getInstance().showGuideDialog(gift);
        return close();
    }
    onBuy();
}

void GuideDialog::onBuy() {
    if (!record()) {
        // Selling nothing would leave the player waiting on a chooser that
        // buys nothing: say so and step aside.
        hub::DataTrans::getInstance().onTipToast(kNothingToSell);
        return close();
    }
    // On this channel the shop takes the place of the payment chooser. The dialog stays open
    // beneath it, and the method ends here even when no shop could be made.
    if (core::IsAppStoreChannel()) {
        auto* neighbours = hall::PlazaNeighbours::find();
        if (neighbours && neighbours->mjhall_shop) {
            if (auto shopNode = neighbours->mjhall_shop(shared_from_this())) {
                shopNode->setName("shop");
                // The shop maker may already have put the node somewhere, and a node can have only
                // one parent.
                if (!shopNode->getParent()) addChild(shopNode);
            }
        }
        return;
    }
    auto chooser = core::common_tip_pay::create();
    chooser->setName("tipPay");
    chooser->onlyShowAlipayAndWxPay();
    // The chooser hangs on the scene and can outlast the dialog. Through the weak pointer a choice
    // made after the dialog is gone does nothing.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    chooser->setCallBack([weak](const std::string& channel) {
        if (auto self = weak.lock()) static_cast<GuideDialog&>(*self).purchase(channel);
    });
    if (auto scene = engine::Director::getInstance().getRunningScene()) scene->addChild(chooser);
}

void GuideDialog::purchase(const std::string& channel) {
    // Time has passed since onBuy checked the record, and the list may have changed while the
    // chooser was open, so it is looked up and checked again.
    const common::ChargeItem* item = record();
    if (!item) {
        hub::DataTrans::getInstance().onTipToast(kNothingToSell);
        return close();
    }
    // Every channel name other than kAlipay is paid through WeChat.
    const int payType =
        channel == core::PayChannelChooser::kAlipay ? common::Pay::kAlipay : common::Pay::kWeChat;
    const common::ChargeItem bought = *item;  // the list may reload during the call
    common::Pay::getInstance().execute(shared_from_this(), bought,
                                       core::Value(field(bought.nItemType)), core::Value(0),
                                       core::Value(payType));
    // Only the gift type is marked: the first-charge flag stays as the
    // payment service set it for the record's own item type, so a match
    // package never counts as a first-charge tier.
    if (shopType == Match) core::PayState::get().nGiftType = kMatchGiftType;
}

void GuideDialog::onLeftButton() {
    // The gift panel's left button only ever opens the safe box. Its type therefore reads no
    // label, since the one on guide_bg belongs to the hidden panel.
    const auto left =
        nType == GuideType::NOMONEYTOFRISTGIFT
            ? std::string()
            : textOf(core::childAtPath(guide_bg, "Panel_btn/Image_btn_bg_left/Text_btn"));
    if (left == kTasks) {
        core::dispatchEventByName("Task_Show");
        return close();
    }
    openSafeBox(false);
}

void GuideDialog::onRightButton() {
    if (!room) return;
    goToRoom(true);
}

// openSafeBox leaves the dialog open in store mode, so it is closed here; in take mode it closes
// the dialog itself.
void GuideDialog::onMiddleLeft() {
    openSafeBox(true);
    close();
}

void GuideDialog::onMiddleRight() {
    if (!room) return;
    goToRoom(false);
}

// A running game is told by event and finds the room itself. Otherwise the player is signed up
// here, after a new search if asked for, because the gold may have changed since the dialog
// opened. When that search finds nothing, the dialog just closes.
void GuideDialog::goToRoom(bool searchAgain) {
    if (isGamePlay) {
        core::dispatchEventByName("Go_Mate_Room");
    } else {
        const auto target = searchAgain ? data().isGoMateRoom(true) : room;
        if (target)
            hub::DataTrans::getInstance().onSend_SignUp(static_cast<int>(target->appId),
                                                        target->planId, false);
    }
    close();
}

// Suggests what to take out of the safe box. With a maximum it fills up to half of it: 10000 with
// 2000 held gives 3000. With a minimum only, it is 2.7 times that, so 1000 gives 2700, while a
// match takes just the fee.
std::int64_t GuideDialog::takeAmount() const {
    double amount = 0;
    if (safeUpNum)
        amount = *safeUpNum / 2.0 - static_cast<double>(held());
    else if (safeDownNum)
        amount = entrance == 1 ? static_cast<double>(*safeDownNum) : *safeDownNum * 2.7;
    // The amount is capped by what the safe box holds, then raised to 0 when the player already
    // holds more than half the maximum.
    amount = std::min(amount, static_cast<double>(user().getBankGold()));
    return static_cast<std::int64_t>(std::floor(std::max(amount, 0.0)));
}

// Suggests storing whatever lies above half the maximum: 12000 held with a maximum of 10000 gives
// 7000 and leaves 5000. Without a maximum the half is 0 and the whole balance is suggested.
std::int64_t GuideDialog::storeAmount() const {
    const double half = safeUpNum ? *safeUpNum / 2.0 : 0;
    return static_cast<std::int64_t>(std::floor(std::max(static_cast<double>(held()) - half, 0.0)));
}

void GuideDialog::openSafeBox(bool storeMode) {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    auto box = core::CXUiViewBase::create<common::mjhall_safeBox>("");
    scene->addChild(box);
    box->closeType(1);
    box->setGameId(data().getGameId(), kSafeBoxAppId);
    box->show();
    const std::int64_t take = takeAmount();
    // The amount goes in twice, as digits in the input field and as the converted text beside it.
    // Either control may be missing.
    setField(box->quchu_number, take);
    if (box->quchu_ChineseNumber)
        box->quchu_ChineseNumber->setString(core::convertCurrency(core::Value(take)));
    // Taking ends here and closes the dialog. Storing goes on to fill its own fields and then
    // switches the box to another view.
    if (!storeMode) return close();
    const std::int64_t store = storeAmount();
    setField(box->cunru_number, store);
    if (box->cunru_ChineseNumber)
        box->cunru_ChineseNumber->setString(core::convertCurrency(core::Value(store)));
    box->showCurrentView("Button_crjbi");
}

// A relief notice only reports something and stays until the player closes it. The others close as
// soon as the gold lies within the current room's limits, which also holds when no limits are
// known.
void GuideDialog::onFundsChanged() {
    if (nType == GuideType::HELPMONEY) return;
    if (data().isContiueGame() == GuideOptData::Nomor_Play) close();
}

void GuideDialog::close() {
    // Leaving the parent may drop the last owner of the dialog. This pointer keeps it alive until
    // the method returns, so callers should touch no member after close.
    std::shared_ptr<Node> hold = shared_from_this();
    removeFromParent();
}

}  // namespace match
