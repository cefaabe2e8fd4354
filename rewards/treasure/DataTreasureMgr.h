#pragma once
// The treasure-chest level table, read from the app configuration that the
// server's configuration notices fill: "treasure_" followed by a level
// number ("name|score|rewards", six rewards "<c>fund>count" separated by
// "/"), the rule text "treasure_8_GN" and the noble bonus "treasure_9_GZ"
// ("switch|text/text/..."). One table serves the entry on the game table
// and its dialog; it is read once, when first asked for, and dropped with
// unload() when the entry leaves the table, so a later entry reads the
// configuration again.
//
// The configuration comes from outside: a level whose value lacks a field
// or whose score is no whole number is left out, a reward that cannot be
// read is skipped, and the levels count from 1 up to the first one missing
// (at most seven, the dialog's tabs).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rewards {

struct TreasureFundItem {
    int64_t type = 0;
    int64_t count = 0;
};

struct TreasureConfig {
    int id = 0;
    std::string name;
    int64_t score = 0;
    std::vector<TreasureFundItem> fundItems;
};

class DataTreasureMgr {
  public:
    static constexpr int kMaxLevels = 7;
    static constexpr const char* kLevelPrefix = "treasure_";
    static constexpr const char* kRuleKey = "treasure_8_GN";
    static constexpr const char* kNobleKey = "treasure_9_GZ";
    static constexpr const char* kTreasurePath = "gameDDS/res/Treasure/";

    // The table, read from the user's app configuration on first use.
    static DataTreasureMgr& getInstance();
    static bool isLoaded();
    // Drops the table and clears the resource folder.
    static void unload();
    // The folder of the chest's layouts and pictures while the entry's
    // modules are loaded; empty otherwise.
    static const std::string& G_TreasurePath();
    static void setTreasurePath(std::string path);

    explicit DataTreasureMgr(const std::map<std::string, std::string>& appConfig);

    // The level number of a level key, nothing for any other key.
    static std::optional<int> levelNumber(const std::string& key);
    // A level value, nothing when it lacks a field or its score is unreadable.
    static std::optional<TreasureConfig> parseLevel(int id, const std::string& value);

    // Levels 1 to N in order.
    const std::vector<TreasureConfig>& getTreasureConfigs() const { return levels_; }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    // The index clamped to 1..N; nullptr without levels.
    const TreasureConfig* getConfigByIndex(int index = 0) const;
    int64_t getMaxScore() const;
    // The highest level whose score the user's treasure points reach; 0 for none.
    int getCurLevel() const;
    int curLevelFor(int64_t points) const;
    bool isNobleEnabled() const { return _nobleEnabled.value_or(0) == 1; }
    std::string getNobleBuffByIndex(int index = 1) const;
    std::string getDetailDes() const { return _strDetailDes.value_or(""); }

  private:
    std::vector<TreasureConfig> levels_;
    std::optional<long long> _nobleEnabled;
    std::vector<std::string> _treasureNobleConfigs;
    std::optional<std::string> _strDetailDes;
};

}  // namespace rewards
