#pragma once
// How the engine reads its resource files (layouts, sprite sheets, images,
// fonts) by name. The resolver returns a file's contents, or nothing when the
// name is not found; the app plugs the file service's search path in here.
// The default resolver reads the name as a path relative to the current
// directory.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class ResourceReader {
  public:
    using Resolver = std::function<std::optional<std::string>(const std::string& path)>;
    // An empty resolver restores the default.
    static void setResolver(Resolver resolver);
    static std::optional<std::string> read(const std::string& path);
    static bool exists(const std::string& path) { return read(path).has_value(); }
    static std::optional<std::string> readPlainFile(const std::string& path);
};

}  // namespace engine
