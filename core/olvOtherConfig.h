#pragma once
// Feature switches, channel lists, guidance kinds, the screen margin and the
// strings handed to the in-app web view. Three values depend on the host and
// the store: the stored "enable_hero_mode" switch, the iOS channel and
// whether the host offers setPublishMode. The web-view filter fragments that
// name hosts are build settings.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace core {

// Kinds of guidance dialog.
namespace GuideType {
constexpr int NOMONEY = 1;             // too little gold for the room
constexpr int NOTICK = 2;              // too few match tickets
constexpr int RICHMONEY = 3;           // more gold than the room allows
constexpr int HELPMONEY = 4;           // relief gold was granted
constexpr int NOMONEYTOSALF = 5;       // too little gold, with gold in the safe box
constexpr int NOMONEYTOFRISTGIFT = 6;  // too little gold, offer the first-charge gift
constexpr int NTICKTOMATCH = 7;        // too few tickets, lead to a match
}  // namespace GuideType

class olvOtherConfig {
  public:
    // Loads from the key-value store, the installed host and the build settings.
    olvOtherConfig();

    static olvOtherConfig& get();

    int global_game_rows = 2;
    int global_game_cols = 2;
    int OLV_ENABLE_DJS_KEL_VERSION = 0;
    int global_h5game_btn_enable = 0;
    int global_h5game_task_enable = 0;
    int global_phone_adapter_zone = 40;
    std::vector<std::string> global_restart_version;
    std::vector<std::string> global_baidu_channel{"128", "236", "130"};
    std::vector<int> g_baidu_hide_highlight1{4, 5};
    std::vector<std::string> g_baidu_hide_highlight2{
        "main_jiaob_prize.png", "main_jiaob_3d_shj.png", "main_jiaob_huafei.png",
        "main_jiaob_3d_iphone.png"};
    int global_enable_kel_login = 0;
    std::string g_ios_h5game_action_str = "fish_farm_exit|fish_farm_share";
    std::string g_ios_h5game_filter_str;
    nlohmann::json g_fishFram_visible = nlohmann::json::object();  // "pageid", "visible"
    int g_release_game_test = 0;
    int g_third_visible = 1;
    int g_it_event_enable = 1;
    bool g_use_ip_and_port = false;
    bool g_is_open_auto_login = true;
    bool g_is_share_successed = true;
    bool g_test_gamelist_enable = false;
};

}  // namespace core
