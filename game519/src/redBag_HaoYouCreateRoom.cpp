/*
 * Turns the current plan's option string into rows of check boxes and the player's choices back
 * into text. The constructor reads the remembered choices and the plan's options, parses both and
 * builds the rows; every box also goes into one flat list, in row order, which selection and the
 * final text both walk. Submitting stores that text under the same key the constructor reads, so
 * the format written and the format parsed must stay in step.
 */
#include "game519/src/redBag_HaoYouCreateRoom.h"

#include <algorithm>

#include "core/App.h"
#include "core/Globals.h"
#include "core/UserInfo.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "game519/src/TableDraw.h"
#include "hallclient.pb.h"
#include "hub/DataTrans.h"

namespace game519 {
namespace {

constexpr float kW = 900, kH = 520;

// The option string of the current plan, when it has one.
std::optional<std::string> optionString() {
    // There are several ways to end up without options: no current match detail, detail bytes that
    // do not parse, or no entry with the wanted id. Each gives nullopt, and the first matching
    // entry wins.
    const auto& detail = core::UserInfo::getInstance().getCurMatchDetail();
    if (!detail) return std::nullopt;
    const auto item = core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch());
    if (!item) return std::nullopt;
    for (const auto& config : item->match_config()) {
        if (config.item_id() == redBag_HaoYouCreateRoom::kOptionConfigItem)
            return config.item_value();
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<redBag_HaoYouCreateRoom> redBag_HaoYouCreateRoom::create() {
    return std::make_shared<redBag_HaoYouCreateRoom>();
}

// Empty pieces are dropped, so "a##b" split at "#" gives just a and b, and an empty text gives no
// pieces. An empty separator would match everywhere without moving forward, so it returns the
// whole text as one piece.
std::vector<std::string> redBag_HaoYouCreateRoom::string_split(const std::string& text,
                                                               const std::string& sep) {
    std::vector<std::string> pieces;
    if (sep.empty()) return text.empty() ? pieces : std::vector<std::string>{text};
    size_t from = 0;
    while (from <= text.size()) {
        const size_t at = text.find(sep, from);
        const size_t end = at == std::string::npos ? text.size() : at;
        if (end > from) pieces.push_back(text.substr(from, end - from));
        if (at == std::string::npos) break;
        from = at + sep.size();
    }
    return pieces;
}

// "A=1|2#B=3" becomes row A with options 1 and 2 and row B with option 3. A row with too many
// parts, such as "A=1=2", is logged but still kept with its first two parts.
std::vector<redBag_HaoYouCreateRoom::Row> redBag_HaoYouCreateRoom::configStrToTable(
    const std::string& text) {
    std::vector<Row> rows;
    for (const std::string& row : string_split(text, "#")) {
        const std::vector<std::string> parts = string_split(row, "=");
        if (parts.size() != 2) engine::logLine("data anylize error");
        // A row without an option list cannot be offered.
        if (parts.size() < 2) continue;
        std::vector<std::string> options = string_split(parts[1], "|");
        if (options.empty()) continue;
        rows.push_back({parts[0], std::move(options)});
    }
    return rows;
}

// Reads back the text written by getUserConfigStr. An entry without both a title and an option is
// dropped, and order and repeated titles are kept.
std::vector<std::pair<std::string, std::string>>
redBag_HaoYouCreateRoom::recentUserConfigStrToTable(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& entry : string_split(text, "#")) {
        const std::vector<std::string> parts = string_split(entry, "=");
        if (parts.size() >= 2) pairs.emplace_back(parts[0], parts[1]);
    }
    return pairs;
}

redBag_HaoYouCreateRoom::redBag_HaoYouCreateRoom() {
    setName("redBag_HaoYouCreateRoom");
    const auto recent = recentUserConfigStrToTable(
        engine::UserDefault::getInstance().getStringForKey(kRecentKey, ""));
    const auto& index = core::App::get().globals().Global_AppIndex;
    const bool portrait = index && *index == "4";

    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto bg = draw::panel(kW, kH, 18, {30, 40, 80, 240});
    bg->setPosition(win.width / 2 - kW / 2, win.height / 2 - kH / 2);
    Image_bg = bg;
    addChild(Image_bg, 0, "Image_bg");
    auto submit = draw::TableButton::create("btn_submit", "创建房间", {60, 150, 80});
    submit->setPosition(kW / 2, 36);
    submit->addClickEventListener([this](engine::ui::Widget*) { onSubmit(); });
    Image_bg->addChild(submit, 0, "btn_submit");
    auto close = draw::TableButton::create("btn_close", "关闭", {160, 70, 60}, {90, 48});
    close->setPosition(kW - 60, kH - 36);
    close->addClickEventListener([this](engine::ui::Widget*) { onClose(); });
    Image_bg->addChild(close, 0, "btn_close");

    // The buttons are already in place here, so a form without options can still be closed.
    const std::optional<std::string> options = optionString();
    if (!options) {
        engine::logLine("未找到配置选项");
        return;
    }
    buildRows(configStrToTable(*options), recent, portrait);
}

void redBag_HaoYouCreateRoom::buildRows(
    const std::vector<Row>& rows, const std::vector<std::pair<std::string, std::string>>& recent,
    bool portrait) {
    const float dx = portrait ? 20 : 0, dy = portrait ? 50 : 0;
    const int count = static_cast<int>(rows.size());
    // Up to five rows share a height of 360, so three rows get 120 each and five get 72; from six
    // rows on the height is fixed at 60. The max avoids a division by zero when there are no rows.
    const float h = count >= 6 ? 60.0f : 360.0f / static_cast<float>(std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        const Row& row = rows[static_cast<size_t>(i)];
        // This is the middle of the row: with three rows and no portrait shift it is 130, 250 and
        // 370.
        const float y = 70 + h / 2 + h * static_cast<float>(i) + dy;
        auto title = draw::label(row.title, 25, {182, 206, 253});
        title->setAnchorPoint({1, 0.5f});
        title->setPosition(100 + dx, y);
        Image_bg->addChild(title, 0, "title_" + std::to_string(i + 1));
        std::vector<std::shared_ptr<CreateRoomOptionItem>> items;
        for (size_t k = 0; k < row.options.size(); ++k) {
            // The row number passed here is the group id by which selectOnly finds the boxes that
            // exclude each other.
            auto item = CreateRoomOptionItem::create(portrait, row.options[k], i + 1, row.title);
            // The box is drawn about its centre: its left edge stands at 150.
            item->setPosition(150 + 55 + dx + 120.0f * static_cast<float>(k), y);
            item->setSelectCallback([this](CreateRoomOptionItem& it) { selectOnly(it); });
            // A tap on the chosen box keeps it chosen.
            item->setUnselectCallback([this](CreateRoomOptionItem& it) { selectOnly(it); });
            Image_bg->addChild(item, 1,
                               "option_" + std::to_string(i + 1) + "_" + std::to_string(k + 1));
            items.push_back(item);
            _allOptionItems.push_back(item);
        }
        bool named = false;
        for (const auto& item : items) {
            // The whole list is checked without stopping at a match, so if a title was remembered
            // twice the later entry decides.
            for (const auto& [title, option] : recent) {
                if (title != row.title) continue;
                named = true;
                item->setSelected(item->getText() == option);
            }
        }
        // A row no remembered choice names starts on its first option; a
        // remembered option the row no longer offers leaves it unselected,
        // and the row is missing from what is sent until the player picks.
        if (!named && !items.empty()) items.front()->setSelected(true);
    }
}

// Sets every box of the chosen box's row, the chosen one included, which is what turns a box back
// on after a tap has cleared it. Other rows are left alone.
void redBag_HaoYouCreateRoom::selectOnly(CreateRoomOptionItem& chosen) {
    for (const auto& item : _allOptionItems) {
        if (item->getGroupId() == chosen.getGroupId()) item->setSelected(item.get() == &chosen);
    }
}

// Joins the selected boxes in row order, for example "A=2#B=3". A row with no selection adds
// nothing, not even a separator.
std::string redBag_HaoYouCreateRoom::getUserConfigStr() const {
    std::string text;
    for (const auto& item : _allOptionItems) {
        if (!item->getIsSelected()) continue;
        if (!text.empty()) text += "#";
        text += item->getTitle() + "=" + item->getText();
    }
    return text;
}

void redBag_HaoYouCreateRoom::onSubmit() {
    // A form without options has nothing to create; one request per form.
    if (sent_ || _allOptionItems.empty()) return;
    // Set before the callback runs, so a second submit from inside it returns at once.
    sent_ = true;
    // Removing the form from its parent may drop the last other owner; this pointer keeps the form
    // alive until the function returns.
    auto keep = shared_from_this();
    const std::string text = getUserConfigStr();
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(kRecentKey, text);
    store.flush();
    hub::DataTrans::getInstance().send_DuelAction(1, std::nullopt, 1, text);
    if (callback_) callback_(nullptr, 2);
    removeFromParent();
}

// The running click listener belongs to a button inside this form, so the form must outlive its
// own removal here.
void redBag_HaoYouCreateRoom::onClose() {
    auto keep = shared_from_this();
    removeFromParent();
}

}  // namespace game519
