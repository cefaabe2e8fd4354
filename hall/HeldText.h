#pragma once
// A text widget of a fixed layout that a screen updates often (a balance in
// the top bar on every balance reply): found once by its walk of names and
// kept while it still hangs the same number of levels under the same root,
// so a repeated update costs neither the walk nor the cast. Its number is
// formatted again only when the number changed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace hall {

class HeldText {
  public:
    // The text under root (depth levels down), found again with find() when
    // the one held is gone or moved; nullptr when find() gives none. The
    // pointer is for use at once: the tree owns the text, and a held one is
    // only checked for life, without a count taken and given back on every
    // update.
    template <class Find>
    engine::ui::Text* get(const engine::Node* root, int depth, Find&& find) {
        if (!text_.expired() && hangsUnder(*raw_, root, depth)) return raw_;
        std::shared_ptr<engine::ui::Text> found = std::forward<Find>(find)();
        text_ = found;
        raw_ = found.get();
        return raw_;
    }

    // The text shown for value, from format(value) when the value is new.
    template <class Format>
    const std::string& textOf(int64_t value, Format&& format) {
        if (!value_ || *value_ != value) {
            shown_ = std::forward<Format>(format)(value);
            value_ = value;
        }
        return shown_;
    }

  private:
    static bool hangsUnder(const engine::Node& node, const engine::Node* root, int depth) {
        const engine::Node* at = &node;
        for (int i = 0; i < depth && at; ++i) at = at->getParent();
        return at != nullptr && at == root;
    }

    std::weak_ptr<engine::ui::Text> text_;
    engine::ui::Text* raw_ = nullptr;  // what text_ points at while it lives
    std::optional<int64_t> value_;
    std::string shown_;
};

}  // namespace hall
