#pragma once
// The frame the in-app web pages share (the match rank page and the web pay
// view): a bottom bar of the given height along the foot of the display,
// the page area above it, and a web view filling that area. The web view
// stays hidden until the page's first load ends, so that no blank page
// shows; the bar's back and forward arrows show whether the view's history
// goes that way.
//
//     webView_ = common::WebPageFrame::layOut(Image_bg, Image_bottom, kBarHeight);
//     common::WebPageFrame::showHistory(btn_last_, btn_forward_, *webView_);
#include <memory>

#include "engine/Node.h"
#include "engine/ui/WebView.h"

namespace common {

struct WebPageFrame {
    // Lays the bar and the page area out over the visible display and adds
    // the hidden web view to the page area (when there is one).
    static std::shared_ptr<engine::ui::WebView> layOut(const engine::NodePtr& page,
                                                       const engine::NodePtr& bar, float barHeight);
    // The arrows' pictures (their children "Image_3" and "Image_4"): bright
    // where the history goes on, dim where it ends.
    static void showHistory(const engine::NodePtr& back, const engine::NodePtr& forward,
                            engine::ui::WebView& view);
};

}  // namespace common
