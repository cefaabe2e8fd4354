#pragma once
// The common part of the three rich-text prompt bars: a hidden full-screen
// layer with a queue of texts and a step timer that runs while the bar is
// shown. Each bar shows every text once and hides itself when done.
#include <deque>
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"

namespace hall {

class RichMarqueeBar : public core::CXUiViewBase {
  public:
    static constexpr double kStepSeconds = 0.01;

    ~RichMarqueeBar() override;

    // Appends the text, then shows the bar.
    void AddRollMsg(const std::string& text);
    // Nothing when already visible; else visible and the step timer starts.
    void show();
    // Nothing when already hidden; else invisible and the timer stops.
    void hide();

    const std::deque<std::string>& rollMsgs() const { return rollmsg; }
    bool isStepping() const;

  protected:
    virtual void step() = 0;
    // What a bar drops when it hides.
    virtual void onHidden() {}

    std::deque<std::string> rollmsg;
};

}  // namespace hall
