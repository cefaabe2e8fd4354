#pragma once
// Sprite frames loaded from sheet list files (".plist": a texture and the
// named rectangles on it), looked up by frame name.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/ImageInfo.h"

namespace engine {

struct SpriteFrame {
    std::string name;
    std::string textureName;  // the sheet's image file
    Rect rect;                // where the frame lies on the texture
    bool rotated = false;
    Vec2 offset;
    Size originalSize;  // the untrimmed size
};

class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();

    // Loads the frames of a sheet through the resource reader; the texture is
    // the sheet's own (metadata textureFileName) or the list file with ".png".
    // Returns false (and logs) when the file is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    bool addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile);
    void addSpriteFrame(const SpriteFrame& frame);
    void removeSpriteFramesFromFile(const std::string& plistFile);
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;

    const SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const {
        return getSpriteFrameByName(name) != nullptr;
    }

  private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame> frames_;
    std::map<std::string, std::vector<std::string>> byFile_;
};

}  // namespace engine
