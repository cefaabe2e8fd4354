#include "match/MatchRankWeb.h"

#include "core/customWidget.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "hub/DataTransBuilders.h"

namespace match {
namespace {

void setPicture(const engine::NodePtr& button, const char* child, const char* frame) {
    if (!button) return;
    if (auto image = button->getChildByName<engine::ui::ImageView>(child))
        image->loadTexture(frame, engine::ui::TextureResType::PLIST);
}

}  // namespace

std::shared_ptr<MatchRankWeb> MatchRankWeb::create(const std::string& address,
                                                   const std::string& postText) {
    return core::CXUiViewBase::create<MatchRankWeb>("", address, postText);
}

void MatchRankWeb::onCreate(const std::string& address, const std::string& postText) {
    layOut();
    loading_ = core::Loading::create();
    addChild(loading_, 10);
    bindBar();
    watchLoads();
    webView_->loadURL(address, postText);
}

void MatchRankWeb::layOut() {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    if (Image_bottom) {
        Image_bottom->setAnchorPoint({0, 0});
        Image_bottom->setPosition(0, 0);
        Image_bottom->setContentSize({size.width, kBarHeight});
    }
    if (Image_bg) {
        Image_bg->setAnchorPoint({0, 0});
        Image_bg->setPosition(0, kBarHeight);
        Image_bg->setContentSize({size.width, size.height - kBarHeight});
    }
    webView_ = engine::ui::WebView::create();
    webView_->setAnchorPoint({0, 0});
    webView_->setPosition(0, 0);
    webView_->setContentSize({size.width, size.height - kBarHeight});
    webView_->setScalesPageToFit(true);
    webView_->setBounces(false);
    // Hidden until the first page has loaded, so that no blank page shows.
    webView_->setVisible(false);
    if (Image_bg) Image_bg->addChild(webView_);
}

void MatchRankWeb::bindBar() {
    if (!Image_bottom) return;
    auto button = [this](const char* name) {
        return Image_bottom->getChildByName<engine::ui::Button>(name);
    };
    btn_last_ = button("btn_last");
    btn_forward_ = button("btn_forward");
    // Raw pointers: the buttons are the page's own children.
    core::onCustomTouch(button("btn_back_game"), [this](engine::ui::Widget&) { onCloseClick(); });
    core::onCustomTouch(button("btn_f5"), [this](engine::ui::Widget&) { webView_->reload(); });
    core::onCustomTouch(btn_last_, [this](engine::ui::Widget&) {
        checkBntEnable();
        webView_->goBack();
    });
    core::onCustomTouch(btn_forward_, [this](engine::ui::Widget&) {
        checkBntEnable();
        webView_->goForward();
    });
    core::onCustomTouch(button("btn_share"), [](engine::ui::Widget&) {});
}

void MatchRankWeb::watchLoads() {
    webView_->setOnShouldStartLoading([this](engine::ui::WebView*, const std::string&) {
        loading_->setText(kLoadingText);
        loading_->show();
        return true;
    });
    webView_->setOnDidFinishLoading([this](engine::ui::WebView*, const std::string&) {
        // The page is drawn on the next frame; the overlay stays until then.
        runAction(engine::CallFunc::create([this] {
            loading_->hide();
            webView_->setVisible(true);
        }));
        checkBntEnable();
    });
    webView_->setOnDidFailLoading([this](engine::ui::WebView*, const std::string&) { loadEnded(); });
}

void MatchRankWeb::loadEnded() {
    loading_->hide();
    webView_->setVisible(true);
    checkBntEnable();
}

void MatchRankWeb::checkBntEnable() {
    setPicture(btn_last_, "Image_3",
               webView_->canGoBack() ? "inter_btn_xiaoyu1.png" : "inter_btn_xiaoyu2.png");
    setPicture(btn_forward_, "Image_4",
               webView_->canGoForward() ? "inter_btn_dayu1.png" : "inter_btn_dayu2.png");
}

void MatchRankWeb::onCloseClick() {
    if (closed_) return;
    closed_ = true;
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    removeFromParent();
}

}  // namespace match
