#pragma once
// One entry box of the logon panels. On phones the platform keyboard needs
// an edit box, so one is laid over the layout's text field (same size and
// position, anchored at its left middle) and the text field is hidden; on the
// desktop the layout's text field is typed into directly.
#include <memory>
#include <string>

#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace hub {

class LogonUIEntryBox {
  public:
    struct Options {
        std::string placeholder;
        engine::ui::EditBox::InputMode mode = engine::ui::EditBox::InputMode::SINGLE_LINE;
        engine::ui::EditBox::InputFlag flag = engine::ui::EditBox::InputFlag::SENSITIVE;
        // In characters; 0: no limit.
        int maxLength = 0;
        float placeholderFontSize = 24;
        std::string placeholderFont;
    };

    static constexpr const char* kBackground = "commonModule/blank.png";

    LogonUIEntryBox() = default;
    // The box for the layout's text field; nothing without a field.
    static LogonUIEntryBox over(const std::shared_ptr<engine::ui::TextField>& field,
                                const Options& options, bool phone);

    std::string text() const;
    void setText(const std::string& text) const;
    // The widget typed into: the edit box, else the text field.
    std::shared_ptr<engine::ui::Widget> widget() const;
    const std::shared_ptr<engine::ui::EditBox>& editBox() const { return edit_; }

  private:
    std::shared_ptr<engine::ui::TextField> field_;
    std::shared_ptr<engine::ui::EditBox> edit_;
};

}  // namespace hub
