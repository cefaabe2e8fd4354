#pragma once
// The request loading overlay a screen puts over itself while it waits for
// a reply (the payment service makes one per purchase, the mall screens and
// the hall keep one for their life). It is the shared loading overlay with
// its six operations: hidden until show(), a caption, hide() (harmless when
// hidden), a callback run on every hide, and a delay after which it hides
// itself (10 s unless set).
#include <functional>
#include <memory>
#include <string>

#include "core/Loading.h"
#include "engine/Node.h"

namespace common {

class mjhall_loading : public engine::Node {
  public:
    static std::shared_ptr<mjhall_loading> create();
    mjhall_loading();
    const char* getDescription() const override { return "mjhall_loading"; }

    void show() { overlay_->show(); }
    void setText(const std::string& text) { overlay_->setText(text); }
    void hide() { overlay_->hide(); }
    void setCallBack(std::function<void()> callback) { overlay_->setCallBack(std::move(callback)); }
    void setDelayTime(double seconds) { overlay_->setDelayTime(seconds); }
    bool isShown() const { return overlay_->isVisible(); }
    const std::shared_ptr<core::Loading>& overlay() const { return overlay_; }

  private:
    std::shared_ptr<core::Loading> overlay_;
};

}  // namespace common
