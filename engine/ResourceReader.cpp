/*
 * Sends read() through one process-wide resolver slot, and falls back to plain files on disk while
 * that slot is empty.
 */
#include "engine/ResourceReader.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {
ResourceReader::Resolver& resolverSlot() {
    static ResourceReader::Resolver r;
    return r;
}
}  // namespace

void ResourceReader::setResolver(Resolver resolver) { resolverSlot() = std::move(resolver); }

std::optional<std::string> ResourceReader::readPlainFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // For an empty file this inserts nothing and sets failbit on out, not in, so the result is an
    // empty string, not nullopt.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::optional<std::string> ResourceReader::read(const std::string& path) {
    const auto& r = resolverSlot();
    if (r) return r(path);
    return readPlainFile(path);
}

}  // namespace engine
