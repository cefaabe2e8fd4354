/*
 * Checks the configuration modules: the values they take from the scripted host, and the tables of
 * funds, pages and click events built into them. A test first puts its publish mode, settings or
 * stored values in place and then calls a module's get(), because a module is filled once per App
 * and later changes do not reach it. Tests that need a second result make a new App for it. The
 * table tests compare the full size, some chosen rows and the uniqueness of ids, so that a lost or
 * doubled row is noticed. The last tests follow setEventPage, which looks up a page and records it
 * in the shared eventConfig.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/BuildSettings.h"
#include "core/GlobalFunEvents.h"
#include "core/HelpHooks.h"
#include "core/eventConfig.h"
#include "core/fundInfoConfig.h"
#include "core/olvOtherConfig.h"
#include "core/olvconfig.h"
#include "tests/core/globalfun_fixture.h"
#include "tests/support/CaseNames.h"

namespace {

using core::Value;

class ConfigTest : public coretest::CoreFixture {
  protected:
    // The base fixture is set up first because script() belongs to it. Both hosts are set before a
    // test's first get(), as the addresses are put together at load time.
    void SetUp() override {
        CoreFixture::SetUp();
        script().settings["hall_web_host"] = "hall.test";
        script().settings["hall_test_host"] = "10.0.0.5";
    }
};

TEST_F(ConfigTest, PublishModeOneUsesTheHallWebRootAndPhe) {
    script().publishMode = 1;
    const core::olvconfig& c = core::olvconfig::get();
    EXPECT_EQ(c.global_use_publish_mode, 1);
    EXPECT_EQ(c.global_ipStr, "http://hall.test/matchhall");
    EXPECT_EQ(c.global_preFix_ending, ".phe");
    EXPECT_EQ(c.DEBUG, 2);
    EXPECT_FALSE(c.OLV_DEV_MODE);
    EXPECT_EQ(c.OLV_DDZ_LOOK_LIKE, 2);
    EXPECT_EQ(c.SHEN_HE_GAME, 734);
}

TEST_F(ConfigTest, OtherPublishModesUseTheTestRootAndPhp) {
    // Both sides of mode 1 are tried, so the choice has to be "is it 1" and not "is it non-zero".
    for (int mode : {0, 2}) {
        script().publishMode = mode;
        // Without a new App, the second pass would see the values loaded for the first mode.
        core::App fresh;  // each module loads once per App
        const core::olvconfig& c = core::olvconfig::get();
        EXPECT_EQ(c.global_ipStr, "http://10.0.0.5:8040");
        EXPECT_EQ(c.global_preFix_ending, ".php");
    }
}

TEST_F(ConfigTest, HostSettingsWinOverTheDefaultsFile) {
    core::BuildSettings fromFile;
    // With no host setting left, the lookup has to fall back to the defaults file. Its path is
    // printed on failure, since a file that wasn't found is a likely cause.
    script().settings.clear();
    EXPECT_TRUE(fromFile.find("hall_web_host").has_value()) << core::BuildSettings::defaultsPath();
    // The same BuildSettings object answered from the file a moment ago, so the host has to be
    // asked at each lookup and the earlier answer must not be kept.
    script().settings["hall_web_host"] = "from.host";
    EXPECT_EQ(fromFile.value("hall_web_host"), "from.host");
    EXPECT_EQ(fromFile.find("no_such_setting"), std::nullopt);
}

struct HeroCase {
    const char* stored;  // nullptr: absent
    int expected;
};

// stored may be null, and a null const char* must not be streamed, so it goes through orNone
// first.
void PrintTo(const HeroCase& c, std::ostream* os) { *os << "stored " << testkit::orNone(c.stored); }

class HeroMode : public coretest::CoreFixture, public ::testing::WithParamInterface<HeroCase> {};

// The text is compared as a number, so "0.0" counts as off, where a comparison with "0" would turn
// it on. The result is 0 or 1 and not the stored number: "2" gives 1.
TEST_P(HeroMode, OnWhenTheStoredTextIsNotZeroAsANumber) {
    // The value has to be in the store before the first get() loads the module.
    if (GetParam().stored) store().setStringForKey("enable_hero_mode", GetParam().stored);
    EXPECT_EQ(core::olvOtherConfig::get().OLV_ENABLE_DJS_KEL_VERSION, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Stored, HeroMode,
                         ::testing::Values(HeroCase{nullptr, 0}, HeroCase{"0", 0},
                                           HeroCase{"0.0", 0}, HeroCase{"1", 1}, HeroCase{"2", 1}),
                         testkit::IndexedName());

TEST_F(ConfigTest, OtherConfigConstants) {
    const core::olvOtherConfig& c = core::olvOtherConfig::get();
    EXPECT_EQ(c.global_game_rows, 2);
    EXPECT_EQ(c.global_game_cols, 2);
    EXPECT_EQ(c.global_h5game_btn_enable, 0);
    EXPECT_EQ(c.global_h5game_task_enable, 0);
    EXPECT_EQ(c.global_phone_adapter_zone, 40);
    EXPECT_EQ(c.global_baidu_channel, (std::vector<std::string>{"128", "236", "130"}));
    EXPECT_EQ(c.g_baidu_hide_highlight1, (std::vector<int>{4, 5}));
    EXPECT_EQ(c.g_baidu_hide_highlight2,
              (std::vector<std::string>{"main_jiaob_prize.png", "main_jiaob_3d_shj.png",
                                        "main_jiaob_huafei.png", "main_jiaob_3d_iphone.png"}));
    EXPECT_EQ(c.g_ios_h5game_action_str, "fish_farm_exit|fish_farm_share");
    // The value must be an empty object and not merely an empty Value, so both conditions are
    // tested.
    EXPECT_TRUE(c.g_fishFram_visible.is_object() && c.g_fishFram_visible.empty());
    EXPECT_EQ(c.g_release_game_test, 0);
    EXPECT_EQ(c.g_third_visible, 1);
    EXPECT_EQ(c.g_it_event_enable, 1);
    EXPECT_FALSE(c.g_use_ip_and_port);
    EXPECT_TRUE(c.g_is_open_auto_login);
    EXPECT_TRUE(c.g_is_share_successed);
    EXPECT_FALSE(c.g_test_gamelist_enable);
    EXPECT_EQ(core::GuideType::NOMONEY, 1);
    EXPECT_EQ(core::GuideType::NTICKTOMATCH, 7);
}

TEST_F(ConfigTest, OnlyChannel155Dash722HasARestartVersion) {
    // "155-72" is the start of "155-722" and must not match, so the whole channel has to be
    // compared.
    for (const char* channel : {"155-722", "155-72", "173-2", ""}) {
        script().channelDefs["channel_ios"] = channel;
        core::App fresh;
        std::vector<std::string> expected;
        if (std::string(channel) == "155-722") expected = {"3.3"};
        EXPECT_EQ(core::olvOtherConfig::get().global_restart_version, expected) << channel;
    }
}

// What counts is whether the host has the operation, not which publish mode is set. The answer is
// fixed at load time, so the second half needs a new App.
TEST_F(ConfigTest, KelLoginFollowsWhetherTheHostOffersSetPublishMode) {
    EXPECT_EQ(core::olvOtherConfig::get().global_enable_kel_login, 0);
    script().offered.insert(host::OptionalOp::setPublishMode);
    core::App fresh;
    EXPECT_EQ(core::olvOtherConfig::get().global_enable_kel_login, 1);
}

// The filter mixes fixed fragments, such as gate and fish_farm, with ones made from settings, and
// some hosts get a suffix, /games or :9003. When a host is dropped, its suffix and its separator
// have to go too, which the second half shows with the LAN host.
TEST_F(ConfigTest, WebViewFilterKeepsOrderAndLeavesOutUnsetHosts) {
    auto& s = script().settings;
    s["webview_h5game_api_host"] = "https://api.h5";
    s["webview_game_site_1"] = "siteone";
    s["webview_game_site_2"] = "sitetwo";
    s["webview_lan_test_host"] = "http://192.168.1.2";
    s["webview_fish_test_host"] = "fishtest";
    s["webview_fish_host"] = "fish";
    s["webview_h5_login_address"] = "https://login.h5/auth";
    {
        // The inner block ends this App before the settings change and the next one is made.
        core::App fresh;
        EXPECT_EQ(core::olvOtherConfig::get().g_ios_h5game_filter_str,
                  "https://api.h5/games|about:blank|gate|siteone|sitetwo|http://192.168.1.2:9003|"
                  "fish_farm|fishtest|fish|https://login.h5/auth");
    }
    // A host set empty by the deployment drops its fragment: an empty one
    // would match every address.
    s["webview_game_site_2"] = "";
    s["webview_lan_test_host"] = "";
    core::App fresh;
    EXPECT_EQ(core::olvOtherConfig::get().g_ios_h5game_filter_str,
              "https://api.h5/games|about:blank|gate|siteone|fish_farm|fishtest|fish|"
              "https://login.h5/auth");
}

TEST_F(ConfigTest, FundTableHasEveryRowAndNothingElse) {
    const core::fundInfoConfig& f = core::fundInfoConfig::get();
    EXPECT_EQ(f.global_fundInfoConfig.size(), 31u);
    struct Row {
        Value id;
        const char* pic;
        const char* name;
    };
    // An id may come as a number or as text: Value("9") finds its row just as Value(10) does.
    for (const Row& row :
         {Row{Value(8), "tp_jlhf.png", "话费券"}, Row{Value("9"), "tp_jllibao.png", "金豆"},
          Row{Value(10), "tp_jlcoin.png", "金币"},
          Row{Value(18), "active_icon_jiangdiannormal.png", "奖点"},
          Row{Value(353), "ShDIconCandy.png", "棒棒糖"}, Row{Value(809), "fund_icon_809.png", "福"},
          Row{Value(901), "tp_jlcjfhk.png", "宝箱"}}) {
        const core::FundInfo* info = f.find(row.id);
        // The assertion ends the test on a missing row, before the null pointer would be used.
        ASSERT_NE(info, nullptr) << row.id.toText();
        EXPECT_EQ(info->picName, row.pic);
        EXPECT_EQ(info->wuPinName, row.name);
    }
    EXPECT_EQ(f.find(Value(14)), nullptr);
    // Text is not converted to a number first, or "010" would find the row of 10.
    EXPECT_EQ(f.find(Value("010")), nullptr);
    EXPECT_EQ(f.find(Value()), nullptr);
}

TEST_F(ConfigTest, PageTableInOrder) {
    const auto& pages = core::eventConfig::get().g_page_config;
    // Ends the test on a wrong size, because front(), back() and pages[9] are undefined on a table
    // that is too short.
    ASSERT_EQ(pages.size(), 25u);
    EXPECT_EQ(pages.front().filename, "LogonLayer");
    EXPECT_EQ(pages.front().key, "H10001");
    EXPECT_EQ(pages.front().value, "登陆界面");
    EXPECT_EQ(pages[9].filename, "mjhall_gameLayer");
    EXPECT_EQ(pages[9].key, "HA0001");
    EXPECT_EQ(pages.back().filename, "mjhall_newUserSevenGift");
    EXPECT_EQ(pages.back().key, "HP0001");
    EXPECT_EQ(pages.back().value, "新手七天礼");
    std::set<std::string> keys;
    for (const auto& p : pages) keys.insert(p.key);
    // As many distinct keys as pages means that no two pages share a key.
    EXPECT_EQ(keys.size(), 25u);
}

TEST_F(ConfigTest, ClickRecordsAreAllThereWithDistinctWellFormedIds) {
    const core::eventConfig& e = core::eventConfig::get();
    EXPECT_EQ(e.records().size(), 183u);
    const core::EventRecord* happy = e.record("g_event_ddz_btn_enter_happy");
    ASSERT_NE(happy, nullptr);
    EXPECT_EQ(happy->key, "H200001-12");
    EXPECT_EQ(happy->value, "斗地主房间层-欢乐场进入");
    std::set<std::string> ids;
    // An id is H, five or six digits or capitals, a dash and a number. regex_match has to cover
    // the whole text, so H200001-12 passes but would fail with anything before or after it.
    const std::regex idForm("H[0-9A-Z]{5,6}-[0-9]+");
    for (const auto& [name, record] : e.records()) {
        EXPECT_TRUE(std::regex_match(record.key, idForm)) << name << " " << record.key;
        EXPECT_FALSE(record.value.empty()) << name;
        ids.insert(record.key);
    }
    // The set is as large as the table, so no two records report under the same id.
    EXPECT_EQ(ids.size(), 183u);
    for (const char* name : {"g_event_Active_btnShuangKou_gotoGame", "g_event_dt_yuchang",
                             "g_event_safeBox_qczcmjb_ok", "global_EventId_tgy_yq",
                             "global_SWSDK_EventId_dt_cqll_UserIp_null", "global_EventId_dl_Wxdl"})
        EXPECT_NE(e.record(name), nullptr) << name;
    EXPECT_EQ(e.record("g_event_dt_nothing"), nullptr);
    EXPECT_EQ(e.g_EventId_zc, "E100001");
    EXPECT_EQ(e.g_EventId_dl, "E100002");
    EXPECT_EQ(e.g_EventId_yx, "E100003");
    // The page id is empty until setEventPage finds a page.
    EXPECT_EQ(e.g_pageid, "");
    EXPECT_EQ(e.g_roomId, "");
}

// The argument is looked up as a page's file name: mjhall_set gives the id HI0001 and a display
// name, and the display name is what the hook receives. An unknown name leaves the last page
// marked and reports nothing, so the list ends with one entry.
TEST_F(ConfigTest, SetEventPageMarksKnownPagesOnly) {
    std::vector<std::string> reported;
    core::HelpHooks::get().pageAppearWithName = [&](const std::string& name) {
        reported.push_back(name);
    };
    core::setEventPage("mjhall_set");
    core::eventConfig& e = core::eventConfig::get();
    EXPECT_EQ(e.g_pageid, "HI0001");
    EXPECT_EQ(e.g_pagename, "设置界面");
    core::setEventPage("NotAScreen");
    EXPECT_EQ(e.g_pageid, "HI0001");
    EXPECT_EQ(e.g_pagename, "设置界面");
    EXPECT_EQ(reported, (std::vector<std::string>{"设置界面"}));
}

// The hook is left empty here, so setEventPage has to test it before the call and must mark the
// page either way.
TEST_F(ConfigTest, SetEventPageWithoutTheBridgeReportStillMarks) {
    core::setEventPage("LogonLayer");
    EXPECT_EQ(core::eventConfig::get().g_pageid, "H10001");
}

}  // namespace
