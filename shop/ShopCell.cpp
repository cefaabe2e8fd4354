/*
 * Turns a charge item into what a cell or a detail area displays. The item type picks the branch:
 * week card, month card or gold, each with its own pictures and its own sums. Nodes are looked up
 * by name on each call, and the helpers skip a missing one, so a layout may leave parts out. show
 * and showNotForSale set the same switches in opposite ways, so a cell can go from one state to
 * the other.
 */
#include "shop/ShopCell.h"

#include "core/Value.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "shop/ShopText.h"

namespace shop {
namespace {

constexpr std::int64_t kWeekCard = 200001;
constexpr std::int64_t kMonthCard = 1;
constexpr std::int64_t kGold = 0;

// A missing or unreadable amount counts as 0, so the sums below need no checks of their own.
double number(const std::optional<std::string>& text) {
    return core::Value(text.value_or("")).toNumber().value_or(0);
}

// Stays empty when the type can't be read. An empty optional equals none of the constants, so such
// an item isn't taken for gold, whose type is 0.
std::optional<std::int64_t> itemType(const common::ChargeItem& item) {
    const auto type = core::Value(item.nItemType.value_or("")).toInteger();
    if (!type) return std::nullopt;
    return static_cast<std::int64_t>(*type);
}

// The node may be either kind of label; a null node or another kind is left alone.
void setText(const engine::NodePtr& node, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(node)) label->setString(text);
    if (auto label = std::dynamic_pointer_cast<engine::ui::TextBMFont>(node))
        label->setString(text);
}

// The name is that of a frame in a loaded sprite sheet, not of a picture file.
void setPicture(const engine::NodePtr& node, const char* frame) {
    if (auto image = std::dynamic_pointer_cast<engine::ui::ImageView>(node))
        image->loadTexture(frame, engine::ui::TextureResType::PLIST);
}

void setShown(const engine::NodePtr& node, bool visible) {
    if (node) node->setVisible(visible);
}

// The month card's picture by its membership, nullptr for none.
const char* monthCardPicture(const std::string& vip) {
    if (ShopText::contains(vip, "红钻")) return "hall_shop_iconhongzuanyueka.png";
    if (ShopText::contains(vip, "蓝钻")) return "hall_shop_iconlanzuanyueka.png";
    return nullptr;
}

engine::NodePtr child(const engine::NodePtr& node, const char* name) {
    return node ? node->getChildByName(name) : nullptr;
}

}  // namespace

// Looks directly under btn_selected first, then inside its panel_bg, so callers needn't know which
// of the two holds a part. The cell itself must not be null.
engine::NodePtr ShopCell::part(const char* name) const {
    auto bodyNode = cell_->getChildByName("btn_selected");
    if (!bodyNode) return nullptr;
    if (auto found = bodyNode->getChildByName(name)) return found;
    return child(bodyNode->getChildByName("panel_bg"), name);
}

std::shared_ptr<engine::ui::Widget> ShopCell::body() const {
    return cell_->getChildByName<engine::ui::Widget>("btn_selected");
}

std::shared_ptr<engine::ui::Widget> ShopCell::buyButton() const {
    return std::dynamic_pointer_cast<engine::ui::Widget>(part("btn_green"));
}

void ShopCell::showNotForSale() {
    if (auto b = body()) b->setEnabled(false);
    setShown(part("text_notbuy"), true);
    setShown(part("btn_huise"), true);
    setShown(part("btn_green"), false);
    // Hiding the panel also hides whatever parts lie inside it, so they need no switching here.
    setShown(part("panel_bg"), false);
}

void ShopCell::show(const common::ChargeItem& item) {
    if (auto b = body()) b->setEnabled(true);
    setShown(part("text_notbuy"), false);
    setShown(part("btn_huise"), false);
    setShown(part("btn_green"), true);
    setShown(part("panel_bg"), true);
    setText(child(part("btn_green"), "text_price"), item.nPrice.value_or("") + "元");
    showIcons(item);
    setText(part("zengsong"), bonusText(item));
    // The ticket picture depends on the word in the label, not merely on a label being there.
    setShown(part("ticket"), ShopText::contains(item.matchTicket.value_or(""), "门票"));
    // "红钻会员" with the ticket "门票" becomes "红钻+门票"; with no ticket it is just "红钻".
    setText(part("name"), ShopText::joinPlus(ShopText::withoutWord(item.vip.value_or(""), "会员"),
                                             item.matchTicket.value_or("")));
}

// A card uses the ka node and gold the jinbi node, and each branch hides or sets both so that
// nothing stays from an earlier item. A type outside these three leaves both as they were.
void ShopCell::showIcons(const common::ChargeItem& item) {
    const auto type = itemType(item);
    const engine::NodePtr ka = part("ka");
    const engine::NodePtr jinbi = part("jinbi");
    if (type == kWeekCard || type == kMonthCard) {
        setShown(jinbi, false);
        const char* picture = type == kWeekCard ? "hall_shop_iconzhouka.png"
                                                : monthCardPicture(item.vip.value_or(""));
        // A month card whose label names neither red nor blue diamonds has no picture, so the node
        // is hidden rather than showing a wrong one.
        setShown(ka, picture != nullptr);
        if (picture) setPicture(ka, picture);
    } else if (type == kGold) {
        setShown(ka, false);
        setShown(jinbi, item.vip.has_value());
        const char* picture = ShopText::vipPicture(item.vip.value_or(""), false);
        // Gold with a label that names no diamond falls back to the plain coin picture.
        setPicture(jinbi, picture ? picture : "hall_shop_iconjinbi.png");
    }
}

std::string ShopCell::bonusText(const common::ChargeItem& item) {
    const auto type = itemType(item);
    const double gold = number(item.nGold);
    const double a = gold / 10000;
    if (type == kWeekCard || type == kMonthCard) {
        // Both parts are in units of ten thousand. A week card with price 6 and gold 20000 gives a
        // = 2 and b = 6 * 4 / 3 - 2 = 6, so "赠：2万+6万金币"; a month card with the same gold gives b =
        // 2 * 3 / 2 = 3.
        const double b = type == kWeekCard ? number(item.nPrice) * 4 / 3 - a : a * 3 / 2;
        return "赠：" + ShopText::cutTwoDecimals(a) + "万+" + ShopText::cutTwoDecimals(b) +
               "万金币";
    }
    return "赠：" + item.nGold.value_or("") + "金币";
}

// Ticket and price are filled for every type, the coin figures and pictures only for the two
// cards.
void ShopCell::showDetail(const engine::NodePtr& nodeShow, const common::ChargeItem& item) {
    const engine::NodePtr bg = child(nodeShow, "imgBg");
    if (!bg) return;
    auto number_ = [&bg](const char* name) { return child(bg->getChildByName(name), "text_num"); };
    setText(number_("img_ticket"), item.matchTicket.value_or(""));
    setText(bg->getChildByName("textBMF_price"), item.nPrice.value_or("") + "元");
    const auto type = itemType(item);
    const double gold = number(item.nGold);
    if (type == kMonthCard) {
        setText(number_("img_coinAll"), core::formatNumber(gold / 10000) + "万");
        // One and a half times the gold, spread over 30 days: 20000 gives 1000 a day.
        setText(number_("img_coinDay"), ShopText::cutTwoDecimals(gold * 3 / 2 / 30) + "/天");
        setPicture(bg->getChildByName("img_type"), "hall_shop_text_thyk.png");
        if (const char* picture = monthCardPicture(item.vip.value_or("")))
            setPicture(bg->getChildByName("img_name"), picture);
    } else if (type == kWeekCard) {
        setText(number_("img_coinAll"), item.nGold.value_or(""));
        // The second part of the bonus text, turned back into coins and spread over 7 days: price
        // 6 and gold 20000 give 60000 / 7, shown as 8571.42.
        const double perDay = (number(item.nPrice) * 4 / 3 - gold / 10000) * 10000 / 7;
        setText(number_("img_coinDay"), ShopText::cutTwoDecimals(perDay) + "/天");
        setPicture(bg->getChildByName("img_type"), "hall_shop_text_czzk.png");
        setPicture(bg->getChildByName("img_name"), "hall_shop_iconzhouka.png");
    }
}

}  // namespace shop
