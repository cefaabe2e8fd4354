#include "shop/mjhall_realGift.h"

#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "hub/DataTransWeb.h"

namespace shop {
namespace {

std::shared_ptr<engine::ui::Text> label(const std::string& name, const std::string& text,
                                        float size, engine::Vec2 at) {
    auto t = engine::ui::Text::create(text, "", size);
    t->setName(name);
    t->setTextColor({96, 58, 22, 255});
    t->setPosition(at.x, at.y);
    return t;
}

std::shared_ptr<engine::ui::Button> button(const std::string& name, const std::string& title,
                                           engine::Vec2 at) {
    auto b = engine::ui::Button::create("commonModule/comm_btn_yellow.png");
    b->setName(name);
    b->setScale9Enabled(true);
    b->setContentSize({120, 48});
    b->setTitleText(title);
    b->setTitleFontSize(22);
    b->setPosition(at.x, at.y);
    return b;
}

// The real-name gate, then the bound phone, then the bag's claim.
void receive(pugi::xml_node goods, const RealGiftBag& bag) {
    core::UserInfo& user = core::UserInfo::getInstance();
    if (user.IsExchangeNeedRealVertify == 1 && !user.hasIdentified) {
        hub::DataTransWeb::getInstance().requestIdentify();
        return;
    }
    auto claim = bag.onClaim;
    auto owner = bag.owner;
    hub::DataTransWeb::getInstance().requestPhone([goods, claim, owner](const core::WebApiReply&) {
        if (core::UserInfo::getInstance().phone.empty()) return;
        if (claim) claim(goods);
    });
}

}  // namespace

engine::NodePtr mjhall_realGift::getGift(pugi::xml_node goods, const RealGiftBag& bag) const {
    auto cell = engine::ui::Layout::create();
    cell->setContentSize({kGiftSide, kGiftSide});
    // The grid places each cell by its centre.
    cell->setAnchorPoint({0.5f, 0.5f});
    cell->setName("gift_" + std::string(goods.attribute("Fundid").as_string()));
    const bool ticket = !goods.attribute("menpiao").empty();
    auto picture = engine::ui::ImageView::create();
    picture->setName("Image_gift");
    picture->setPosition(kGiftSide / 2, 130);
    const std::string image = goods.attribute("Imgsrc").as_string();
    if (ticket)
        picture->loadTexture(image, engine::ui::TextureResType::PLIST);
    else if (!image.empty())
        core::redBag_UIglobal::loadImgByURL(picture, image);
    cell->addChild(picture);
    cell->addChild(label("Text_name", goods.attribute("FundName").as_string(), 22, {kGiftSide / 2, 70}));
    cell->addChild(label("Text_count", std::string("×") + goods.attribute("FundCount").as_string(), 20,
                         {kGiftSide - 30, 95}));
    auto receiveButton = button("btn_receive", "领取", {kGiftSide / 2, 28});
    auto goButton = button("btn_go", "前往", {kGiftSide / 2, 28});
    receiveButton->setVisible(!ticket);
    goButton->setVisible(ticket);
    cell->addChild(receiveButton);
    cell->addChild(goButton);
    core::onCustomTouch(goButton, [bag](engine::ui::Widget&) {
        if (!bag.jumptoMatch) return;
        if (bag.onCloseClick) bag.onCloseClick();
        bag.jumptoMatch();
    });
    core::onCustomTouch(receiveButton, [goods, bag](engine::ui::Widget&) { receive(goods, bag); });
    return cell;
}

engine::NodePtr mjhall_realGift::getRecord(pugi::xml_node record, int position,
                                           const RealGiftBag&) const {
    auto row = engine::ui::Layout::create();
    row->setContentSize({kRecordWidth, kRecordHeight});
    row->setAnchorPoint({0.5f, 0.5f});
    row->setName("record_" + std::to_string(position));
    row->addChild(label("Text_date", record.attribute("Date").as_string(), 20, {90, 35}));
    row->addChild(label("Text_remark", record.attribute("Remark").as_string(), 22, {311, 35}));
    row->addChild(label("Text_state", record.attribute("StatusName").as_string(), 22, {540, 35}));
    return row;
}

}  // namespace shop
