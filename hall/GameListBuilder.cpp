#include "hall/GameListBuilder.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>

#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunTable.h"
#include "core/Table.h"
#include "core/Value.h"
#include "core/olvOtherConfig.h"

namespace hall {
namespace {

using nlohmann::json;

// A whole number as an integer, so that records print their ids plainly.
json numberJson(double n) {
    if (std::floor(n) == n && std::fabs(n) < 9.0e15) return static_cast<long long>(n);
    return n;
}

json valueJson(const core::Value& v) {
    if (v.isNumber()) return numberJson(v.number());
    if (v.isBoolean()) return v.boolean();
    return v.toText();
}

double numberOf(const json& record, const char* field) {
    const auto it = record.find(field);
    return it != record.end() && it->is_number() ? it->get<double>() : 0;
}

bool isOneOf(double page, std::initializer_list<int> pages) {
    return std::any_of(pages.begin(), pages.end(), [page](int p) { return page == p; });
}

bool numberIs(const std::optional<std::string>& text, double n) {
    return text && core::Value(*text).toNumber() == n;
}

// The fields a combined tile gathers from its members, record field first.
constexpr std::pair<const char*, const char*> kGathered[] = {
    {"pageid", "pageId_list"},
    {"zipKey", "zipKey_list"},
    {"gameid", "gameId_list"},
    {"customConfigStr", "customConfigStr_list"},
    {"path", "path_list"},
    {"gameicon", "gameicon_list"},
    {"highlight_2", "highlight_2_list"},
    {"showOrder", "showOrder_list"},
    {"highlight2_icon", "highlight2_icon_list"},
    {"gamekind", "gamekind_list"},
    {"spineName1", "spineName1_list"},
    {"spineName2", "spineName2_list"},
};

void gather(json& tile, const json& member) {
    for (const auto& [field, list] : kGathered) tile[list].push_back(member[field]);
}

// The levelled arcade game (725) joins the tile of games 516 and 726 with
// its own title and icon; its kind and animations stay out of the lists.
void gatherLevelGame(json& tile, const json& records) {
    const auto level = std::find_if(records.begin(), records.end(),
                                    [](const json& r) { return numberOf(r, "gameid") == 725; });
    if (level == records.end()) return;
    json member = *level;
    member["customConfigStr"] = GameListBuilder::titleConfig("Level2_ddstitle.png");
    member["gameicon"] = "Level2_djs.png";
    for (const auto& [field, list] : kGathered) {
        const std::string_view name = field;
        if (name == "gamekind" || name == "spineName1" || name == "spineName2") continue;
        tile[list].push_back(member[field]);
    }
}

}  // namespace

std::string GameListBuilder::titleConfig(const std::string& title) {
    // The title is written as a quoted text of the table notation.
    std::string quoted;
    for (char c : title) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return "{title_name=\"" + quoted + "\"}";
}

json GameListBuilder::makeRecord(const bs::hallclient::PageItem& page) {
    const core::TablePtr def = core::stringToTable(page.client_self_def());
    auto field = [&def](const char* name) { return def->get(core::Value(name)); };

    json record = json::object();
    record["pageid"] = page.page_id();
    record["showOrder"] = page.sort_id();
    record["kindname"] = page.show_name();
    record["path"] = page.show_icon();
    record["gamekind"] = page.game_kind();
    for (const char* name : {"gameid", "uiMode", "highlight_2", "zipKey", "visible", "group"}) {
        const std::optional<double> n = field(name).toNumber();
        record[name] = numberJson(n.value_or(0));
    }
    for (const char* name : {"gametypeNew", "localCacheVersion"}) {
        const std::optional<double> n = field(name).toNumber();
        record[name] = n ? numberJson(*n) : json("0");
    }
    const core::Value highlight = field("highlight");
    record["highlight"] = highlight.isNil() ? json("0") : valueJson(highlight);
    for (const char* name : {"customData", "title_name", "gameurl", "processid", "gameicon",
                             "ren_img", "bg_img", "spineName1", "spineName2", "highlight2_icon"}) {
        const core::Value v = field(name);
        record[name] = v.isNil() ? "" : v.toText();
    }
    record["customConfigStr"] = titleConfig(record["title_name"].get<std::string>());
    record["isCombo"] = 0;
    for (const auto& [name, list] : kGathered) record[list] = json::array({record[name]});
    return record;
}

void GameListBuilder::applyVisibility(json& record) {
    const core::Globals& g = core::App::get().globals();
    core::olvOtherConfig& config = core::olvOtherConfig::get();
    const double page = numberOf(record, "pageid");
    const std::string channel = core::getAppChannel();
    const std::string unionId = channel.substr(0, channel.find('-'));
    const bool releaseTest = config.g_release_game_test == 1;

    if (releaseTest && isOneOf(page, {112, 113})) record["visible"] = 1;
    if ((page == 719 && (channel == "164-2" || channel == "172-2")) || unionId == "222" ||
        unionId == "223")
        record["visible"] = 1;
    if ((core::IsBaiDuChannel() || core::IsAppStoreChannel()) &&
        isOneOf(page, {92, 708, 724, 777, 778}))
        record["visible"] = 0;
    if (g.isWindows() && numberIs(g.Global_ENABLE_TARNDDZ, 1)) {
        if (page == 719) record["visible"] = 1;
        if (isOneOf(page, {92, 708, 724})) record["visible"] = 0;
    }
    if (releaseTest && isOneOf(page, {778, 777})) record["visible"] = 1;
    // The hall shows its fish-farm button by this record.
    if (page == 777) config.g_fishFram_visible = record;
}

json GameListBuilder::makeTiles(const json& records) {
    json tiles = json::array();
    std::map<double, size_t> comboOfGroup;
    for (const json& record : records) {
        if (numberOf(record, "visible") == 0) continue;
        const double group = numberOf(record, "group");
        if (group <= 0) {
            tiles.push_back(record);
            continue;
        }
        const auto combo = comboOfGroup.find(group);
        if (combo == comboOfGroup.end()) {
            json tile = record;
            tile["isCombo"] = 1;
            comboOfGroup[group] = tiles.size();
            tiles.push_back(std::move(tile));
        } else {
            gather(tiles[combo->second], record);
        }
    }
    for (const auto& [group, index] : comboOfGroup) {
        const double game = numberOf(tiles[index], "gameid");
        if (game == 516 || game == 726) gatherLevelGame(tiles[index], records);
    }
    std::stable_sort(tiles.begin(), tiles.end(), [](const json& a, const json& b) {
        return numberOf(a, "showOrder") < numberOf(b, "showOrder");
    });
    return tiles;
}

}  // namespace hall
