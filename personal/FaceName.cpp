/*
 * Turns a head-image name into a sprite frame, a file path or nothing. resolve only classifies the
 * name and loads nothing, so the head sheet is a separate step through loadHeads.
 */
#include "personal/FaceName.h"

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

namespace personal {

bool FaceName::isCacheName(const std::string& name) {
    if (name.size() != 32) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Comparing with the 26 names built here also rejects near matches such as "sb_head0_05.png".
bool FaceName::isHeadFrame(const std::string& name) {
    for (int gender = 0; gender < 2; ++gender)
        for (int id = 0; id < 13; ++id)
            if (name == "sb_head" + std::to_string(gender) + "_" + std::to_string(id) + ".png")
                return true;
    return false;
}

std::string FaceName::headFrame(int gender, int faceId) {
    // The second modulo brings negative ids into range: 13 gives 0 and -1 gives 12.
    const int id = ((faceId % 13) + 13) % 13;
    // Gender 1 uses the "sb_head0_" set and any other value "sb_head1_".
    return std::string(gender == 1 ? "sb_head0_" : "sb_head1_") + std::to_string(id) + ".png";
}

std::optional<FaceName::Source> FaceName::resolve(const std::string& name) {
    if (isHeadFrame(name)) return Source{true, name};
    if (isCacheName(name))
        return Source{false, engine::FileUtils::getInstance().getWritablePath() + name + ".png"};
    return std::nullopt;
}

void FaceName::loadHeads() {
    auto& cache = engine::SpriteFrameCache::instance();
    if (!cache.isSpriteFramesWithFileLoaded(kHeadSheet)) cache.addSpriteFramesWithFile(kHeadSheet);
}

}  // namespace personal
