/*
 * Renders node trees to PNG files and reads pictures back so that tests can ask about their
 * pixels. snapshot() builds its path from snapshotDir() and lets the renderer fill one shared list
 * of placeholder labels, which describes the latest call alone. A SnapshotImage holds a surface or
 * null; the region checks first cut their rectangle to the image with clip(), then read it through
 * pixel().
 */
#include "tests/support/Snapshot.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <unordered_set>

#include "engine/render/Renderer.h"
#include "engine/render/SdlRuntime.h"

namespace testkit {

using engine::render::Rgba;

std::string snapshotDir() {
    const char* env = std::getenv("HALL_SNAPSHOT_DIR");
    std::filesystem::path dir;
    std::error_code ec;
    if (env != nullptr && *env != '\0') {
        dir = env;
    } else {
        // Beside the test program, inside the build folder, wherever the
        // test was started from: pictures never land in the source tree.
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // Without a readable /proc/self/exe the folder goes below the current directory instead.
        dir = (ec ? std::filesystem::current_path(ec) : exe.parent_path()) / "snapshots";
    }
    // The error code keeps a failure from throwing; the path is returned either way.
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

namespace {

// One list for the whole process: a reference from placeholdersOfLastSnapshot() stays valid, but
// its contents change with the next snapshot().
std::vector<std::string>& lastPlaceholders() {
    static std::vector<std::string> drawn;
    return drawn;
}

}  // namespace

std::string snapshot(const engine::Node& node, const std::string& name, int width, int height) {
    const std::string path = (std::filesystem::path(snapshotDir()) / (name + ".png")).string();
    // Emptied before rendering, so labels of an earlier picture are not taken for this one's.
    lastPlaceholders().clear();
    return engine::render::renderToPng(node, path, width, height, &lastPlaceholders())
               ? path
               : std::string();
}

const std::vector<std::string>& placeholdersOfLastSnapshot() { return lastPlaceholders(); }

SnapshotImage SnapshotImage::load(const std::string& pngPath) {
    engine::render::SdlRuntime::ensureGraphics();
    engine::render::SurfacePtr raw = engine::render::adoptSurface(IMG_Load(pngPath.c_str()));
    if (!raw) {
        return SnapshotImage(nullptr);
    }
    // pixel() reads four bytes per pixel in ARGB order, so whatever format the file had is
    // converted here.
    return SnapshotImage(engine::render::adoptSurface(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0)));
}

SnapshotImage SnapshotImage::of(engine::render::Canvas& canvas) {
    return SnapshotImage(canvas.capture());
}

int SnapshotImage::width() const { return surface_ ? surface_->w : 0; }

int SnapshotImage::height() const { return surface_ ? surface_->h : 0; }

Rgba SnapshotImage::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return {0, 0, 0, 0};
    }
    // The pitch is the row length in bytes and may exceed 4 * w, so the row is found in bytes
    // before the cast to 32-bit pixels.
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    // 0xFF336699 gives r 0x33, g 0x66, b 0x99, a 0xFF.
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 24)};
}

// On a 100 x 50 image, (90, 40, 20, 20) becomes (90, 40, 10, 10). Without overlap, or without a
// surface, the result is empty and the loops over it count nothing.
SDL_Rect SnapshotImage::clip(int x, int y, int w, int h) const {
    const SDL_Rect want{x, y, w, h};
    const SDL_Rect all{0, 0, width(), height()};
    SDL_Rect out{0, 0, 0, 0};
    if (SDL_IntersectRect(&want, &all, &out) == SDL_FALSE) {
        return {0, 0, 0, 0};
    }
    return out;
}

size_t SnapshotImage::distinctColours(int x, int y, int w, int h) const {
    const SDL_Rect r = clip(x, y, w, h);
    std::unordered_set<uint32_t> seen;
    for (int j = r.y; j < r.y + r.h; ++j) {
        for (int i = r.x; i < r.x + r.w; ++i) {
            const Rgba p = pixel(i, j);
            // Alpha is part of the key, so equal red, green and blue with different alpha count as
            // two colours.
            seen.insert((uint32_t(p.a) << 24) | (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b);
        }
    }
    return seen.size();
}

size_t SnapshotImage::countNear(int x, int y, int w, int h, Rgba color, int tolerance) const {
    const SDL_Rect r = clip(x, y, w, h);
    size_t n = 0;
    for (int j = r.y; j < r.y + r.h; ++j) {
        for (int i = r.x; i < r.x + r.w; ++i) {
            const Rgba p = pixel(i, j);
            // The bounds are inclusive: with tolerance 2, a channel of 100 accepts 98 to 102.
            // Alpha is not compared.
            n += std::abs(p.r - color.r) <= tolerance && std::abs(p.g - color.g) <= tolerance &&
                 std::abs(p.b - color.b) <= tolerance;
        }
    }
    return n;
}

}  // namespace testkit
