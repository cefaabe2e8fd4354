// The device key of a desktop install: made once, readable by the user
// alone, the same for clients that start together, never replaced when the
// file is unexpected, and only used when the environment and the config
// give no key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/DesktopHost.h"
#include "host/DesktopHostConfig.h"
#include "host/DesktopSettings.h"
#include "host/DeviceKey.h"
#include "tests/host/desktop_fixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using host::DeviceKey;

// Names the key in config.settings and in DesktopHost::setting; the environment variable that can
// override it is derived from the same text.
constexpr const char* kSetting = "store_sealing_key";

// Binary mode keeps raw key bytes unchanged. A file that cannot be opened reads as an empty
// string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Throws when the folder does not exist. The order of names is unspecified, which does not matter
// to callers that expect exactly one entry.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// 64 digits are 32 bytes at two digits each. Uppercase digits fail, so the key has a single
// spelling and can be compared as text.
bool isKeyHex(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Sets or clears environment variables for one test and puts them back.
class EnvScope {
  public:
    void set(const char* name, const std::optional<std::string>& value) {
        // Only the first call for a name saves the old value. DeviceKeyProvide clears a variable
        // in SetUp and may set it again in a test; the destructor must still restore what was
        // there before SetUp.
        if (!saved_.count(name)) {
            // The text is copied at once because a later setenv may invalidate the pointer from
            // getenv. A null pointer is kept as nullopt, so "not set" stays distinct from "set but
            // empty".
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // An empty string still sets the variable, only nullopt removes it. The EmptyXdg and
        // HomeOnly path cases differ in just this.
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~EnvScope() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// The fixture makes neither "config" nor "gamehall", so loadOrCreate has to create the folders as
// well as the file.
class DeviceKeyFile : public ::testing::Test {
  protected:
    // Must be declared before keyPath_, whose initializer reads it.
    testkit::TempDir dir_;
    fs::path keyPath_ = dir_.path() / "config" / "gamehall" / "store.key";
};

TEST_F(DeviceKeyFile, IsMadeOnceForTheUserAlone) {
    const std::optional<std::string> key = DeviceKey::loadOrCreate(keyPath_.string());
    ASSERT_TRUE(key);
    EXPECT_TRUE(isKeyHex(*key)) << *key;

    struct stat info {};
    ASSERT_EQ(::stat(keyPath_.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode; 0600 leaves read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The file holds the key as raw bytes, while loadOrCreate returns it as hex text.
    EXPECT_EQ(fileBytes(keyPath_).size(), DeviceKey::kKeyBytes);
    // No temporary file is left beside the key.
    EXPECT_EQ(entriesOf(keyPath_.parent_path()), std::vector<std::string>{"store.key"});

    // Later starts read the same key back.
    EXPECT_EQ(DeviceKey::loadOrCreate(keyPath_.string()), key);
}

TEST_F(DeviceKeyFile, ClientsStartingTogetherGetTheSameKey) {
    constexpr int kClients = 8;
    // Sized before any thread starts: each thread writes its own element and the vector never
    // reallocates, so no lock is needed.
    std::vector<std::optional<std::string>> keys(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&, i] { keys[i] = DeviceKey::loadOrCreate(keyPath_.string()); });
    // All threads must be joined before the results are read, and destroying a joinable
    // std::thread would end the process.
    for (auto& client : clients) client.join();

    // Equal keys collapse in the set, so a size of 1 means all eight clients agree.
    std::set<std::string> distinct;
    for (const auto& key : keys) {
        ASSERT_TRUE(key);
        distinct.insert(*key);
    }
    EXPECT_EQ(distinct.size(), 1u);
    EXPECT_EQ(entriesOf(keyPath_.parent_path()), std::vector<std::string>{"store.key"});
}

// The contents are an empty file, one byte too few, one byte too many, and 64 characters that
// would pass as a key in hex but are too long for a raw key file.
TEST_F(DeviceKeyFile, FileWithoutAKeyIsLeftAsItIs) {
    // Values sealed under a key the file once held must not be orphaned by
    // a fresh key written over it.
    for (const std::string& content :
         {std::string(), std::string(31, 'k'), std::string(33, 'k'), std::string(64, 'a')}) {
        // Does nothing when the folder is already there, as it is from the second content on.
        fs::create_directories(keyPath_.parent_path());
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before loadOrCreate looks at it.
        std::ofstream(keyPath_, std::ios::binary | std::ios::trunc) << content;
        // A new capture for each content keeps an earlier message from satisfying the check below.
        testkit::LogCapture logs;
        EXPECT_FALSE(DeviceKey::loadOrCreate(keyPath_.string())) << content.size();
        EXPECT_EQ(fileBytes(keyPath_), content);
        EXPECT_TRUE(logs.contains(keyPath_.string()));
    }
}

TEST_F(DeviceKeyFile, AKeyFileOthersCanReadIsMadePrivateWithAWarning) {
    const std::optional<std::string> key = DeviceKey::loadOrCreate(keyPath_.string());
    ASSERT_TRUE(key);
    ::chmod(keyPath_.c_str(), 0644);
    // Starts after the key was made, so the messages checked below come from the second load.
    testkit::LogCapture logs;
    EXPECT_EQ(DeviceKey::loadOrCreate(keyPath_.string()), key) << "the key itself is kept";
    struct stat info {};
    ASSERT_EQ(::stat(keyPath_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(logs.contains("readable by others"));
    EXPECT_FALSE(logs.contains(*key));
}

TEST_F(DeviceKeyFile, FolderThatCannotBeMadeGivesNoKey) {
    // A file stands where the key's folder should be.
    fs::create_directories(keyPath_.parent_path().parent_path());
    // Creates a regular file named "gamehall", so a folder of that name cannot be created.
    std::ofstream(keyPath_.parent_path()) << "not a folder";
    EXPECT_FALSE(DeviceKey::loadOrCreate(keyPath_.string()));
}

// In both variables nullopt means unset, which is not the same as an empty string.
struct PathCase {
    const char* name;
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> home;
    std::string expected;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the struct's
// bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class DeviceKeyPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DeviceKeyPath, FollowsTheUsersConfigFolder) {
    EnvScope env;
    env.set("XDG_CONFIG_HOME", GetParam().xdgConfigHome);
    env.set("HOME", GetParam().home);
    EXPECT_EQ(DeviceKey::defaultPath(), GetParam().expected);
}

// With neither variable set the path is empty, the same value NoKeyWithoutAConfigFolder hands to
// provide. The case names become part of the test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Environments, DeviceKeyPath,
    ::testing::Values(PathCase{"Xdg", "/x/conf", "/home/u", "/x/conf/gamehall/store.key"},
                      PathCase{"EmptyXdg", "", "/home/u", "/home/u/.config/gamehall/store.key"},
                      PathCase{"HomeOnly", std::nullopt, "/home/u",
                               "/home/u/.config/gamehall/store.key"},
                      PathCase{"Neither", std::nullopt, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class DeviceKeyProvide : public ::testing::Test {
  protected:
    // Without this a key set in the environment of whoever runs the tests would win over the key
    // file.
    void SetUp() override { env_.set(envName_.c_str(), std::nullopt); }

    testkit::TempDir dir_;
    std::string keyPath_ = (dir_.path() / "gamehall" / "store.key").string();
    std::string envName_ = host::DesktopSettings::environmentName(kSetting);
    EnvScope env_;
};

TEST_F(DeviceKeyProvide, HandsTheInstallKeyOutAsTheSetting) {
    host::DesktopHostConfig config;
    testkit::LogCapture logs;
    ASSERT_TRUE(DeviceKey::provide(config, kSetting, keyPath_));

    // provide has already made the file, so this reads the key back from it to compare with what
    // the host reports.
    const std::optional<std::string> key = DeviceKey::loadOrCreate(keyPath_);
    ASSERT_TRUE(key);
    host::DesktopHost desktop(config);
    EXPECT_EQ(desktop.setting(kSetting), key);
    EXPECT_FALSE(logs.contains(*key));
}

TEST_F(DeviceKeyProvide, KeyOfTheConfigOrTheEnvironmentWins) {
    // Has the form of a real key: 64 characters, each a valid hex digit.
    const std::string given(64, 'c');
    {
        host::DesktopHostConfig config;
        config.settings[kSetting] = given;
        ASSERT_TRUE(DeviceKey::provide(config, kSetting, keyPath_));
        EXPECT_EQ(config.settings[kSetting], given);
    }
    {
        env_.set(envName_.c_str(), given);
        host::DesktopHostConfig config;
        ASSERT_TRUE(DeviceKey::provide(config, kSetting, keyPath_));
        // Asked through DesktopHost and not read from config.settings, so the test does not demand
        // that provide copies the environment's value into the config.
        EXPECT_EQ(host::DesktopHost(config).setting(kSetting), given);
    }
    // Neither made a key file.
    EXPECT_FALSE(fs::exists(keyPath_));
}

TEST_F(DeviceKeyProvide, NoKeyWithoutAConfigFolder) {
    host::DesktopHostConfig config;
    EXPECT_FALSE(DeviceKey::provide(config, kSetting, ""));
    // count looks without inserting; operator[] would add the very entry that must be absent.
    EXPECT_FALSE(config.settings.count(kSetting));
}

TEST(DeviceKeyShipped, ShippedConfigHoldsNoKey) {
    // Every install would otherwise share one key.
    const host::DesktopHostConfig config = host::DesktopHostConfig::loadFrom(HALL_RES_DIR);
    EXPECT_FALSE(config.settings.count(kSetting));
}

}  // namespace
