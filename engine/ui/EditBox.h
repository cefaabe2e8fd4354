/*
 * Holds the text, look and keyboard settings of an input box and declares the calls through which
 * a keyboard edits it. The TextInputTarget overrides are the input side, the Delegate hooks are
 * the output side, and editing_ marks the time between opening and closing. The setters store
 * values without calling the delegate: changed is reported for insertText() and deleteBackward(),
 * not for setText().
 */
#pragma once
// A text input box with a background picture, as the platform keyboard shows
// it. A tap opens the keyboard (began); typed text changes it (changed);
// closing the keyboard ends it (ended); the return key ends it and then
// reports return. Modes and flags are recorded for the platform keyboard.
#include <functional>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox : public Widget, public TextInputTarget {
  public:
    // insertText() tests for ANY alone: there line breaks stay in the text, while in the other
    // modes a break acts as the return key.
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    // Of these only PASSWORD alters what getDisplayedText() gives.
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
    // A hook may be left empty; it is tested before it is called.
    struct Delegate {
        std::function<void(EditBox*)> began;
        // text is the whole text after the edit, not the piece that was typed.
        std::function<void(EditBox*, const std::string& text)> changed;
        std::function<void(EditBox*)> ended;
        std::function<void(EditBox*)> returned;
    };

    static std::shared_ptr<EditBox> create(const Size& size, const std::string& background = "",
                                           TextureResType type = TextureResType::LOCAL);
    EditBox();
    ~EditBox() override;
    const char* getDescription() const override { return "EditBox"; }

    // Cuts the text to the maximum length when one is set.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text) {
        markPaintDirty();
        placeholder_ = text;
    }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontName(const std::string& f) {
        markPaintDirty();
        fontName_ = f;
    }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float s) {
        markPaintDirty();
        fontSize_ = s;
    }
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color4B& c) {
        markPaintDirty();
        fontColor_ = c;
    }
    const Color4B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(const Color4B& c) {
        markPaintDirty();
        placeholderColor_ = c;
    }
    const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }
    // The font of the placeholder; empty: the text's own font.
    void setPlaceholderFontName(const std::string& f) {
        markPaintDirty();
        placeholderFontName_ = f;
    }
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    void setPlaceholderFontSize(float s) {
        markPaintDirty();
        placeholderFontSize_ = s;
    }
    float getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setBackground(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackground() const { return background_; }
    TextureResType getBackgroundResType() const { return bgType_; }

    void setInputMode(InputMode m) {
        markPaintDirty();
        inputMode_ = m;
    }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag f) {
        markPaintDirty();
        inputFlag_ = f;
    }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType t) { returnType_ = t; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    // In characters; 0 or less: no limit.
    void setMaxLength(int n) {
        // The limit acts on the next setText() or insertText(); text already held is not cut here.
        // With 10 characters held and a new limit of 5, typing adds nothing until fewer than 5 are
        // left.
        markPaintDirty();
        maxLength_ = n;
    }
    int getMaxLength() const { return maxLength_; }
    // What is drawn: the text (masked for PASSWORD) or the placeholder.
    std::string getDisplayedText() const;

    // Replaces all four hooks at once.
    void setDelegate(Delegate d) { delegate_ = std::move(d); }
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_; }

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void sendReturn() override;
    // Losing the focus ends the edit, so ended is reported but returned is not.
    void keyboardFocusLost() override { closeKeyboard(); }
    void onExit() override;

  protected:
    void releaseUpEvent() override;

  private:
    void changed();
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    std::string placeholderFontName_;
    float fontSize_ = 24;
    Color4B fontColor_{255, 255, 255, 255};
    Color4B placeholderColor_{127, 127, 127, 255};
    float placeholderFontSize_ = 24;
    std::string background_;
    TextureResType bgType_ = TextureResType::LOCAL;
    // By default a typed line break closes the keyboard rather than entering the text.
    InputMode inputMode_ = InputMode::SINGLE_LINE;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    int maxLength_ = -1;
    // Set by openKeyboard(), cleared by closeKeyboard() and onExit().
    bool editing_ = false;
    Delegate delegate_;
};

}  // namespace engine::ui
