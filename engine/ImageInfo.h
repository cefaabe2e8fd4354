#pragma once
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace engine {

// Pixel sizes of image files and frames, for nodes that take their size from
// their picture. Files are read through the resource reader and decoded with
// SDL2_image once; sizes are cached.
class ImageInfo {
  public:
    static std::optional<Size> fileSize(const std::string& file);
    static std::optional<Size> frameSize(const std::string& frameName);
    // A frame name when `isFrame`, else a file name that may also be a loaded frame.
    static std::optional<Size> pictureSize(const std::string& name, bool isFrame);
    static void clearCache();
};

}  // namespace engine
