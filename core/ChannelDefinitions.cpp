/*
 * Copies the host's channel definitions into the globals, with fixed values for some of them on
 * the App-Store channel. The App-Store test is taken once and its result reused for each override.
 */
#include "core/ChannelDefinitions.h"

#include "core/GlobalFunChannel.h"
#include "core/Globals.h"
#include "core/Value.h"
#include "host/NativeHost.h"

namespace core {

long long ChannelDefinitions::gameIdOf(const std::optional<std::string>& text) {
    if (!text) return 0;
    return Value(*text).toInteger().value_or(0);
}

void ChannelDefinitions::read(host::NativeHost& host, Globals& g) {
    auto def = [&host](const char* key) { return host.getChannelDef(key); };
    g.CHANNEL_IOS = def("channel_ios");
    const bool appStore = IsAppStoreChannel();
    g.TEST_MODE = def("test");
    g.ShenHeState = def("shenHe");
    g.USE_OLVANALYTICS_DATA = def("use_olvanalytics_data");
    g.Global_AppIndex = def("AppIndex");
    g.Global_ENABLE_TARNDDZ = def("ENABLE_TARNDDZ");
    g.Global_Use_MosaPlaza = def("use_mosa_gameplaza");
    // Must follow the plain read above, or the host's value would replace the "0".
    if (appStore) g.Global_Use_MosaPlaza = "0";
    // On other platforms the field keeps the value it already had.
    if (g.isWindows()) g.Global_Use_GameKind = def("mosa_use_game_kind");
    const long long gameId = gameIdOf(def("phone_game_id"));
    g.global_game_id = appStore ? 0 : gameId;
    g.IsPortraitHall = def("isPortrait");
    if (appStore) g.IsPortraitHall = "0";
    g.IsSarvoVersion = def("IsSarvoVersion");
    // The default covers only a missing definition; an empty text from the host is kept.
    g.MarkKelResVersion = def("MarkKelResVersion").value_or("1.0");
    g.USE_TALKING_DATA = def("use_talking_data").value_or("0");
}

}  // namespace core
