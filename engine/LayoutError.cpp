/*
 * Builds the message once, in the constructor, for what(); an empty node path drops the " at "
 * part, as in "layout a.json: not valid JSON".
 */
#include "engine/LayoutError.h"

namespace engine {

static std::string describe(const std::string& file, const std::string& path,
                            const std::string& what) {
    std::string s = "layout " + file;
    if (!path.empty()) s += " at " + path;
    return s + ": " + what;
}

LayoutError::LayoutError(const std::string& file, const std::string& nodePath,
                         const std::string& what)
    : std::runtime_error(describe(file, nodePath, what)), file_(file), nodePath_(nodePath) {}

}  // namespace engine
