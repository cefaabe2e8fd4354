/*
 * Points the engine's resource reader at FileUtils: each lookup by name asks for the full path
 * anew and answers nothing when there is none.
 */
#include "app/ResourceLookup.h"

#include <optional>
#include <string>

#include "engine/FileUtils.h"
#include "engine/ResourceReader.h"

namespace app {

void installResourceLookup() {
    engine::ResourceReader::setResolver([](const std::string& name) -> std::optional<std::string> {
        const std::string full = engine::FileUtils::getInstance().fullPathForFilename(name);
        if (full.empty()) return std::nullopt;
        return engine::ResourceReader::readPlainFile(full);
    });
}

}  // namespace app
