#pragma once
// Builds node trees from our JSON layout files (the format is described in
// engine/README.md). Screens name a layout as the UI editor did,
// "hall_new/login/hall_new_login.csb"; the loader reads the same path ending
// ".json" through the resource reader.
#include <memory>
#include <string>

#include "engine/ActionTimeline.h"
#include "engine/LayoutError.h"
#include "engine/Node.h"
#include "engine/ResourceReader.h"

namespace engine {

class LayoutLoader {
  public:
    // Where layout (and every other resource) file contents come from.
    static void setFileResolver(ResourceReader::Resolver resolver);
    // "a/b.csb" -> "a/b.json"; other names are kept.
    static std::string layoutPathFor(const std::string& name);

    // Throws LayoutError.
    static NodePtr createNode(const std::string& name);
    static NodePtr createNodeFromText(const std::string& jsonText, const std::string& fileName);
    // The timeline of a layout file (empty when the file has none). Throws LayoutError.
    static std::shared_ptr<ActionTimeline> createTimeline(const std::string& name);
    static std::shared_ptr<ActionTimeline> createTimelineFromText(const std::string& jsonText,
                                                                  const std::string& fileName);
};

// The short form screens use.
inline NodePtr createNodeFromLayout(const std::string& name) {
    return LayoutLoader::createNode(name);
}

}  // namespace engine
