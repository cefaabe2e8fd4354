#pragma once
// The boot globals: set once by the boot chain (platform, channel
// definitions read from the host) and read by every subsystem.
#include <optional>
#include <string>

namespace core {

struct Globals {
    // Set by KelLoad.
    std::string platform;                 // "android", "IOS", "windows", "linux", ...
    std::string path_front;               // always ""
    int global_nPosWhenQuitFromGame = 0;  // 0 logon, 1 hall, 2 rooms/match list, 3 game

    // Channel definitions read by init, in the order they are read. Absent
    // definitions stay std::nullopt unless a default applies.
    std::optional<std::string> CHANNEL_IOS;
    std::optional<std::string> TEST_MODE;
    std::optional<std::string> ShenHeState;
    std::optional<std::string> USE_OLVANALYTICS_DATA;
    std::optional<std::string> Global_AppIndex;
    std::optional<std::string> Global_ENABLE_TARNDDZ;
    std::optional<std::string> Global_Use_MosaPlaza;  // "0" on App-Store channels
    std::optional<std::string> Global_Use_GameKind;   // read on Windows only
    long long global_game_id = 0;                     // 0 when absent, not a number, or App Store
    std::optional<std::string> IsPortraitHall;        // "0" on App-Store channels
    std::optional<std::string> IsSarvoVersion;
    std::string MarkKelResVersion = "1.0";
    std::string USE_TALKING_DATA = "0";

    bool isAndroid() const { return platform == "android"; }
    bool isIOS() const { return platform == "IOS"; }
    bool isWindows() const { return platform == "windows"; }
};

}  // namespace core
