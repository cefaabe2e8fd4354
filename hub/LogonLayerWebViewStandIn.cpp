#include "hub/LogonLayerWebViewStandIn.h"

#include "engine/Director.h"

namespace hub {

std::shared_ptr<LogonLayerWebViewStandIn> LogonLayerWebViewStandIn::create(
    const std::string& /*name*/, const std::string& address) {
    // The least form has no bottom bar, so the name that would hide it is moot.
    auto view = std::make_shared<LogonLayerWebViewStandIn>();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    view->page_ = engine::ui::WebView::create();
    view->page_->setContentSize(win);
    view->addChild(view->page_);
    view->page_->loadURL(address);
    return view;
}

}  // namespace hub
