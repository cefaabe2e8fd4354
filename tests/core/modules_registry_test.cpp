// The game-module registry: the name pattern rule, loading from compiled-in
// factories only, and the start-up purge of modules a file may replace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/Boot.h"
#include "core/GameModuleRegistry.h"
#include "engine/FileUtils.h"
#include "tests/core/boot_fixture.h"

namespace boottest {
namespace {

using core::GameModuleRegistry;

struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

const PatternCase kPatterns[] = {
    {"game519.src.GameClient", "game519.", true},
    {"game5190src.GameClient", "game519.", true},  // a point stands for any character
    {"game519", "game519.", false},                // ... but for exactly one
    {"gameDDS.src.src726.GameClient", "gameDDS", true},
    {"xgameSK.src.src108.GameClient", "gameSK", true},  // anywhere in the name
    {"game51.src.GameClient", "game519.", false},
    {"framework.loadex.display", "loadex.", true},
    {"framework.loadexA", "loadex.", true},
    {"ui.DrawNodeEx", "DrawNodeEx", true},
    {"ui.DrawNode", "DrawNodeEx", false},
    {"engine.Node", "engine.", true},
    {"myengine", "engine.", false},
    {"", "game519.", false},
};

TEST(ModulePatterns, NamesMatchByTheirPatterns) {
    for (const auto& c : kPatterns) {
        EXPECT_EQ(GameModuleRegistry::nameMatches(c.name, c.pattern), c.matches)
            << '"' << c.name << "\" against \"" << c.pattern << '"';
    }
}

TEST(ModulePatterns, ScriptPathTurnsPointsIntoSlashes) {
    EXPECT_EQ(GameModuleRegistry::scriptPath("game519.src.GameClient"), "game519/src/GameClient");
    EXPECT_EQ(GameModuleRegistry::scriptPath("GameClient"), "GameClient");
}

// A module whose instances count themselves.
class CountingModule : public core::GameModule {
  public:
    explicit CountingModule(int& made) { ++made; }
    engine::NodePtr newClient() override { return engine::Node::create(); }
};

class Modules : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        bootConfig.gameModules = [this](GameModuleRegistry& registry) {
            for (const char* name : {"game519.src.GameClient", "gameDDS.src.src726.GameClient",
                                     "loadex.display", "game725.src.GameClient"}) {
                registry.add(name, [this, name] {
                    ++made[name];
                    return std::make_unique<CountingModule>(total);
                });
            }
        };
        ASSERT_TRUE(boot());
    }
    GameModuleRegistry& registry() { return GameModuleRegistry::get(); }
    void placeFile(const std::string& relative) {
        std::filesystem::path path = std::filesystem::path(writablePath()) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "-- module";
    }

    std::map<std::string, int> made;
    int total = 0;
};

TEST_F(Modules, RequireMakesAnInstanceOnceFromTheFactory) {
    core::GameModule& first = registry().require("game519.src.GameClient");
    core::GameModule& again = registry().require("game519.src.GameClient");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(made["game519.src.GameClient"], 1);
    EXPECT_NE(first.newClient(), first.newClient());
}

TEST_F(Modules, AModuleWithoutFactoryIsAScriptErrorEvenWithAFileInTheWritableFolder) {
    placeFile("srckel/game516/src/GameClient.lua");
    EXPECT_THROW(registry().require("game516.src.GameClient"), std::runtime_error);
    EXPECT_FALSE(registry().isLoaded("game516.src.GameClient"));
}

TEST_F(Modules, PurgeDropsModulesWithAFileOnTheSearchPath) {
    for (const char* name : {"game519.src.GameClient", "gameDDS.src.src726.GameClient",
                             "loadex.display", "game725.src.GameClient"}) {
        registry().require(name);
    }
    placeFile("srckel/game519/src/GameClient.lua");              // hot-update folder
    placeFile("src/srckel/gameDDS/src/src726/GameClient.luac");  // compiled, under a module folder
    placeFile("loadex/display.lua");                             // framework copies stay

    EXPECT_EQ(core::Boot::purgeModuleCache(registry(), engine::FileUtils::getInstance()), 2u);
    EXPECT_EQ(registry().loadedNames(),
              (std::vector<std::string>{"game725.src.GameClient", "loadex.display"}));

    // The next load starts afresh from the factory.
    registry().require("game519.src.GameClient");
    EXPECT_EQ(made["game519.src.GameClient"], 2);
}

TEST_F(Modules, UnloadMatchingDropsEveryModuleOfThePatterns) {
    for (const char* name :
         {"game519.src.GameClient", "gameDDS.src.src726.GameClient", "game725.src.GameClient"}) {
        registry().require(name);
    }
    EXPECT_EQ(registry().unloadMatching({"game519.", "gameDDS"}), 2u);
    EXPECT_EQ(registry().loadedNames(), std::vector<std::string>{"game725.src.GameClient"});
}

}  // namespace
}  // namespace boottest
