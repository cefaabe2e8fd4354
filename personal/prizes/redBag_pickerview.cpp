/*
 * Lets the player choose a region level by level. A chosen row goes through onChoose to
 * requestGetJDList, whose answer reaches addPickerView and becomes the table's next list; an empty
 * answer or a choice at the last level completes the selection. addressData keeps the lists by
 * level, chosen_ the regions picked, curViewDataBase the rows on show and curIndex their level.
 * The member flag says whether the choice is complete, and finishEnter reads it to decide whether
 * to report and close.
 */
#include "personal/prizes/redBag_pickerview.h"

#include <algorithm>
#include <optional>

#include "common/PersonalUi.h"
#include "common/PlatformBusiness.h"
#include "core/GlobalFunText.h"
#include "core/customWidget.h"
#include "hub/DataTrans.h"

namespace personal {
namespace {

constexpr const char* kFetchTimer = "picker_fetch_timeout";
constexpr int kNameTagBase = 0;

// Gives an id or name the same text whether the server sends it as a string or a number: "12" and
// 12 both become 12. Null, a missing field and other kinds become an empty text.
std::string textOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number()) return value.dump();
    return "";
}

// Region ids compare as numbers when both are, else as texts.
bool idBefore(const nlohmann::json& a, const nlohmann::json& b) {
    const std::string x = textOf(a.value("id", nlohmann::json()));
    const std::string y = textOf(b.value("id", nlohmann::json()));
    const auto nx = core::parseTypedNumber(x, 0, LLONG_MAX);
    const auto ny = core::parseTypedNumber(y, 0, LLONG_MAX);
    // With ids 9 and 10 the numeric order puts 9 first, where a comparison of texts would put "10"
    // first.
    if (nx && ny) return *nx < *ny;
    return x < y;
}

}  // namespace

void redBag_pickerview::onCreate(Callback callback) {
    callback_ = std::move(callback);
    auto list = common::PersonalUi::find(Image_bg, "ListView");
    if (list) {
        if (auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(list))
            widget->setTouchEnabled(false);
        // The layout's list serves as a placeholder: the table takes over its size, position and
        // anchor, and is added beside it.
        table_ = TableView::create(list->getContentSize(), kRowHeight);
        table_->setPosition(list->getPosition());
        table_->setAnchorPoint(list->getAnchorPoint());
        auto* self = this;
        table_->setSource(
            [self] { return self->curViewDataBase.size(); },
            [self](engine::ui::Layout& row, size_t index, bool fresh) {
                // Rows are reused: the label is made once for a fresh row, and later calls just
                // write the new name into it.
                if (fresh) {
                    auto label = engine::ui::Text::create("", kFont, 24);
                    label->setName("name");
                    label->setAnchorPoint({0, 0.5f});
                    label->setPosition(20, kRowHeight / 2);
                    label->setTextColor({60, 40, 20, 255});
                    row.addChild(label);
                }
                common::PersonalUi::setTextOf(
                    row.getChildByName("name"),
                    textOf(self->curViewDataBase[index].value("name", nlohmann::json())));
            },
            [self](size_t index) { self->onChoose(index); });
        list->getParent()->addChild(table_);
    }
    loading_ = core::Loading::create();
    addChild(loading_, 1000);
    auto* self = this;
    // The close button and the mask both end in finishEnter, so closing after a complete choice
    // also confirms it.
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_close"),
                        [self](engine::ui::Widget&) { self->finishEnter(); });
    if (auto mask = std::dynamic_pointer_cast<engine::ui::Widget>(Panel_Mask))
        core::onCustomTouch(
            mask, [self](engine::ui::Widget&) { self->finishEnter(); }, false);
    // Comes last because the request shows loading_, which has to exist by now.
    requestGetJDList(1, "", true);
}

// Name labels are found by tag, which is the level itself as the base is 0. The result is null for
// a level not yet chosen.
engine::NodePtr redBag_pickerview::nameText(int level) const {
    auto bar = common::PersonalUi::find(Image_bg, "Panel_address");
    return bar ? bar->getChildByTag(kNameTagBase + level) : nullptr;
}

// Drops this level and the deeper ones, since they hang on the choice above them. After a new
// choice at level 1 it is called with 2, so the level 1 name stays.
void redBag_pickerview::clearFrom(int level) {
    for (int l = level; l <= kLevels; ++l) {
        addressData.erase(l);
        chosen_.erase(l);
        if (auto name = nameText(l)) name->removeFromParent();
    }
    flag = false;
}

// With fresh unset, a list already held is shown again without a request, and the deeper choices
// stay until another row is picked. Otherwise the level and those below it are cleared and fetched
// under parentId.
void redBag_pickerview::requestGetJDList(int level, const std::string& parentId, bool fresh) {
    auto held = addressData.find(level);
    if (!fresh && held != addressData.end() && !held->second.empty()) {
        // The held rows are copied into a new array because addPickerView overwrites the same
        // addressData entry.
        addPickerView(nlohmann::json(held->second), level);
        return;
    }
    clearFrom(level);
    loading_->setText("正在加载数据");
    loading_->show();
    fetching_ = level;
    // The timer does not close anything; it sets stalled_ if the answer is still awaited, which
    // lets finishEnter leave without a choice.
    scheduleOnce([this](float) { stalled_ = fetching_ != 0; }, kFetchTimeout, kFetchTimer);
    engine::NodeWeak weak = weak_from_this();
    // Level 1 goes without a parent.
    std::optional<std::string> parent;
    if (level > 1) parent = parentId;
    common::PlatformBusiness::requestGetJDList(
        level, parent, [weak, level](const core::WebApiReply& answer) {
            auto node = weak.lock();
            if (!node) return;
            auto* self = static_cast<redBag_pickerview*>(node.get());
            // An answer for a level no longer awaited is dropped before it can touch the timer,
            // the overlay or the rows.
            if (self->fetching_ != level) return;
            self->fetching_ = 0;
            self->stalled_ = false;
            self->unschedule(kFetchTimer);
            self->loading_->hide();
            const nlohmann::json& reply = answer.json();
            if (!reply.is_object()) return;
            auto data = reply.find("Data");
            if (data == reply.end()) return;
            self->addPickerView(*data, level);
        });
}

void redBag_pickerview::addPickerView(const nlohmann::json& list, int level) {
    if (!list.is_array() || list.empty()) {
        // The region chosen last has no subdivisions: the choice is complete.
        flag = true;
        finishEnter();
        return;
    }
    curIndex = level;
    std::vector<nlohmann::json> rows(list.begin(), list.end());
    // A stable sort keeps the server's order for regions with equal ids.
    std::stable_sort(rows.begin(), rows.end(), idBefore);
    addressData[level] = rows;
    curViewDataBase = std::move(rows);
    if (table_) table_->reloadData();
}

// Gives the middle of a level's name, with 40 between names and 20 at the left. For widths 60, 80
// and 40, level 3 lies at 20 + 60 + 40 + 80 + 40 + 20 = 260.
float redBag_pickerview::getDynamicXPos(int level) const {
    float x = 20;
    for (int l = 1; l < level; ++l)
        if (auto name = nameText(l)) x += name->getContentSize().width + 40;
    auto own = nameText(level);
    return x + (own ? own->getContentSize().width / 2 : 0);
}

void redBag_pickerview::showName(int level, const nlohmann::json& region) {
    auto bar = common::PersonalUi::find(Image_bg, "Panel_address");
    if (!bar) return;
    auto name = std::dynamic_pointer_cast<engine::ui::Text>(nameText(level));
    if (!name) {
        name = engine::ui::Text::create("", kFont, 24);
        name->setTag(kNameTagBase + level);
        name->setTextColor({200, 60, 20, 255});
        bar->addChild(name);
        name->setTouchEnabled(true);
        auto* self = this;
        core::onCustomTouch(
            std::static_pointer_cast<engine::ui::Widget>(name),
            [self, level](engine::ui::Widget&) { self->requestGetJDList(level, "", false); },
            false);
    }
    // The text is set before the position, which is worked out from the label's new width.
    name->setString(textOf(region.value("name", nlohmann::json())));
    chosen_[level] = region;
    name->setPosition(getDynamicXPos(level), 25);
}

void redBag_pickerview::onChoose(size_t row) {
    // Presses during a fetch are ignored, so a second choice cannot start another request while
    // the first is open.
    if (fetching_ != 0 || row >= curViewDataBase.size()) return;
    const nlohmann::json region = curViewDataBase[row];
    const int level = curIndex;
    showName(level, region);
    // At the last level nothing more is fetched and the picker stays open, so the player can still
    // change the row before closing.
    if (level == kLevels) {
        flag = true;
        return;
    }
    requestGetJDList(level + 1, textOf(region.value("id", nlohmann::json())), true);
}

// Joins the names in level order without a separator and returns the whole region objects beside
// them. Levels without a choice are left out.
std::pair<std::string, redBag_pickerview::Areas> redBag_pickerview::getAreaString() const {
    std::string text;
    Areas areas;
    for (int l = 1; l <= kLevels; ++l) {
        auto name = nameText(l);
        auto region = chosen_.find(l);
        if (!name || region == chosen_.end()) continue;
        text += common::PersonalUi::textOf(name);
        areas[l] = region->second;
    }
    return {text, areas};
}

// Stops at the first missing level, so an entry's place tells its level: levels 1, 2 and 4 give
// two entries.
common::AreaList redBag_pickerview::toAreaList(const Areas& areas) {
    common::AreaList list;
    for (int level = 1; level <= kLevels; ++level) {
        auto region = areas.find(level);
        if (region == areas.end()) break;
        list.push_back(common::AreaEntry{textOf(region->second.value("id", nlohmann::json())),
                                         textOf(region->second.value("name", nlohmann::json()))});
    }
    return list;
}

// Adapts the picker to the shop's callback, turning the map of regions into a list of ids and
// names; an empty callback is tolerated.
engine::NodePtr redBag_pickerview::forShop(shop::ShopNeighbours::AreaChosen onChosen) {
    return core::CXUiViewBase::create<redBag_pickerview>(
        "", [onChosen = std::move(onChosen)](const std::string& text, const Areas& areas) {
            if (onChosen) onChosen(text, toAreaList(areas));
        });
}

// Has three outcomes: a complete choice is reported and the picker closes, a stalled fetch closes
// it through onCancel_, and anything else shows a message and leaves it open.
void redBag_pickerview::finishEnter() {
    if (!flag) {
        if (stalled_) {
            // The list never came: leave without a choice.
            auto keep = shared_from_this();
            if (onCancel_) onCancel_();
            removeFromParent();
            return;
        }
        hub::DataTrans::getInstance().onTipToast("您选择的地区不完整");
        return;
    }
    auto [text, areas] = getAreaString();
    // Holds the picker until the end of this method, as the callback or removeFromParent may
    // release the last other reference to it.
    auto keep = shared_from_this();
    if (callback_) callback_(text, areas);
    removeFromParent();
}

}  // namespace personal
