/*
 * Shows a list of past orders and a box with the details of one. onCreate() copies the orders out
 * of the reply and then lets the scroll helper build the rows through makeRow(). A row's info
 * button passes its order to showOrder(), which fills Image_mask and shows it; btn_sure hides that
 * box again, while btn_close removes the whole view.
 */
#include "shop/mjhall_market_history.h"

#include "common/PlatformBusiness.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace shop {
namespace {

void setText(const engine::NodePtr& parent, const char* name, const std::string& text) {
    auto label = parent ? std::dynamic_pointer_cast<engine::ui::Text>(parent->findChildByName(name))
                        : nullptr;
    if (label) label->setString(text);
}

}  // namespace

// Blanks next to each other count as one separator, and parts after the second are ignored: "a  b
// c" gives "a" and "b". A text without a blank leaves the second result empty, and an empty text
// leaves both empty.
std::pair<std::string, std::string> splitDateTime(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound includes text.size(), where substr() still yields an empty part; that part is
    // dropped, so a trailing blank adds nothing.
    while (start <= text.size()) {
        const size_t end = text.find(' ', start);
        const std::string part = text.substr(start, end == std::string::npos ? end : end - start);
        if (!part.empty()) parts.push_back(part);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {parts.size() > 0 ? parts[0] : "", parts.size() > 1 ? parts[1] : ""};
}

std::shared_ptr<mjhall_market_history> mjhall_market_history::create(const nlohmann::json& data) {
    return core::CXUiViewBase::create<mjhall_market_history>("", data);
}

void mjhall_market_history::onCreate(const nlohmann::json& data) {
    if (!Image_bg || !Image_mask)
        throw std::runtime_error("mjhall_market_history: the layout lacks its boxes");
    Image_mask->setVisible(false);
    // The orders have to be stored before the rows are built, because makeRow() reads them. A
    // reply without a list array leaves the empty array, which gives 0 rows.
    if (data.is_object() && data.contains("list") && data["list"].is_array()) orders = data["list"];
    list = Image_bg->getChildByName<engine::ui::ScrollView>("ScrollView");
    if (list) {
        list->setScrollBarEnabled(false);
        core::redBag_UIglobal::updateScrollView(
            list, static_cast<int>(orders.size()), 1, 820, 80,
            [this](int number) { return makeRow(number); }, 820.0f, 320.0f);
    }
    core::onCustomTouch(Image_bg->getChildByName<engine::ui::Widget>("btn_close"),
                        [this](engine::ui::Widget&) { removeFromParent(); });
    auto tip = Image_mask->getChildByName("Image_tip");
    core::onCustomTouch(tip ? tip->getChildByName<engine::ui::Widget>("btn_sure") : nullptr,
                        [this](engine::ui::Widget&) { Image_mask->setVisible(false); });
}

engine::NodePtr mjhall_market_history::makeRow(int number) {
    // Row numbers start at 1 and the array at 0, so row 1 shows orders[0].
    const nlohmann::json& order = orders[number - 1];
    engine::NodePtr row = engine::createNodeFromLayout(kRowLayout);
    auto bg = row->getChildByName("Image_bg");
    setText(bg, "count", std::to_string(number));
    const auto [date, time] = splitDateTime(common::jsonText(order, "exchangeTime"));
    setText(bg, "dateText", date);
    setText(bg, "timeText", time);
    setText(bg, "stateText", common::jsonText(order, "orderStatusDesc"));
    setText(bg, "typeText", common::jsonText(order, "goodsName"));
    if (auto again = bg ? bg->findChildByName("btn_chongxinlingqu") : nullptr)
        again->setVisible(false);
    // The row and its info button let touches through, so a drag that starts on them can still
    // reach the list.
    if (auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(bg))
        widget->setSwallowTouches(false);
    auto info = bg ? std::dynamic_pointer_cast<engine::ui::Widget>(bg->findChildByName("btn_info"))
                   : nullptr;
    if (info) {
        info->setVisible(true);
        info->setSwallowTouches(false);
        // The capture copies the order, so the button does not depend on a reference into the
        // array.
        core::onCustomTouch(info, [this, order](engine::ui::Widget&) { showOrder(order); });
    }
    return row;
}

void mjhall_market_history::showOrder(const nlohmann::json& order) {
    // The texts are filled in before the mask is shown, so the box does not appear with the
    // previous order.
    auto tip = Image_mask->getChildByName("Image_tip");
    setText(tip, "name", common::jsonText(order, "goodsName"));
    setText(tip, "time", common::jsonText(order, "exchangeTime"));
    setText(tip, "order", common::jsonText(order, "orderId"));
    Image_mask->setVisible(true);
}

}  // namespace shop
