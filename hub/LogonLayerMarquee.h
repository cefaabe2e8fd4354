#pragma once
// What the logon screen asks of the hall's marquee bar, in which the
// maintenance notices scroll one after the other.
#include <string>

namespace hub {

class LogonLayerMarquee {
  public:
    virtual ~LogonLayerMarquee() = default;
    // Appends the text and shows the bar.
    virtual void addRollMsg(const std::string& text) = 0;
    // Hides the bar and stops its scrolling.
    virtual void hide() = 0;
};

}  // namespace hub
