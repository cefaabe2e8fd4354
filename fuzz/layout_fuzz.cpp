// Feeds arbitrary text to the layout loader as a layout file. Any input must
// give a node tree (or a timeline) or a LayoutError, never a crash, a hang
// or another exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        engine::NodePtr node = engine::LayoutLoader::createNodeFromText(text, "fuzz.json");
        (void)node->getChildrenCount();
    } catch (const engine::LayoutError&) {
        // malformed layouts are expected
    }
    try {
        (void)engine::LayoutLoader::createTimelineFromText(text, "fuzz.json");
    } catch (const engine::LayoutError&) {
    }
    return 0;
}
