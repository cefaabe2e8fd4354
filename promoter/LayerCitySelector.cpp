/*
 * Walks the user through two levels of regions in one table. showCityList sets level_ and either
 * redraws a held list or calls fetch, whose reply lands in lists_ and is drawn by reload. A
 * touched row goes into chosen_ and, on level 1, leads on to level 2. Levels count from 1, so both
 * arrays are indexed with level - 1. Confirm and cancel end the picker through callback_.
 */
#include "promoter/LayerCitySelector.h"

#include <algorithm>

#include "common/PlatformBusiness.h"
#include "core/GlobalFunChannel.h"
#include "core/Value.h"
#include "core/WebApiReply.h"
#include "core/customWidget.h"
#include "engine/ui/Layout.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

using nlohmann::json;

constexpr const char* kRowFont = "fzzyjt.TTF";
const engine::Color4B kRed{255, 0, 0, 255};
const engine::Color4B kBlack{0, 0, 0, 255};

std::optional<long long> idOf(const json& region) {
    return core::Value(PromoterUi::field(region, "id")).toInteger();
}

}  // namespace

void LayerCitySelector::onCreate(Callback callback) {
    callback_ = std::move(callback);
    if (!Image_bg) return;
    auto area = PromoterUi::find(Image_bg, "ListView");
    // The layout's ListView is a placeholder: the table takes its size, anchor, position and name,
    // and then it is removed.
    const engine::Size size = area ? area->getContentSize() : engine::Size{560, 380};
    table_ = PromoterTableView::create(
        size, {size.width, kRowHeight},
        [this]() -> engine::NodePtr {
            auto row = engine::ui::Layout::create();
            row->setTouchEnabled(true);
            row->setSwallowTouches(false);
            auto label = engine::ui::Text::create("", kRowFont, 24);
            label->setName("lblName");
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(20, kRowHeight / 2);
            label->setTextColor(kBlack);
            row->addChild(label);
            return row;
        },
        [this](engine::Node& cell, size_t row) { fillRow(cell, row); });
    if (area) {
        table_->setAnchorPoint(area->getAnchorPoint());
        table_->setPosition(area->getPosition());
        area->removeFromParent();
    }
    table_->setName("ListView");
    Image_bg->addChild(table_);

    for (int level : {1, 2})
        PromoterUi::onTouch(
            levelText(level),
            [this, level] {
                // Without a province id parentOf(2) is empty and the city request would name no
                // parent, so the second text does not respond yet.
                if (level == 2 && !idOf(chosen_[0])) return;
                showCityList(level);
            },
            false);
    auto cancel = PromoterUi::find<engine::ui::Widget>(Image_bg, "panel_cancel");
    PromoterUi::onTouch(
        cancel, [this] { onTouchCancelPanel(); }, false);
    PromoterUi::onTouch(
        PromoterUi::find<engine::ui::Widget>(Image_bg, "panel_confirm"),
        [this] { onTouchConfirmPanel(); }, false);
    if (core::DeviceIsAdapter())
        for (const engine::NodePtr& node :
             {engine::NodePtr(levelText(1)), engine::NodePtr(levelText(2)), engine::NodePtr(cancel),
              engine::NodePtr(table_)})
            if (node) node->setPositionX(node->getPositionX() + kAdapterShift);

    if (auto second = levelText(2)) second->setVisible(false);
    showCityList(1);
}

std::shared_ptr<engine::ui::Text> LayerCitySelector::levelText(int level) const {
    return PromoterUi::find<engine::ui::Text>(Image_bg, "text_" + std::to_string(level));
}

std::optional<long long> LayerCitySelector::parentOf(int level) const {
    return level == 1 ? std::nullopt : idOf(chosen_[0]);
}

void LayerCitySelector::showCityList(int level) {
    level_ = level;
    for (int n : {1, 2})
        if (auto text = levelText(n)) text->setTextColor(n == level ? kRed : kBlack);
    // A held list is reused only for the same parent. Level 1 has none, so it is kept once loaded;
    // cities held for province 5 are redrawn when 5 is picked again, while picking 7 fetches anew.
    const LevelList& held = lists_[level - 1];
    if (held.list && held.parent == parentOf(level)) {
        reload();
        return;
    }
    fetch(level, parentOf(level));
}

void LayerCitySelector::fetch(int level, std::optional<long long> parent) {
    // The reply may come after the picker is gone, so members are touched only once lock()
    // succeeds.
    engine::NodeWeak weak = weak_from_this();
    const std::optional<std::string> parentId =
        parent ? std::optional<std::string>(std::to_string(*parent)) : std::nullopt;
    common::PlatformBusiness::requestGetJDList(
        level, parentId, [weak, level, parent](const core::WebApiReply& answer) {
            auto node = weak.lock();
            if (!node) return;
            const json& reply = answer.json();
            auto it = reply.find("Data");
            if (it == reply.end() || !it->is_array()) return;
            auto& self = static_cast<LayerCitySelector&>(*node);
            json list = *it;
            // Ids compare as numbers, so 9 stands before 10. Entries without a readable id count
            // as 0 and keep the reply's order among themselves.
            std::stable_sort(list.begin(), list.end(), [](const json& a, const json& b) {
                return idOf(a).value_or(0) < idOf(b).value_or(0);
            });
            self.lists_[level - 1] = {std::move(list), parent};
            // A reply for the level not on show is stored but not drawn, because rows are read
            // from the list of level_.
            if (self.level_ == level) self.reload();
        });
}

void LayerCitySelector::reload() {
    const auto& list = lists_[level_ - 1].list;
    if (!list || !table_) return;
    table_->reloadData(list->size());
}

void LayerCitySelector::fillRow(engine::Node& cell, size_t row) {
    const auto& list = lists_[level_ - 1].list;
    if (!list || row >= list->size()) return;
    PromoterUi::setText(cell.getChildByName("lblName"), PromoterUi::field((*list)[row], "name"));
    // The listener holds the row index, not the region; onTouchRow looks it up at the time of the
    // touch and checks the range again.
    if (auto widget = dynamic_cast<engine::ui::Widget*>(&cell))
        widget->addClickEventListener([this, row](engine::ui::Widget*) { onTouchRow(row); });
}

void LayerCitySelector::onTouchRow(size_t row) {
    const auto& list = lists_[level_ - 1].list;
    if (!list || row >= list->size()) return;
    const json region = (*list)[row];
    PromoterUi::setText(levelText(level_), PromoterUi::field(region, "name"));
    chosen_[level_ - 1] = region;
    if (level_ != 1) return;
    // The old city belongs to the old province; if it stayed, confirm could hand over a pair that
    // does not match.
    chosen_[1] = json();
    if (auto second = levelText(2)) {
        second->setVisible(true);
        second->setString(kChoose);
    }
    showCityList(2);
}

void LayerCitySelector::onTouchConfirmPanel() {
    json regions = json::array();
    // An unchosen level is null and is skipped: a province alone gives an array of one, no choice
    // an empty array.
    for (const auto& region : chosen_)
        if (region.is_object() && !region.empty()) regions.push_back(region);
    // The callback or the removal may drop the last other owner, so this pointer keeps the picker
    // alive until the method returns.
    auto keep = shared_from_this();
    if (callback_) callback_(regions);
    removeFromParent();
}

void LayerCitySelector::onTouchCancelPanel() {
    auto keep = shared_from_this();
    if (callback_) callback_(std::nullopt);
    removeFromParent();
}

}  // namespace promoter
