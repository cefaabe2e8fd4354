#include "shop/mjhall_firstGift.h"

#include "common/Pay.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/PayState.h"
#include "core/UserInfo.h"
#include "core/common_tip_pay.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "shop/ShopText.h"

namespace shop {
namespace {

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

void setText(const engine::NodePtr& parent, const char* name, const std::string& text) {
    auto label = parent ? parent->getChildByName<engine::ui::Text>(name) : nullptr;
    if (label) label->setString(text);
}

void fillRow(const engine::NodePtr& card, const char* row, const std::string& font,
             const std::string& picture, const std::string& count) {
    auto node = card ? card->getChildByName(row) : nullptr;
    if (!node) return;
    setText(node, "Text_font", font);
    setText(node, "Text_count", count);
    if (auto image = node->getChildByName<engine::ui::ImageView>("Image"))
        image->loadTexture(picture, engine::ui::TextureResType::PLIST);
}

const char* diamondName(const std::string& kind) {
    if (kind == "1") return "红钻会员";
    if (kind == "2") return "蓝钻会员";
    if (kind == "3") return "黄钻会员";
    return "";
}

}  // namespace

std::shared_ptr<mjhall_firstGift> mjhall_firstGift::create() {
    return core::CXUiViewBase::create<mjhall_firstGift>("");
}

void mjhall_firstGift::onCreate() {
    btn_buy = Image_bg->getChildByName<engine::ui::Button>("btn_buy");
    btn_left = Image_bg->getChildByName<engine::ui::Button>("Button_jiantou_left");
    btn_right = Image_bg->getChildByName<engine::ui::Button>("Button_jiantou_right");
    pageView = Image_bg->getChildByName<engine::ui::PageView>("PageView_items");
    if (!btn_buy || !btn_left || !btn_right || !pageView)
        throw std::runtime_error("mjhall_firstGift: the layout lacks its buttons or pages");
    // Pages change only through the arrows and the program.
    pageView->setTouchEnabled(false);
    core::onCustomTouch(
        btn_buy, [this](engine::ui::Widget&) { buy(); }, true, record("global_EventId_sclb_ljlq"));
    core::onCustomTouch(
        btn_left, [this](engine::ui::Widget&) { scrollTo(std::max(1, currentPageIndex - 1)); },
        true, record("global_EventId_sclb_left"));
    core::onCustomTouch(
        btn_right,
        [this](engine::ui::Widget&) {
            scrollTo(std::min(std::max(1, maxItemCount), currentPageIndex + 1));
        },
        true, record("global_EventId_sclb_right"));
    core::onCustomTouch(
        Image_bg->getChildByName<engine::ui::Widget>("btn_close"),
        [this](engine::ui::Widget&) { close(); }, true, record("global_EventId_sclb_gb"));
    build();
    pulse();
}

void mjhall_firstGift::build() {
    common::Pay& pay = common::Pay::getInstance();
    const auto* tiers = pay.list(kItemType);
    if (!tiers) {
        pay.getAmountInfo();
        engine::logLine("%s", kNoTiersLog);
        // Closed as soon as it is in place, so that the opener's close
        // callback runs as after any close.
        std::weak_ptr<engine::Node> self = shared_from_this();
        scheduleOnce(
            [self](float) {
                if (auto pager = std::dynamic_pointer_cast<mjhall_firstGift>(self.lock()))
                    pager->close();
            },
            0, "close_without_tiers");
        return;
    }
    shopData = *tiers;
    maxItemCount = static_cast<int>(shopData.size());
    for (int i = 1; i <= maxItemCount; ++i) addPage(i, shopData[i - 1]);
    applyPageRules(1);
    updatePageView();
}

void mjhall_firstGift::addPage(int tier, const common::ChargeItem& item) {
    const std::string name = "PageViewItem" + std::to_string(tier);
    for (const auto& existing : layoutList)
        if (existing->getName() == name) return;
    auto page = engine::ui::Layout::create();
    page->setName(name);
    page->setContentSize(pageView->getContentSize());
    engine::NodePtr card = engine::createNodeFromLayout(kCardLayout);
    card->setPosition(
        {pageView->getContentSize().width / 2, pageView->getContentSize().height / 2});
    page->addChild(card);
    pageView->addPage(page);
    layoutList.push_back(page);

    auto bg = card->getChildByName("Image_bg");
    if (!bg) return;
    const auto fields = ShopText::fields(item.describe);
    // A tier without its nine fields shows what it has; the rest stays empty.
    const std::string kind = ShopText::field(fields, 6);
    const std::string price = item.nPrice.value_or("");
    fillRow(bg, "Image_coin", "金币", "comm_coins.png", "x" + item.nGold.value_or(""));
    fillRow(bg, "Image_diamond", diamondName(kind), "comm_zs" + kind + ".png",
            "x" + ShopText::field(fields, 7) + "天");
    fillRow(bg, "Image_ticket", "比赛门票", "comm_ticket1.png",
            "x" + ShopText::field(fields, 8) + "张");
    setText(bg, "Text_yuanjia", ShopText::field(fields, 9) + "元");
    if (auto textBg = bg->getChildByName("Image_textbg"))
        setText(textBg, "Text_msg", "只需" + price + "元即可获得，每人仅有1次机会");
    auto tip = bg->getChildByName<engine::ui::Text>("Text_tip");
    if (!tip) return;
    const int level = core::UserInfo::getInstance().levelOfFirstPay;
    tip->setVisible(false);
    if (tier > level + 1 && tier >= 2) {
        const std::string previous = shopData[tier - 2].nPrice.value_or("");
        tip->setString("先充值" + previous + "元才可解锁" + price + "元抢购");
        tip->setVisible(true);
    }
}

engine::NodePtr mjhall_firstGift::page(int tier) const {
    if (tier < 1 || tier > static_cast<int>(layoutList.size())) return nullptr;
    return layoutList[tier - 1];
}

void mjhall_firstGift::onEnter() {
    CXUiViewBase::onEnter();
    core::global_show(Image_bg);
    core::setEventPage("mjhall_firstGift");
}

void mjhall_firstGift::updatePageView() {
    const int level = core::UserInfo::getInstance().levelOfFirstPay;
    if (level < 0 || level >= maxItemCount) return;
    scrollTo(level + 1);
}

void mjhall_firstGift::scrollTo(int page) {
    if (page < 1 || page > maxItemCount) return;
    pageView->scrollToPage(page - 1, kScrollTime);
    applyPageRules(page);
}

void mjhall_firstGift::applyPageRules(int page) {
    currentPageIndex = page;
    btn_left->setVisible(page != 1);
    btn_right->setVisible(page < maxItemCount);
    const bool buyable = page == core::UserInfo::getInstance().levelOfFirstPay + 1;
    btn_buy->setBright(buyable);
    btn_buy->setTouchEnabled(buyable);
    double price = 0;
    if (page >= 1 && page <= maxItemCount)
        price = ShopText::number(shopData[page - 1].nPrice).value_or(0);
    if (auto label = btn_buy->getChildByName<engine::ui::Text>("Text_buy"))
        label->setString(ShopText::numberText(price) + "元抢购");
}

void mjhall_firstGift::buy() {
    if (currentPageIndex < 1 || currentPageIndex > maxItemCount) return;
    auto chooser = core::common_tip_pay::create("tipPay");
    chooser->setName("tipPay");
    chooser->onlyShowAlipayAndWxPay();
    std::weak_ptr<engine::Node> self = shared_from_this();
    chooser->setCallBack([self](const std::string& channel) {
        if (auto pager = std::dynamic_pointer_cast<mjhall_firstGift>(self.lock()))
            pager->pay(channel);
    });
    addChild(chooser);
}

void mjhall_firstGift::pay(const std::string& channel) {
    if (channel == core::PayChannelChooser::kAlipay) paytype = common::Pay::kAlipay;
    if (channel == core::PayChannelChooser::kWxPay) paytype = common::Pay::kWeChat;
    if (currentPageIndex < 1 || currentPageIndex > maxItemCount) return;
    const common::ChargeItem& tier = shopData[currentPageIndex - 1];
    core::PayState::get().nGetGold =
        static_cast<std::int64_t>(ShopText::number(tier.nGold).value_or(0));
    common::Pay::getInstance().execute(
        shared_from_this(), tier, core::Value(tier.nItemType.value_or(std::to_string(kItemType))),
        core::Value(gameid), core::Value(paytype));
}

void mjhall_firstGift::close() {
    if (closing_) return;
    closing_ = true;
    std::weak_ptr<engine::Node> self = shared_from_this();
    core::global_hide(Image_bg, [self] {
        auto pager = std::dynamic_pointer_cast<mjhall_firstGift>(self.lock());
        if (!pager) return;
        if (pager->closeCallBack) pager->closeCallBack();
        pager->removeFromParent();
    });
}

void mjhall_firstGift::pulse() {
    auto beat = engine::Sequence::create(
        engine::DelayTime::create(0.7), engine::ScaleTo::create(0.2, 0.8f),
        engine::ScaleTo::create(0.2, 1.1f), engine::ScaleTo::create(0.2, 0.8f),
        engine::ScaleTo::create(0.2, 1.1f), engine::ScaleTo::create(0.2, 1.0f));
    btn_buy->runAction(engine::RepeatForever::create(beat));
}

}  // namespace shop
