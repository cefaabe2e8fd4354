#include "personal/hall_new_grzx_RechargeHistory.h"

#include "common/PersonalUi.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/LayoutLoader.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

namespace personal {

void hall_new_grzx_RechargeHistory::onCreate() {
    DataItem = core::UserInfo::getInstance().getPayInfo();
    engine::NodeWeak weak = weak_from_this();
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_close"),
                        [weak](engine::ui::Widget&) {
                            if (auto node = weak.lock()) node->removeFromParent();
                        });
    if (auto none = common::PersonalUi::find(Image_bg, "Text_9"))
        none->setVisible(DataItem.empty());
    auto& cache = engine::SpriteFrameCache::instance();
    if (!cache.isSpriteFramesWithFileLoaded(kIconSheet)) cache.addSpriteFramesWithFile(kIconSheet);
    initTableView();
}

void hall_new_grzx_RechargeHistory::initTableView() {
    auto area = common::PersonalUi::find(Image_bg, "content_area");
    if (!area) return;
    const engine::Size size = area->getContentSize();
    table_ = TableView::create(size, kRowHeight);
    auto* self = this;
    table_->setSource([self] { return self->DataItem.size(); },
                      [self, size](engine::ui::Layout& row, size_t index, bool fresh) {
                          if (fresh) {
                              auto item = engine::createNodeFromLayout(kItemLayout);
                              item->setName("pay_item");
                              item->setPosition(size.width / 2, kRowHeight / 2);
                              row.addChild(item);
                          }
                          setPayItemInfo(row.getChildByName("pay_item"), self->DataItem[index]);
                      });
    area->addChild(table_);
    table_->reloadData();
}

hall_new_grzx_RechargeHistory::Way hall_new_grzx_RechargeHistory::wayOf(
    const std::string& payType) {
    static const std::pair<const char*, Way> rules[] = {
        {"支付宝", {"grzx_btn_cz_zfb.png", "支付宝充值"}},
        {"微信", {"grzx_btn_cz_wx.png", "微信充值"}},
        {"银行", {"grzx_btn_cz_yhk.png", "银行卡充值"}},
        {"短信", {"grzx_btn_cz_dx.png", "短信充值"}},
        {"手机", {"grzx_btn_cz_sj.png", "手机卡充值"}},
        {"点卡", {"grzx_btn_cz_yxk.png", "点卡充值"}},
    };
    for (const auto& [word, way] : rules)
        if (payType.find(word) != std::string::npos) return way;
    return {"grzx_btn_cz_yxk.png", "充值日期"};
}

void hall_new_grzx_RechargeHistory::setPayItemInfo(const engine::NodePtr& item,
                                                   const core::PayRecord& record) {
    auto money = common::PersonalUi::find(item, "payInfoItem/money");
    auto vip = common::PersonalUi::find(item, "payInfoItem/vip");
    auto data = common::PersonalUi::find(item, "payInfoItem/data");
    auto icon = common::PersonalUi::find<engine::ui::ImageView>(item, "payInfoItem/icon/Image");
    if (!money || !vip || !data || !icon) return;
    const Way way = wayOf(record.payType);
    if (engine::SpriteFrameCache::instance().hasSpriteFrame(way.icon))
        icon->loadTexture(way.icon, engine::ui::TextureResType::PLIST);
    common::PersonalUi::setTextOf(data, std::string(way.text) + record.payDate);
    common::PersonalUi::setTextOf(money, record.payMoney + "元");
    common::PersonalUi::setTextOf(vip, record.vip);
}

}  // namespace personal
