#pragma once
// Small things every dialog of the personal centre does: the OK tip box,
// children found by a path of names below a layout node, the texts of input
// fields, the checks of typed codes and numbers, the masked phone number and
// the lift of a dialog while the on-screen keyboard covers its lower half.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine::ui {
class TextField;
}

namespace common {

class PersonalUi {
  public:
    // The hub's tip box with one OK button.
    static void tip(const std::string& text);
    static engine::ScenePtr runningScene();
    static bool onWindows();
    // The store review of the host (isPGInCheck is 1).
    static bool inStoreReview();

    // The node at a path of child names ("xiugaimima/kuang2/Text_1") below
    // the root; nullptr when a step is missing.
    static engine::NodePtr find(const engine::NodePtr& root, std::string_view path);
    template <class T>
    static std::shared_ptr<T> find(const engine::NodePtr& root, std::string_view path) {
        return std::dynamic_pointer_cast<T>(find(root, path));
    }

    // The text of a text field, an edit box or a label; empty for anything else.
    static std::string textOf(const engine::NodePtr& field);
    static void setTextOf(const engine::NodePtr& field, const std::string& text);

    // Without blanks (space, tab, line breaks) at both ends.
    static std::string trim(std::string_view text);
    // Exactly `count` ASCII digits.
    static bool isDigits(std::string_view text, size_t count);
    // The first three characters, "****" and characters 8 to 11.
    static std::string maskPhone(const std::string& phone);

    // While the field holds the keyboard the panel stands `lift` higher,
    // except on Windows, where no keyboard covers the screen. After each
    // change of its text the field's cursor follows showCursorWhileShort.
    static void liftWithKeyboard(const std::shared_ptr<engine::ui::TextField>& field,
                                 const engine::NodePtr& panel, float lift);
    // The longest text after which a form field hides its cursor.
    static constexpr size_t kCursorLongest = 14;
    // The cursor shows while the field holds at most 14 characters.
    static void showCursorWhileShort(engine::ui::TextField& field);
};

}  // namespace common
