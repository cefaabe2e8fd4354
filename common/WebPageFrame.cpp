#include "common/WebPageFrame.h"

#include "engine/Director.h"
#include "engine/ui/ImageView.h"

namespace common {
namespace {

void setPicture(const engine::NodePtr& button, const char* child, const char* frame) {
    if (!button) return;
    if (auto image = button->getChildByName<engine::ui::ImageView>(child))
        image->loadTexture(frame, engine::ui::TextureResType::PLIST);
}

}  // namespace

std::shared_ptr<engine::ui::WebView> WebPageFrame::layOut(const engine::NodePtr& page,
                                                          const engine::NodePtr& bar,
                                                          float barHeight) {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    if (bar) {
        bar->setAnchorPoint({0, 0});
        bar->setPosition(0, 0);
        bar->setContentSize({size.width, barHeight});
    }
    if (page) {
        page->setAnchorPoint({0, 0});
        page->setPosition(0, barHeight);
        page->setContentSize({size.width, size.height - barHeight});
    }
    auto webView = engine::ui::WebView::create();
    webView->setAnchorPoint({0, 0});
    webView->setPosition(0, 0);
    webView->setContentSize({size.width, size.height - barHeight});
    webView->setScalesPageToFit(true);
    webView->setBounces(false);
    webView->setVisible(false);
    if (page) page->addChild(webView);
    return webView;
}

void WebPageFrame::showHistory(const engine::NodePtr& back, const engine::NodePtr& forward,
                               engine::ui::WebView& view) {
    setPicture(back, "Image_3",
               view.canGoBack() ? "inter_btn_xiaoyu1.png" : "inter_btn_xiaoyu2.png");
    setPicture(forward, "Image_4",
               view.canGoForward() ? "inter_btn_dayu1.png" : "inter_btn_dayu2.png");
}

}  // namespace common
