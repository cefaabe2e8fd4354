#pragma once
// Decoded images by name, and the frames of sprite sheets cut out of their
// sheet. With a path resolver set (the file service's search-path lookup:
// name -> full path, or "" when there is no such file) images are read from
// that path and cached by it; without one they are read through the engine's
// ResourceReader, as layouts and picture sizes are. A name that is not found
// or fails to decode is missing, and callers draw a placeholder instead.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Surface.h"

namespace engine::render {

class ImageCache {
  public:
    using Resolver = std::function<std::string(const std::string& name)>;

    // The cache the renderer uses unless it is given another one.
    static ImageCache& shared();

    // An empty resolver goes back to reading through the ResourceReader.
    void setResolver(Resolver resolver);

    // The image for a name, loaded on first use; null when missing.
    SurfacePtr get(const std::string& name);
    // The named frame of a loaded sprite sheet as an image of its own
    // (rotation undone, trimmed margins restored); null when missing.
    SurfacePtr frame(const std::string& frameName);
    // Forgets the image of that name, so that the next get() reads the file
    // again (a screenshot written over an older one).
    void remove(const std::string& name);
    void clear();
    size_t size() const { return images_.size(); }

    // Forgets the images no one holds but this cache: no canvas drew them in
    // its last frame (a canvas keeps what it draws while it draws it). A
    // name asked for again is read again. Returns how many went.
    size_t sweep();
    // A sweep for the end of the next frame: a canvas lets go of the
    // pictures of a screen that went only once it drew a frame without them.
    void sweepAfterNextFrame() { sweepDue_ = true; }
    // At the end of a frame: the sweep asked for, if any.
    void endFrame();

    // Whether pictures of kBigPixels or more that get() loads are kept
    // (true, the default). A picture drawn once (a saved PNG) turns it off
    // while it draws: a big picture then lives only while its drawer holds
    // it, and the sheet frames are cut from only until frames of another
    // sheet are asked for, so the screen's big pictures are not all in
    // memory at once. Turning it on again lets go of that sheet.
    static constexpr int kBigPixels = 512 * 512;
    void setHoldsBigPictures(bool holds);
    bool holdsBigPictures() const { return holdsBig_; }

  private:
    SurfacePtr loadByName(const std::string& name, std::string& key) const;

    Resolver resolver_;
    // Keyed by full path (resolver) or by name (resource reader); frames by
    // "frame:" and their name.
    std::unordered_map<std::string, SurfacePtr> images_;
    // The key each name was stored under, so remove() works after the file is gone.
    std::unordered_map<std::string, std::string> keyOfName_;
    bool sweepDue_ = false;
    bool holdsBig_ = true;
    // Big pictures loaded while they are not kept, by name: found again
    // while someone still holds them.
    std::unordered_map<std::string, std::weak_ptr<SDL_Surface>> loose_;
    SurfacePtr lastSheet_;  // the sheet frames were last cut from, while big ones are not kept
    std::string lastSheetName_;
};

}  // namespace engine::render
