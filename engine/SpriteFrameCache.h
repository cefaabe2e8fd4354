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
    // Removes the frames the sheet gave. A name two loaded sheets share is
    // the later sheet's while both are loaded; removing that sheet gives the
    // name back to the other one, so a screen's sheet that reuses a name
    // leaves the frames of the screens under it as they were.
    void removeSpriteFramesFromFile(const std::string& plistFile);
    void removeSpriteFrameByName(const std::string& name);
    // The names of the frames that can be looked up now.
    std::vector<std::string> frameNames() const;
    void removeAll();
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;

    const SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const {
        return getSpriteFrameByName(name) != nullptr;
    }

  private:
    // A loaded sheet's frames, and when it was loaded (later loads win).
    struct Sheet {
        unsigned long long order = 0;
        std::vector<SpriteFrame> frames;
    };
    // A frame in use and the sheet it came from (empty: added alone).
    struct Entry {
        SpriteFrame frame;
        std::string sheet;
    };

    SpriteFrameCache() = default;
    // The frame of that name in the latest loaded sheet that has one.
    std::optional<Entry> entryOfLatestSheet(const std::string& name) const;

    std::map<std::string, Entry> frames_;
    std::map<std::string, Sheet> byFile_;
    unsigned long long loads_ = 0;
};

}  // namespace engine
