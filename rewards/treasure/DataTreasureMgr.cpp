/*
 * Turns the string map of the app configuration into a gap-free level table, a rule text and the
 * noble bonus texts, and answers lookups on them. The constructor does the parsing through helpers
 * that return nothing for unreadable text, so a bad level or reward is dropped and the rest still
 * loads. One shared table sits in an app-wide slot beside the resource folder: getInstance builds
 * it on demand and unload empties both, after which references taken earlier must not be used.
 */
#include "rewards/treasure/DataTreasureMgr.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "core/App.h"
#include "core/GlobalFunText.h"
#include "core/UserInfo.h"

namespace rewards {
namespace {

// What the entry's modules hold while they are loaded.
struct TreasureModules {
    std::unique_ptr<DataTreasureMgr> table;
    std::string path;
};

TreasureModules& modules() { return core::App::get().lazy<TreasureModules>(); }

// Keeps empty pieces and returns at least one: "a||b" gives "a", "" and "b", and an empty text
// gives one empty piece. That is why the constructor can read fields[0] without a size check.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? text.npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

std::optional<int64_t> whole(std::string_view text) {
    const auto value = core::parseTypedNumber(text, 0, LLONG_MAX);
    if (!value) return std::nullopt;
    return static_cast<int64_t>(*value);
}

// The bytes of the first character of a UTF-8 text.
size_t firstCharLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte tells the length: 0xE5 gives 3. A stray continuation byte counts as 1, and the
    // cap below keeps a cut-off character from reaching past the end of the text.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size());
}

std::optional<TreasureFundItem> parseItem(std::string_view item) {
    // The leading character is not part of the number and may take several bytes, so it goes as a
    // whole: "x2>500" leaves "2>500", which is type 2 and count 500.
    item.remove_prefix(firstCharLength(item));
    const size_t mark = item.find('>');
    if (mark == std::string_view::npos) return std::nullopt;
    const auto type = whole(item.substr(0, mark));
    const auto count = whole(item.substr(mark + 1));
    if (!type || !count) return std::nullopt;
    return TreasureFundItem{*type, *count};
}

}  // namespace

DataTreasureMgr& DataTreasureMgr::getInstance() {
    TreasureModules& m = modules();
    // The configuration is read as it stands at this first call; later changes to it show only
    // after unload and another call.
    if (!m.table)
        m.table = std::make_unique<DataTreasureMgr>(core::UserInfo::getInstance().appConfig);
    return *m.table;
}

bool DataTreasureMgr::isLoaded() { return modules().table != nullptr; }

void DataTreasureMgr::unload() {
    modules().table.reset();
    modules().path.clear();
}

const std::string& DataTreasureMgr::G_TreasurePath() { return modules().path; }

void DataTreasureMgr::setTreasurePath(std::string path) { modules().path = std::move(path); }

std::optional<int> DataTreasureMgr::levelNumber(const std::string& key) {
    // For "treasure_3" the rest is "3" and the level is 3. For "treasure_8_GN" the rest is "8_GN",
    // which is no number, so the rule and noble keys give nothing here.
    const size_t at = key.find(kLevelPrefix);
    if (at == std::string::npos) return std::nullopt;
    const auto number = core::parseTypedNumber(
        std::string_view(key).substr(at + std::string_view(kLevelPrefix).size()), 0, INT_MAX);
    if (!number) return std::nullopt;
    return static_cast<int>(*number);
}

std::optional<TreasureConfig> DataTreasureMgr::parseLevel(int id, const std::string& value) {
    const std::vector<std::string> fields = split(value, '|');
    if (fields.size() < 3) return std::nullopt;
    const auto score = whole(fields[1]);
    if (!score) return std::nullopt;
    TreasureConfig level{id, fields[0], *score, {}};
    // A skipped reward leaves no hole: the readable ones after it move up by one place.
    for (const std::string& item : split(fields[2], '/'))
        if (auto parsed = parseItem(item)) level.fundItems.push_back(*parsed);
    return level;
}

DataTreasureMgr::DataTreasureMgr(const std::map<std::string, std::string>& appConfig) {
    std::map<int, TreasureConfig> byNumber;
    for (const auto& [key, value] : appConfig) {
        if (key.find(kLevelPrefix) == std::string::npos) continue;
        // The rule and noble keys contain the level prefix too and pass the filter above; having
        // no level number, they reach the exact comparisons below.
        if (auto number = levelNumber(key)) {
            if (auto level = parseLevel(*number, value)) byNumber[*number] = std::move(*level);
        } else if (key == kNobleKey) {
            const std::vector<std::string> fields = split(value, '|');
            _nobleEnabled = core::parseTypedNumber(fields[0], 0, LLONG_MAX);
            _treasureNobleConfigs.clear();
            if (fields.size() > 1) _treasureNobleConfigs = split(fields[1], '/');
        } else if (key == kRuleKey) {
            _strDetailDes = value;
        }
    }
    // Levels count without gaps from 1; a missing one ends the table.
    for (int n = 1; n <= kMaxLevels; ++n) {
        auto it = byNumber.find(n);
        if (it == byNumber.end()) break;
        // Level n therefore sits at position n - 1, which getConfigByIndex relies on. Numbers 1, 2
        // and 4 in the configuration give a table of two levels.
        levels_.push_back(std::move(it->second));
    }
}

const TreasureConfig* DataTreasureMgr::getConfigByIndex(int index) const {
    if (levels_.empty()) return nullptr;
    // The empty check must come first, since clamp needs an upper bound of at least 1. With five
    // levels, 0 gives level 1 and 9 gives level 5.
    index = std::clamp(index, 1, levelCount());
    return &levels_[static_cast<size_t>(index - 1)];
}

// Takes the score of the last level, which is the highest one as long as scores rise with the
// level number.
int64_t DataTreasureMgr::getMaxScore() const { return levels_.empty() ? 0 : levels_.back().score; }

int DataTreasureMgr::getCurLevel() const {
    return curLevelFor(core::UserInfo::getInstance().getIntegralFlow());
}

int DataTreasureMgr::curLevelFor(int64_t points) const {
    int current = 0;
    // Looks at each level instead of stopping at the first one out of reach: with scores 100, 300
    // and 500, 350 points give level 2 and 50 points give 0.
    for (const TreasureConfig& level : levels_)
        if (level.score <= points) current = std::max(current, level.id);
    return current;
}

std::string DataTreasureMgr::getNobleBuffByIndex(int index) const {
    if (_treasureNobleConfigs.empty()) return "";
    index = std::clamp(index, 1, static_cast<int>(_treasureNobleConfigs.size()));
    return _treasureNobleConfigs[static_cast<size_t>(index - 1)];
}

}  // namespace rewards
