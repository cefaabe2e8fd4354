#pragma once
// Helpers over widget trees.
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine::ui {

class Helper {
  public:
    // Places and sizes every descendant that has a relative layout, from the
    // root down, against its parent's (new) size.
    static void doLayout(Node* root);
    // Depth-first search by name, the root included.
    static NodePtr seekNodeByName(const NodePtr& root, const std::string& name);
    static NodePtr seekNodeByTag(const NodePtr& root, int64_t tag);
};

}  // namespace engine::ui
