/*
 * Shows what the chosen charge item turns into and starts its payment by the chosen method.
 * onCreate prepares the layout and wires the buttons, onEnter shows the panel and then preselects
 * WeChat pay, and setSelectData takes the item from the caller. Taps on the method buttons only
 * leave their choice in paytype; onBuy reads it later together with curShopItem, so the item has
 * to be set before the player buys. With a channel SDK the method buttons are hidden and pay type
 * 0 is passed on instead.
 */
#include "shop/mjhall_shop_select.h"

#include "bridge/help.h"
#include "common/Pay.h"
#include "common/PayPlatform.h"
#include "core/GlobalFunView.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "hub/DataTrans.h"
#include "shop/ShopText.h"
#include "shop/mjhall_shop_web.h"

namespace shop {
namespace {

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

}  // namespace

std::shared_ptr<mjhall_shop_select> mjhall_shop_select::create() {
    return core::CXUiViewBase::create<mjhall_shop_select>("");
}

// Yields null while Panel_Bg is unbound, so code that uses the result directly tests it first.
std::shared_ptr<engine::ui::Widget> mjhall_shop_select::child(const char* name) const {
    return Panel_Bg ? Panel_Bg->getChildByName<engine::ui::Widget>(name) : nullptr;
}

void mjhall_shop_select::onCreate() {
    if (auto buy = child("btn_buy")) buy->setVisible(true);
    if (auto noBuy = child("btn_nobuy")) noBuy->setVisible(false);
    // The layout counts its nodes from 1, so index 0 takes node_daoju1. A node that is not found
    // stays null here and is skipped in setSelectData; the others stay hidden until an item fills
    // them.
    for (size_t i = 0; i < node_prop.size(); ++i) {
        node_prop[i] =
            Panel_Bg ? Panel_Bg->getChildByName("node_daoju" + std::to_string(i + 1)) : nullptr;
        if (node_prop[i]) node_prop[i]->setVisible(false);
    }
    paytype = common::Pay::kWeChat;
    if (common::PayPlatform::isChannelSdk()) {
        for (const char* name : {"btn_wechat", "btn_ail", "btn_more"})
            if (auto button = child(name)) button->setVisible(false);
    }
    bindButtons();
}

void mjhall_shop_select::onEnter() {
    CXUiViewBase::onEnter();
    // The callback may run after the dialog has gone; lock() then yields null and nothing is
    // selected.
    std::weak_ptr<engine::Node> self = shared_from_this();
    core::global_show(Panel_Bg, [self] {
        if (auto dialog = std::dynamic_pointer_cast<mjhall_shop_select>(self.lock()))
            dialog->select("btn_wechat", common::Pay::kWeChat);
    });
}

void mjhall_shop_select::bindButtons() {
    core::onCustomTouch(child("btn_close"), [this](engine::ui::Widget&) {
        std::weak_ptr<engine::Node> self = shared_from_this();
        core::global_hide(Panel_Bg, [self] {
            if (auto dialog = self.lock()) dialog->removeFromParent();
        });
    });
    core::onCustomTouch(
        child("btn_wechat"),
        [this](engine::ui::Widget&) { select("btn_wechat", common::Pay::kWeChat); }, false,
        record("global_EventId_czzx_wx"));
    core::onCustomTouch(
        child("btn_ail"), [this](engine::ui::Widget&) { select("btn_ail", common::Pay::kAlipay); },
        false, record("global_EventId_czzx_zfb"));
    core::onCustomTouch(
        child("btn_more"), [this](engine::ui::Widget&) { onMore(); }, false,
        record("global_EventId_czzx_web"));
    core::onCustomTouch(
        child("btn_buy"), [this](engine::ui::Widget&) { onBuy(); }, true,
        record("g_event_czzx_zhifu"));
    // btn_buy and btn_nobuy trade places with the tick. btn_nobuy gets no handler here, so while
    // the box is unticked the button on view starts no payment.
    if (auto box = std::dynamic_pointer_cast<engine::ui::CheckBox>(child("checkBox_xieyi"))) {
        box->addEventListener([this](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
            const bool accepted = type == engine::ui::CheckBox::EventType::SELECTED;
            if (auto buy = child("btn_buy")) buy->setVisible(accepted);
            if (auto noBuy = child("btn_nobuy")) noBuy->setVisible(!accepted);
        });
        core::onCustomTouch(
            box->getChildByName<engine::ui::Widget>("btn_xiyi"),
            [](engine::ui::Widget&) {
                common::PayPlatform::openInBrowser(common::PayPlatform::agreementPage());
            },
            true, record("g_event_czzx_buytips"));
    }
}

// The highlight moves onto the button; a pay type of 0 keeps the current one.
void mjhall_shop_select::select(const char* buttonName, int payType) {
    auto highlight = child("img_selected");
    auto button = child(buttonName);
    // A missing highlight or button skips only the move; the pay type below still changes.
    if (highlight && button) highlight->setPosition(button->getPosition());
    if (payType != 0) paytype = payType;
}

// The in-app page goes onto the running scene, not onto this dialog, so closing the dialog leaves
// the page open. An empty address opens no in-app page. The final select moves the highlight but
// passes 0, so a later onBuy still uses the method chosen before.
void mjhall_shop_select::onMore() {
    const std::string address = common::Pay::getInstance().getPayViewURL();
    if (common::PayPlatform::isDesktop()) {
        common::PayPlatform::openInBrowser(address);
    } else if (!address.empty()) {
        auto web = mjhall_shop_web::create(address);
        web->setName(mjhall_shop_web::kName);
        if (auto scene = engine::Director::getInstance().getRunningScene()) scene->addChild(web);
    }
    select("btn_more", 0);
}

void mjhall_shop_select::onBuy() {
    const core::Value itemType(curShopItem.nItemType.value_or(""));
    common::Pay& pay = common::Pay::getInstance();
    if (common::PayPlatform::isChannelSdk()) {
        pay.execute(shared_from_this(), curShopItem, itemType, 0, 0);
        return;
    }
    // Any answer other than 1, even one that is not a number, stops here with a tip, and the
    // dialog stays open for another choice. The SDK branch above returns first and so skips this
    // test.
    if (paytype == common::Pay::kWeChat &&
        bridge::help::getInstance().CheckIsWXAppInstalled().toNumber() != 1.0) {
        hub::DataTrans::getInstance().onTipToast(kNoWeChat);
        return;
    }
    pay.execute(shared_from_this(), curShopItem, itemType, 0, paytype);
}

std::vector<mjhall_shop_select::Prop> mjhall_shop_select::propsOf(const common::ChargeItem& item) {
    std::vector<Prop> props;
    const std::string type = item.nItemType.value_or("");
    // Missing gold or text that is not a number counts as 0 and adds no prop.
    const double gold = core::Value(item.nGold.value_or("0")).toNumber().value_or(0);
    if (gold > 0) {
        // These two types show gold in units of ten thousand: "500000" becomes formatNumber(50)
        // followed by 万. Other types show the item's text unchanged.
        const bool card = type == "1" || type == "200001";
        props.push_back({"hall_shop_iconjinbi.png",
                         card ? core::formatNumber(gold / 10000) + "万" : item.nGold.value_or("")});
    }
    const std::string vip = ShopText::withoutWord(item.vip.value_or(""), "会员");
    if (const char* picture = ShopText::vipPicture(vip, true)) props.push_back({picture, vip});
    const std::string ticket = item.matchTicket.value_or("");
    if (ShopText::contains(ticket, "门票")) props.push_back({"hall_shop_iconmenpiao2.png", ticket});
    return props;
}

void mjhall_shop_select::setSelectData(const common::ChargeItem& item) {
    curShopItem = item;
    const std::string price = item.nPrice.value_or("0");
    if (auto change = std::dynamic_pointer_cast<engine::ui::Text>(child("text_change")))
        change->setString(price + "枚Brimo自动转换为以下道具");
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(child("text_price")))
        label->setString(price + "元");
    const std::vector<Prop> props = propsOf(item);
    // propsOf may return more props than there are nodes; the surplus is left out.
    const size_t shown = std::min(props.size(), node_prop.size());
    for (size_t i = 0; i < node_prop.size(); ++i) {
        const engine::NodePtr& node = node_prop[i];
        if (!node) continue;
        // Spare nodes are hidden again, which matters when a later item has fewer props than the
        // one before.
        node->setVisible(i < shown);
        if (i >= shown) continue;
        // Centres the row on 600: one prop sits at 600, two at 525 and 675, three at 450, 600 and
        // 750. Since i < shown holds here, shown is at least 1 and the unsigned shown - 1 cannot
        // wrap.
        node->setPositionX(kPropCentreX - kPropSpacing / 2 * (shown - 1) + kPropSpacing * i);
        if (auto image = node->getChildByName<engine::ui::ImageView>("img_prop"))
            image->loadTexture(props[i].picture, engine::ui::TextureResType::PLIST);
        if (auto label = node->getChildByName<engine::ui::Text>("text_name"))
            label->setString(props[i].label);
    }
}

}  // namespace shop
