/*
 * Choosing runs as a loop: askLevel requests the regions below the last one chosen, show lists
 * them as buttons, and choose appends the pressed one to areas and asks again. The length of areas
 * is the only record of the depth reached, so it must grow by exactly one for each choice. finish
 * passes the joined names to the callback and closes the view.
 */
#include "shop/ShopAreaPicker.h"

#include <algorithm>

#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/ui/Button.h"

namespace shop {

std::shared_ptr<ShopAreaPicker> ShopAreaPicker::create(Chosen chosen) {
    return core::CXUiViewBase::create<ShopAreaPicker>("", std::move(chosen));
}

void ShopAreaPicker::onCreate(Chosen chosen) {
    // Stored before askLevel, because the reply can lead to finish, which calls it.
    chosen_ = std::move(chosen);
    if (!Image_bg) throw std::runtime_error("ShopAreaPicker: the layout lacks Image_bg");
    list = Image_bg->getChildByName<engine::ui::ScrollView>("ScrollView");
    core::onCustomTouch(Image_bg->getChildByName<engine::ui::Widget>("btn_close"),
                        [this](engine::ui::Widget&) { removeFromParent(); });
    askLevel();
}

void ShopAreaPicker::askLevel() {
    // With two regions chosen this asks for level 3 under the id of the second; at level 1 there
    // is no parent to send.
    const int level = static_cast<int>(areas.size()) + 1;
    std::optional<std::string> parent;
    if (!areas.empty() && areas.back()) parent = areas.back()->id;
    // Held weakly, as the view may be closed before the reply arrives.
    std::weak_ptr<engine::Node> self = shared_from_this();
    common::PlatformBusiness::requestGetJDList(
        level, parent, [self](const core::WebApiReply& reply) {
            auto picker = std::dynamic_pointer_cast<ShopAreaPicker>(self.lock());
            if (!picker) return;
            const nlohmann::json& json = reply.json();
            const nlohmann::json data = json.contains("Data") && json["Data"].is_array()
                                            ? json["Data"]
                                            : nlohmann::json::array();
            // An empty reply completes the choice only once something is chosen. At level 1 it
            // shows an empty list instead, so the callback isn't given an empty area.
            if (data.empty() && !picker->areas.empty()) {
                picker->finish();
                return;
            }
            picker->show(data);
        });
}

void ShopAreaPicker::show(const nlohmann::json& regions) {
    std::vector<common::AreaEntry> entries;
    for (const auto& region : regions) {
        common::AreaEntry entry{common::jsonText(region, "id"), common::jsonText(region, "name")};
        if (!entry.id.empty()) entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const common::AreaEntry& a, const common::AreaEntry& b) {
                         // Ids compare as numbers, so "90" comes before "100"; ids that don't read
                         // as numbers count as 0 and keep the reply's order among themselves.
                         return common::jsonNumber({{"id", a.id}}, "id").value_or(0) <
                                common::jsonNumber({{"id", b.id}}, "id").value_or(0);
                     });
    if (!list) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    core::redBag_UIglobal::updateScrollView(
        list, static_cast<int>(entries.size()), 1, 460, 56,
        [self, entries](int number) -> engine::NodePtr {
            // Rows are numbered from 1, entries from 0.
            const common::AreaEntry entry = entries[number - 1];
            auto row = engine::ui::Button::create("commonModule/comm_btn_gray.png");
            row->setScale9Enabled(true);
            row->setContentSize({440, 50});
            row->setTitleText(entry.name);
            row->setTitleFontSize(22);
            row->setName("area_" + entry.id);
            row->setSwallowTouches(false);
            core::onCustomTouch(row, [self, entry](engine::ui::Widget&) {
                if (auto picker = std::dynamic_pointer_cast<ShopAreaPicker>(self.lock()))
                    picker->choose(entry);
            });
            return row;
        },
        460.0f, 420.0f);
}

void ShopAreaPicker::choose(const common::AreaEntry& region) {
    areas.push_back(region);
    if (static_cast<int>(areas.size()) >= kLevels) {
        finish();
        return;
    }
    askLevel();
}

void ShopAreaPicker::finish() {
    std::string text;
    for (const auto& entry : areas)
        if (entry) text += entry->name;
    // Keeps the view alive until the end of this method, even if the callback lets go of it.
    auto keep = shared_from_this();
    if (chosen_) chosen_(text, areas);
    removeFromParent();
}

}  // namespace shop
