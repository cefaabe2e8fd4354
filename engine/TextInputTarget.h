#pragma once
#include <string>

namespace engine {

// Something that takes typed text while it has the keyboard (text fields,
// edit boxes).
class TextInputTarget {
  public:
    virtual ~TextInputTarget() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The return key.
    virtual void sendReturn() {}
    // Another input took the keyboard.
    virtual void keyboardFocusLost() {}
};

}  // namespace engine
