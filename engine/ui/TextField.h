#pragma once
// A one-line text input. A tap attaches it to the keyboard (ATTACH_WITH_IME);
// typed text is inserted up to the maximum length in characters; in password
// mode the shown text is one mask character per character.
#include <functional>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/FontMetrics.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextField : public Widget, public TextInputTarget {
  public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(TextField* sender, EventType type)>;

    static std::shared_ptr<TextField> create(const std::string& placeholder = "",
                                             const std::string& font = "", float fontSize = 24);
    TextField();
    ~TextField() override;
    const char* getDescription() const override { return "TextField"; }

    void setPlaceHolder(const std::string& text) {
        markPaintDirty();
        placeholder_ = text;
    }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& c) {
        markPaintDirty();
        placeholderColor_ = c;
    }
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    // Cut to the maximum length when one is on.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const;
    // What is drawn: the text (masked in password mode) or the placeholder.
    std::string getDisplayedText() const;
    void setFontName(const std::string& font) {
        markPaintDirty();
        style_.fontName = font;
    }
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size) {
        markPaintDirty();
        style_.fontSize = size;
    }
    float getFontSize() const { return style_.fontSize; }
    void setTextColor(const Color4B& c) {
        markPaintDirty();
        style_.textColor = c;
    }
    const Color4B& getTextColor() const { return style_.textColor; }
    const TextStyle& getStyle() const { return style_; }
    void setTextAreaSize(const Size& s) {
        markPaintDirty();
        area_ = s;
    }
    void setTextHorizontalAlignment(TextHAlignment a) {
        markPaintDirty();
        style_.hAlign = a;
    }
    TextHAlignment getTextHorizontalAlignment() const { return style_.hAlign; }
    void setTextVerticalAlignment(TextVAlignment a) {
        markPaintDirty();
        style_.vAlign = a;
    }
    TextVAlignment getTextVerticalAlignment() const { return style_.vAlign; }
    bool showsCursor() const { return cursorEnabled_ && attached_; }

    // The insertion cursor, drawn after the text while the field holds the
    // keyboard; off unless turned on.
    void setCursorEnabled(bool on) {
        markPaintDirty();
        cursorEnabled_ = on;
    }
    bool isCursorEnabled() const { return cursorEnabled_; }
    void setCursorChar(char c) {
        markPaintDirty();
        cursorChar_ = c;
    }
    char getCursorChar() const { return cursorChar_; }
    // What is drawn while attached: the displayed text followed by the
    // cursor when it is on (the placeholder gives way to the bare cursor).
    std::string getDrawnText() const;

    void setMaxLengthEnabled(bool on) {
        markPaintDirty();
        maxLengthEnabled_ = on;
    }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(size_t n) {
        markPaintDirty();
        maxLength_ = n;
    }
    size_t getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool on) {
        markPaintDirty();
        password_ = on;
    }
    bool isPasswordEnabled() const { return password_; }
    void setPasswordStyleText(const std::string& mask) {
        markPaintDirty();
        mask_ = mask;
    }

    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return attached_; }

    // Keyboard input while attached.
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void sendReturn() override { detachWithIME(); }

    const Size& getContentSize() const override;
    void onExit() override;
    // A press elsewhere takes the keyboard away.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void keyboardFocusLost() override;

  protected:
    void releaseUpEvent() override;

  private:
    void fire(EventType t);
    std::string text_;
    std::string placeholder_;
    Color4B placeholderColor_{127, 127, 127, 255};
    TextStyle style_;
    Size area_;
    bool maxLengthEnabled_ = false;
    size_t maxLength_ = 0;
    bool password_ = false;
    std::string mask_ = "*";
    bool attached_ = false;
    bool cursorEnabled_ = false;
    char cursorChar_ = '|';
    EventCallback eventCallback_;
    mutable Size measured_;
};

}  // namespace engine::ui
