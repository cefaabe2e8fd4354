/*
 * Fills one grid cell and reports taps on it. onCreate() wires the button, while reloadview()
 * writes a commodity into the widgets and keeps it in itemdata, which goes to the handler on a
 * tap. The two static award functions use no cell state, and the detail view calls them too for
 * its own picture.
 */
#include "shop/mjhall_market_item.h"

#include <algorithm>

#include "common/PlatformBusiness.h"
#include "core/GlobalAnimation.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace shop {
namespace {

// The box of a name label laid out without text.
constexpr float kNameBoxWidth = 200;
constexpr float kNameBoxHeight = 28;

}  // namespace

std::shared_ptr<mjhall_market_item> mjhall_market_item::create(Handler handler) {
    return core::CXUiViewBase::create<mjhall_market_item>("", std::move(handler));
}

void mjhall_market_item::onCreate(Handler handler) {
    if (!btn_detail) throw std::runtime_error("mjhall_market_item: the layout lacks btn_detail");
    btn_detail->setSwallowTouches(false);
    // itemdata is read at the tap, so the handler gets the commodity of the latest reloadview(),
    // or an empty object before the first.
    core::onCustomTouch(btn_detail,
                        [this, handler = std::move(handler)](engine::ui::Widget& button) {
                            if (handler) handler(button, itemdata);
                        });
}

std::string mjhall_market_item::awardFrame(const nlohmann::json& commodity) {
    const double type = common::jsonNumber(commodity, "type").value_or(0);
    const double subType = common::jsonNumber(commodity, "subType").value_or(0);
    // Type 10 needs subType 1 as well; with subType 2 it falls through to the empty name.
    if (type == 10 && subType == 1) return "tp_jlcoin.png";
    if (type == 4) return "tp_jllibao.png";
    if (type == 7) return "tp_jlhf.png";
    return "";
}

bool mjhall_market_item::awardFrameLoaded(const std::string& frame) {
    auto& cache = engine::SpriteFrameCache::instance();
    if (!cache.isSpriteFramesWithFileLoaded(kAwardSheet))
        cache.addSpriteFramesWithFile(kAwardSheet, "commonModule/AwardPlist.png");
    // An empty name gives false, so callers keep the picture they have.
    return !frame.empty() && cache.getSpriteFrameByName(frame) != nullptr;
}

void mjhall_market_item::reloadview(const nlohmann::json& commodity) {
    // The layout's label is only a template: it is hidden and lends the scrolling text its
    // position and box. A label of size 0 by 0 gives a box of 200 by 28, and one 260 wide keeps
    // its 260.
    if (auto name = btn_detail->getChildByName("name")) {
        name->setVisible(false);
        core::GlobalAnimation::createClipRoundText(
            btn_detail, name->getPositionX(), name->getPositionY(),
            common::jsonText(commodity, "name"), 22, std::nullopt, std::nullopt,
            std::max(name->getContentSize().width, kNameBoxWidth),
            std::max(name->getContentSize().height, kNameBoxHeight), 2);
    }
    if (auto count = btn_detail->getChildByName<engine::ui::Text>("count"))
        count->setString(common::jsonText(commodity, "price"));
    auto img = btn_detail->getChildByName<engine::ui::ImageView>("img");
    const std::string frame = awardFrame(commodity);
    // The frame is set before the download starts, so that the downloaded picture ends up on top.
    if (img && awardFrameLoaded(frame)) img->loadTexture(frame, engine::ui::TextureResType::PLIST);
    const std::string url = common::jsonText(commodity, "imgUrl");
    if (img && !url.empty()) core::redBag_UIglobal::loadImgByURL(img, url);
    itemdata = commodity;
}

}  // namespace shop
