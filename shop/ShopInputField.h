#pragma once
// A text input of the mall and prize forms. On Windows the layout's own
// text field takes the text (with a visible cursor); on the other platforms
// the field is hidden and an edit box of its frame's size takes its place,
// as the phones' keyboards need.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace shop {

class ShopInputField {
  public:
    struct Style {
        std::string placeholder;
        int maxLength = -1;  // characters; -1 without a limit
        bool phoneKeyboard = false;
        float fontSize = 22;
    };

    ShopInputField() = default;
    // `frame` holds the layout's text field `field` (the field itself when
    // it is the frame); either may be missing, which leaves an input that
    // keeps its text without showing it.
    ShopInputField(const engine::NodePtr& frame,
                   const std::shared_ptr<engine::ui::TextField>& field, const Style& style);

    std::string text() const;
    void setText(const std::string& text);
    // The node that takes the player's touches.
    engine::NodePtr node() const;

    // The text with blanks trimmed at both ends.
    static std::string trimmed(const std::string& text);

  private:
    std::shared_ptr<engine::ui::TextField> field_;
    std::shared_ptr<engine::ui::EditBox> box_;
    std::string text_;
};

}  // namespace shop
