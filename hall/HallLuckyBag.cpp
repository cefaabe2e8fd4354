#include "hall/HallLuckyBag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Value.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace hall {
namespace {

using nlohmann::json;

// A number of seconds as "hh:mm:ss"; below 0 it is "00:00:00".
std::string clockText(long long seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

// The lucky bag's countdown as the server sets it, within a month either
// way: beyond that it is no countdown the button can show.
constexpr long long kFuDaiTicksLimit = 30LL * 24 * 3600;
long long boundedTicks(long long ticks) {
    return std::clamp(ticks, -kFuDaiTicksLimit, kFuDaiTicksLimit);
}

}  // namespace

long long HallLuckyBag::numberIn(const json& record, const char* name) {
    const auto found = record.find(name);
    if (found == record.end()) return 0;
    if (found->is_number_integer()) return found->get<long long>();
    if (found->is_number_float()) {
        // A fraction or an out-of-range number from the server is cut to
        // what a whole number can hold, never converted blindly.
        const double value = found->get<double>();
        if (!std::isfinite(value)) return 0;
        constexpr double kLimit = 9.0e15;
        return static_cast<long long>(std::clamp(value, -kLimit, kLimit));
    }
    if (found->is_string()) return core::Value(found->get<std::string>()).toInteger().value_or(0);
    return 0;
}

void HallLuckyBag::takeActivity(const json& entry) {
    fudaiData_ = entry;
    fudaiData_["endTicks"] = boundedTicks(numberIn(entry, "endTicks"));
}

void HallLuckyBag::applyFuDaiMarks(const engine::NodePtr& button) const {
    auto item = button ? button->getChildByName("fudai_item") : nullptr;
    auto bg = item ? item->getChildByName("Image_bg") : nullptr;
    if (!bg) return;
    auto text = bg->getChildByName<engine::ui::Text>("Text");
    auto resting = bg->getChildByName("Image_xxz");
    auto drawing = bg->getChildByName("Image_kjz");
    if (text) text->setString(clockText(numberIn(fudaiData_, "endTicks")));
    const long long status = numberIn(fudaiData_, "activityStatus");
    auto show = [](const engine::NodePtr& node, bool visible) {
        if (node) node->setVisible(visible);
    };
    if (status == 1) {
        show(text, true);
        show(resting, false);
        show(drawing, false);
    } else if (status == 2) {
        show(text, false);
        show(drawing, true);
    } else if (status == 3) {
        show(text, false);
        show(resting, true);
    }
}

bool HallLuckyBag::tick(const engine::NodePtr& button) {
    const long long ticks = numberIn(fudaiData_, "endTicks") - 1;
    fudaiData_["endTicks"] = ticks;
    applyFuDaiMarks(button);
    return std::llabs(ticks) % 30 == 0;
}

void HallLuckyBag::keepGoods(pugi::xml_node list) {
    // The list's nodes are kept in a document of the screen's own (the
    // reply's goes when the callback returns); each entry's list
    // replaces the one before, so that entries do not pile up copies.
    backpackData.clear();
    backpackDoc_ = std::make_shared<pugi::xml_document>();
    for (pugi::xml_node goods : list.children()) {
        if (std::string(goods.attribute("Flag").value()) != "1" ||
            std::string(goods.attribute("FundType").value()) != "6")
            continue;
        backpackData.push_back(backpackDoc_->append_copy(goods));
    }
}

pugi::xml_node HallLuckyBag::searchFudaiRealGift(const std::optional<std::string>& fundId) const {
    if (!fundId || fundId->empty()) {
        engine::logLine("方法searchFudaiRealGift查询的财富id为空");
        return {};
    }
    if (backpackData.empty()) {
        engine::logLine("方法searchFudaiRealGift物品栏实物为空");
        return {};
    }
    for (const pugi::xml_node& goods : backpackData)
        if (*fundId == goods.attribute("Fundid").value()) return goods;
    return {};
}

}  // namespace hall
