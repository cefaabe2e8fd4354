#pragma once
// The game modules of the client, by module name. Every module is code
// compiled into the client: a name maps to a factory registered by whoever
// assembles the client (app/ClientAssembly.cpp, the test fixture). Loading a module (require) makes
// its instance from the factory once and caches it; dropping it from the cache makes the next load
// start afresh from the factory. Files in the writable folder are only ever looked at to decide
// what to drop, never loaded as code.
//
// Name patterns: a pattern matches a module name when the name contains it,
// where each "." of the pattern stands for any one character (so "game519."
// matches "game519.src.GameClient", and "loadex." also "loadexA").
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameModule.h"

namespace engine {
class FileUtils;
}

namespace core {

class GameModuleRegistry {
  public:
    using Factory = std::function<std::unique_ptr<GameModule>()>;

    // The running App's registry, created on first use.
    static GameModuleRegistry& get();

    // A compiled-in module. A second factory for the same name replaces the
    // first; a cached instance stays until it is dropped.
    void add(const std::string& name, Factory factory);
    bool has(const std::string& name) const;

    // The cached instance, made from the factory on first use. A name
    // without a factory, or a factory that gives nothing, is a script error
    // (std::runtime_error) and caches nothing.
    GameModule& require(const std::string& name);
    bool isLoaded(const std::string& name) const;
    std::vector<std::string> loadedNames() const;

    // Drops one cached instance; true when there was one.
    bool unload(const std::string& name);
    // Drops every cached instance whose name matches one of the patterns;
    // returns how many went. For the game loads of the hub.
    size_t unloadMatching(const std::vector<std::string>& patterns);
    // The start-up purge: drops every cached instance whose name matches
    // none of `kept` and whose script file (points of the name turned into
    // slashes) exists on the search path, directly or under one of the
    // module folders. Returns how many went.
    size_t purgeStale(const engine::FileUtils& files, const std::vector<std::string>& kept);

    // Folders (relative to the search path) in which module files are
    // also looked for, e.g. "src/"; added in order, each once.
    void addModuleFolder(const std::string& folder);
    const std::vector<std::string>& moduleFolders() const { return folders_; }

    // The pattern rule of the header comment.
    static bool nameMatches(std::string_view name, std::string_view pattern);
    static bool nameMatchesAny(std::string_view name, const std::vector<std::string>& patterns);
    // "game519.src.GameClient" -> "game519/src/GameClient".
    static std::string scriptPath(std::string_view name);
    // Whether a script or compiled script file of the module is on the
    // search path.
    bool hasScriptFile(const engine::FileUtils& files, const std::string& name) const;

  private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<GameModule>> loaded_;
    std::vector<std::string> folders_;
};

}  // namespace core
