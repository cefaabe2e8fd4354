/*
 * Keeps one map of factories and another of the instances made from them, so a module can be
 * dropped and made again while its factory stays registered. require fills the instance cache;
 * unload, unloadMatching and purgeStale empty it by exact name, by pattern, or by pattern together
 * with a file check. A reference handed out by require refers to a cached instance and is dangling
 * once that entry is dropped.
 */
#include "core/GameModuleRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "core/App.h"
#include "engine/FileUtils.h"

namespace core {
namespace {

// The two forms a module file takes in a package: source and compiled.
constexpr const char* kScriptSuffixes[] = {".lua", ".luac"};

// The caller must ensure at + pattern.size() <= name.size(), since name is indexed here without a
// check.
bool matchesAt(std::string_view name, size_t at, std::string_view pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '.' && pattern[i] != name[at + i]) return false;
    }
    return true;
}

}  // namespace

GameModuleRegistry& GameModuleRegistry::get() { return App::get().lazy<GameModuleRegistry>(); }

void GameModuleRegistry::add(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

// An empty function registered under a name counts as absent, so require never calls one.
bool GameModuleRegistry::has(const std::string& name) const {
    auto it = factories_.find(name);
    return it != factories_.end() && it->second;
}

GameModule& GameModuleRegistry::require(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
    if (!has(name)) throw std::runtime_error("module '" + name + "' not found");
    std::unique_ptr<GameModule> module = factories_.at(name)();
    if (!module) throw std::runtime_error("module '" + name + "' gave nothing");
    // Taken before the move: the pointer changes owner but the object keeps its address, so the
    // reference still holds after the insertion.
    GameModule& ref = *module;
    loaded_.emplace(name, std::move(module));
    return ref;
}

bool GameModuleRegistry::isLoaded(const std::string& name) const {
    return loaded_.count(name) != 0;
}

// Copies the names in ascending order, so a caller may unload modules while walking the result.
std::vector<std::string> GameModuleRegistry::loadedNames() const {
    std::vector<std::string> names;
    for (const auto& entry : loaded_) names.push_back(entry.first);
    return names;
}

bool GameModuleRegistry::unload(const std::string& name) { return loaded_.erase(name) != 0; }

size_t GameModuleRegistry::unloadMatching(const std::vector<std::string>& patterns) {
    return std::erase_if(loaded_,
                         [&](const auto& entry) { return nameMatchesAny(entry.first, patterns); });
}

size_t GameModuleRegistry::purgeStale(const engine::FileUtils& files,
                                      const std::vector<std::string>& kept) {
    // Kept names are settled first and cost no file lookup. With no kept patterns, every cached
    // module that has a file goes.
    return std::erase_if(loaded_, [&](const auto& entry) {
        return !nameMatchesAny(entry.first, kept) && hasScriptFile(files, entry.first);
    });
}

void GameModuleRegistry::addModuleFolder(const std::string& folder) {
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end())
        folders_.push_back(folder);
}

bool GameModuleRegistry::nameMatches(std::string_view name, std::string_view pattern) {
    if (pattern.size() > name.size()) return false;
    // An empty pattern matches at the first position and so matches every name, whereas "loadex."
    // (7 characters) is longer than "loadex" (6) and has already failed above.
    for (size_t at = 0; at + pattern.size() <= name.size(); ++at) {
        if (matchesAt(name, at, pattern)) return true;
    }
    return false;
}

bool GameModuleRegistry::nameMatchesAny(std::string_view name,
                                        const std::vector<std::string>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return nameMatches(name, p); });
}

std::string GameModuleRegistry::scriptPath(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

bool GameModuleRegistry::hasScriptFile(const engine::FileUtils& files,
                                       const std::string& name) const {
    const std::string path = scriptPath(name);
    // A name that would step out of the search folders has no file there.
    if (!engine::FileUtils::isSafeRelativePath(path)) return false;
    std::vector<std::string> prefixes{""};
    prefixes.insert(prefixes.end(), folders_.begin(), folders_.end());
    // Prefixes are joined without a separator, so a folder brings its own slash: a.b with the
    // folder "src/" tries a/b.lua, a/b.luac, src/a/b.lua and src/a/b.luac.
    for (const std::string& prefix : prefixes) {
        for (const char* suffix : kScriptSuffixes) {
            if (files.isFileExist(prefix + path + suffix)) return true;
        }
    }
    return false;
}

}  // namespace core
