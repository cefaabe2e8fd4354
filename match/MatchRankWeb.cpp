/*
 * Shows a posted web page with a loading overlay and a button bar, and keeps the overlay, the web
 * view's visibility and the arrow pictures in step with the page's loads. onCreate builds the
 * parts and hooks up the callbacks; after that the web view's start, finish and fail events drive
 * the page.
 */
#include "match/MatchRankWeb.h"

#include "common/WebPageFrame.h"
#include "core/customWidget.h"
#include "engine/ActionInstant.h"
#include "hub/DataTransBuilders.h"

namespace match {

std::shared_ptr<MatchRankWeb> MatchRankWeb::create(const std::string& address,
                                                   const std::string& postText) {
    return core::CXUiViewBase::create<MatchRankWeb>("", address, postText);
}

// The order matters: layOut makes the web view that the later steps use, bindBar finds the arrow
// buttons that checkBntEnable updates, and the load callbacks are in place before loadURL so that
// the first load is not missed.
void MatchRankWeb::onCreate(const std::string& address, const std::string& postText) {
    layOut();
    loading_ = core::Loading::create();
    addChild(loading_, 10);
    bindBar();
    watchLoads();
    webView_->loadURL(address, postText);
}

void MatchRankWeb::layOut() {
    webView_ = common::WebPageFrame::layOut(Image_bg, Image_bottom, kBarHeight);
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
    // Runs for later loads too, such as a reload, so the overlay comes back then; returning true
    // lets the load go on.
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
    webView_->setOnDidFailLoading(
        [this](engine::ui::WebView*, const std::string&) { loadEnded(); });
}

void MatchRankWeb::loadEnded() {
    loading_->hide();
    webView_->setVisible(true);
    checkBntEnable();
}

void MatchRankWeb::checkBntEnable() {
    common::WebPageFrame::showHistory(btn_last_, btn_forward_, *webView_);
}

// The bar's button and the hall's back key both end here; closed_ makes a second call do nothing,
// so the balances are asked for once.
void MatchRankWeb::onCloseClick() {
    if (closed_) return;
    closed_ = true;
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    removeFromParent();
}

}  // namespace match
