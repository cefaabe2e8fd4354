// The desktop host's config: the shipped files are usable as they stand,
// entries of the wrong shape are skipped rather than half-read, and the
// environment overrides a setting of the file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/DesktopCipher.h"
#include "host/DesktopHost.h"
#include "host/DesktopHostConfig.h"
#include "tests/host/desktop_fixture.h"
#include "tools/TestAccounts.h"

namespace {

using host::DesktopHostConfig;
using nlohmann::json;

TEST(DesktopConfig, ShippedFilesAreUsable) {
    testkit::LogCapture logs;
    const DesktopHostConfig config = DesktopHostConfig::loadFrom(HALL_RES_DIR);
    ASSERT_FALSE(config.liveGates.empty());
    ASSERT_FALSE(config.testGates.empty());
    EXPECT_FALSE(logs.contains("skipped"));
    EXPECT_FALSE(logs.contains("no usable config"));
    EXPECT_TRUE(config.channelDefs.count("test"));
    // The full hall with its game tiles: without the key the hall would ask
    // for no page data at all.
    const auto plaza = config.channelDefs.find("use_mosa_gameplaza");
    ASSERT_NE(plaza, config.channelDefs.end());
    EXPECT_EQ(plaza->second, "0");
    EXPECT_EQ(config.platform, "windows");

    // The shipped cipher settings have the sizes the ciphers need.
    host::DesktopHost desktop(config);
    EXPECT_TRUE(desktop.getDesStr("a=1"));
    EXPECT_TRUE(desktop.getDesWebStr("a=1"));
    EXPECT_NE(desktop.EncryptionAES("x", std::string(16, 'k')), "");

    // The local server's accounts: at least one that can log in.
    const auto accounts = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
    ASSERT_FALSE(accounts.all().empty());
    EXPECT_FALSE(accounts.all().front().password.empty());
    EXPECT_GT(accounts.all().front().userId, 0);
}

TEST(DesktopConfig, BadEntriesAreSkippedAndDefaultsKept) {
    testkit::LogCapture logs;
    const json desktop = {
        {"gates",
         {{"live",
           {{{"ip", "127.0.0.1"}, {"port", 0}},
            {{"ip", "127.0.0.1"}, {"port", 70000}},
            {{"ip", "127.0.0.1"}, {"port", "8080"}},
            {{"port", 8080}},
            {{"ip", "10.0.0.1"}, {"port", 8080}}}},
          {"test", "not a list"}}},
        {"connect_timeout_ms", -5},
        {"reply_timeout_ms", "soon"},
        {"max_frame_bytes", 4096},
        {"publish_mode", "live"},
        {"settings", {{"desktop_des_key", "12345678"}, {"nested", {{"a", 1}}}}},
    };
    const json channel = {{"test", "1"}, {"AppIndex", 3}, {"list", json::array()}};
    const DesktopHostConfig config = DesktopHostConfig::fromJson(desktop, channel);
    const DesktopHostConfig defaults;

    EXPECT_EQ(config.liveGates, (std::vector<host::Gate>{{"10.0.0.1", 8080}}));
    EXPECT_TRUE(config.testGates.empty());
    EXPECT_EQ(config.connection.connectTimeout, defaults.connection.connectTimeout);
    EXPECT_EQ(config.replyTimeout, defaults.replyTimeout);
    EXPECT_EQ(config.connection.maxFrameBytes, 4096u);
    EXPECT_EQ(config.publishMode, defaults.publishMode);
    EXPECT_EQ(config.settings,
              (std::map<std::string, std::string>{{"desktop_des_key", "12345678"}}));
    EXPECT_EQ(config.channelDefs,
              (std::map<std::string, std::string>{{"test", "1"}, {"AppIndex", "3"}}));
}

TEST(DesktopConfig, TransportAndReconnectSettings) {
    testkit::LogCapture logs;
    const json desktop = {{"tls_on_loopback", true},
                          {"tls_ca_file", "/etc/hall/gate-ca.pem"},
                          {"reconnect_first_delay_ms", 250},
                          {"reconnect_max_delay_ms", 4000},
                          {"reconnect_attempts", 0}};
    const DesktopHostConfig config = DesktopHostConfig::fromJson(desktop, json::object());
    EXPECT_TRUE(config.connection.tls.onLoopback);
    EXPECT_EQ(config.connection.tls.caFile, "/etc/hall/gate-ca.pem");
    EXPECT_EQ(config.reconnect.firstDelay.count(), 250);
    EXPECT_EQ(config.reconnect.maxDelay.count(), 4000);
    // Zero attempts is no number of attempts: the default stays.
    EXPECT_EQ(config.reconnect.attempts, host::ReconnectPolicy{}.attempts);
    EXPECT_TRUE(logs.contains("reconnect_attempts is not a positive whole number"));

    // Without a word about TLS: the system's store, loopback gates plain.
    const DesktopHostConfig defaults = DesktopHostConfig::loadFrom(HALL_RES_DIR);
    EXPECT_FALSE(defaults.connection.tls.onLoopback);
    EXPECT_TRUE(defaults.connection.tls.caFile.empty());
}

TEST(DesktopConfig, EnvironmentOverridesTheFile) {
    DesktopHostConfig config;
    config.settings = {{"desktop_des_key", "fromfile"}, {"hall_web_host", "file.invalid"}};
    host::DesktopHost desktop(config);
    const std::string name = host::DesktopSettings::environmentName("desktop_des_key");
    EXPECT_EQ(name, "HALL_SETTING_DESKTOP_DES_KEY");

    EXPECT_EQ(desktop.setting("desktop_des_key"), "fromfile");
    ::setenv(name.c_str(), "from-env", 1);
    EXPECT_EQ(desktop.setting("desktop_des_key"), "from-env");
    ::unsetenv(name.c_str());
    EXPECT_EQ(desktop.setting("hall_web_host"), "file.invalid");
    EXPECT_EQ(desktop.setting("missing"), std::nullopt);
}

}  // namespace
