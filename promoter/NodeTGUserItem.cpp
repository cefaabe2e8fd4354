/*
 * Draws invited users two to a line inside reusable table cells. makeUserLineTable builds a table
 * whose factory makes UserLineCell nodes; each loads the line layout and wraps its two user nodes
 * in NodeTGUserItem objects, through which a record is drawn with updateUI. Because a cell can be
 * given another user while a head image is still downloading, showHead keeps the current URL in a
 * shared string that late callbacks compare with their own.
 */
#include "promoter/NodeTGUserItem.h"

#include "core/GlobalFunText.h"
#include "core/GlobalFunView.h"
#include "core/NetSprite.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/ui/Text.h"
#include "promoter/PromoterTableView.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

constexpr float kHeadSide = 80;
constexpr double kHeadDelay = 0.1;
constexpr int kSquareMask = 1;

}  // namespace

std::shared_ptr<NodeTGUserItem> NodeTGUserItem::create(const engine::NodePtr& node) {
    if (!node) return nullptr;
    auto item = std::make_shared<NodeTGUserItem>();
    item->node_ = node;
    item->itemBg_ = node->getChildByName("itemBg");
    return item;
}

// A place such as "7" gets 40, "42" gets 30 and "315" gets 22; for "1000" nothing is returned and
// updateUI leaves the label's size alone.
std::optional<float> NodeTGUserItem::idFontSize(size_t digits) {
    if (digits == 1) return 40.f;
    if (digits == 2) return 30.f;
    if (digits == 3) return 22.f;
    return std::nullopt;
}

void NodeTGUserItem::updateUI(const nlohmann::json& user) {
    if (!itemBg_) return;
    const std::string index = PromoterUi::field(user, "index");
    if (auto id = PromoterUi::find<engine::ui::Text>(itemBg_, "lblId")) {
        id->setString(index);
        if (auto size = idFontSize(index.size())) id->setFontSize(*size);
    }
    PromoterUi::setText(PromoterUi::find(itemBg_, "lblName"),
                        core::subUTF8String(PromoterUi::field(user, "nickName"), 16));
    PromoterUi::setText(PromoterUi::find(itemBg_, "lblTime"),
                        PromoterUi::field(user, "registerDate"));
    // The face comes back first, since an earlier user's loaded head may have hidden it; showHead
    // hides it again once the new image is in.
    if (auto face = PromoterUi::find(itemBg_, "imgFace")) face->setVisible(true);
    showHead(PromoterUi::field(user, "wechatHead"));
    if (auto flag = PromoterUi::find<engine::Sprite>(itemBg_, "sprFlag")) {
        PromoterUi::loadFrames();
        flag->setVisible(true);
        // `field` gives the same text for the number 1 and the string "1", so either selects the
        // first frame; a missing state gives the second. The frames must be loaded before they are
        // set by name.
        flag->setSpriteFrame(PromoterUi::field(user, "validState") == "1" ? "tg_yjh.png"
                                                                          : "tg_wjh.png");
    }
}

void NodeTGUserItem::showFlag(bool visible) {
    if (auto flag = PromoterUi::find(itemBg_, "sprFlag")) flag->setVisible(visible);
}

void NodeTGUserItem::showHead(const std::string& url) {
    auto headBg = PromoterUi::find(itemBg_, "headBg");
    if (!headBg) return;
    // Drops what the previous user left here. The string is then overwritten in place, not
    // replaced, so that callbacks already waiting see the new URL.
    headBg->removeAllChildren();
    *headUrl_ = url;
    // A text without "http" in it, the empty one included, has no image to fetch: the head is
    // hidden and the face stays.
    if (url.find("http") == std::string::npos) {
        headBg->setVisible(false);
        return;
    }
    // Weak handles, so a pending download does not keep a discarded cell alive.
    engine::NodeWeak weakHead = headBg;
    engine::NodeWeak weakFace = PromoterUi::find(itemBg_, "imgFace");
    std::weak_ptr<std::string> shownUrl = headUrl_;
    auto onLoaded = [weakHead, weakFace, shownUrl, url](const std::string& md5Name, int) {
        auto head = weakHead.lock();
        if (!head) return;
        // The URL is compared only after the delay, which also catches a refill during that 0.1 s.
        // If user A's image arrives when the cell already shows B, the shared string holds B's URL
        // and nothing is drawn.
        head->scheduleOnce(
            [weakHead, weakFace, shownUrl, url, md5Name](float) {
                auto shown = weakHead.lock();
                auto current = shownUrl.lock();
                // The cell is gone, or shows another user by now.
                if (!shown || !current || *current != url) return;
                shown->setVisible(true);
                if (auto face = weakFace.lock()) face->setVisible(false);
                core::createFaceImgViewGlobal(shown, {kHeadSide, kHeadSide}, kSquareMask, md5Name);
            },
            kHeadDelay, "showHead");
    };
    // The sprite stays hidden and only carries the download; the callback draws the picture from
    // md5Name.
    auto sprite = core::NetSprite::create(url, onLoaded, kHeadSide, kHeadSide, true);
    sprite->setVisible(false);
    headBg->addChild(sprite);
}

std::shared_ptr<UserLineCell> UserLineCell::create(const engine::Size& cellSize) {
    auto cell = std::make_shared<UserLineCell>();
    auto line = engine::createNodeFromLayout(NodeTGUserItem::kLineLayout);
    // Without the layout the table still gets a cell, with both items null.
    if (!line) return cell;
    line->setTag(NodeTGUserItem::kLineTag);
    line->setAnchorPoint({0.5f, 0.5f});
    line->setPosition(cellSize.width / 2, cellSize.height / 2);
    cell->addChild(line);
    auto itemBg = line->getChildByName("itemBg");
    for (int n = 1; n <= 2; ++n)
        cell->items_[n - 1] = NodeTGUserItem::create(
            itemBg ? itemBg->getChildByName("nodeUserItem" + std::to_string(n)) : nullptr);
    return cell;
}

std::shared_ptr<PromoterTableView> makeUserLineTable(const engine::NodePtr& area,
                                                     const engine::NodePtr& parent,
                                                     PromoterTableView::CellFiller filler,
                                                     float lineWidth, float lineHeight) {
    const engine::Size size = area ? area->getContentSize() : engine::Size{lineWidth, lineHeight};
    const engine::Size cell{lineWidth, lineHeight};
    // The factory runs long after this function returns, so it captures the size by value.
    auto table = PromoterTableView::create(
        size, cell, [cell] { return UserLineCell::create(cell); }, std::move(filler));
    // Taking the name over as well lets lookups by that name reach the table once `area` is
    // removed.
    if (area) {
        table->setAnchorPoint(area->getAnchorPoint());
        table->setPosition(area->getPosition());
        table->setName(area->getName());
        area->removeFromParent();
    }
    if (parent) parent->addChild(table);
    return table;
}

}  // namespace promoter
