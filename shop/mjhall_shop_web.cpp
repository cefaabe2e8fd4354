/*
 * Shows a web pay page under a loading overlay, with a bar of buttons to steer it. onCreate builds
 * the web view first, because the bar and the load callbacks use it, and loads the address last,
 * when overlay and callbacks are ready to follow the load. Each load that starts raises the
 * overlay, and loadEnded takes it down again.
 */
#include "shop/mjhall_shop_web.h"

#include "common/WebPageFrame.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/ActionInstant.h"
#include "hub/DataTransBuilders.h"

namespace shop {
namespace {

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

}  // namespace

std::shared_ptr<mjhall_shop_web> mjhall_shop_web::create(const std::string& url) {
    return core::CXUiViewBase::create<mjhall_shop_web>("", url);
}

void mjhall_shop_web::onCreate(const std::string& url) {
    layOut();
    loading = common::mjhall_loading::create();
    addChild(loading, 10);
    bindBar();
    watchLoads();
    _webView->loadURL(url);
}

void mjhall_shop_web::layOut() {
    _webView = common::WebPageFrame::layOut(Image_bg, Image_bottom, kBarHeight);
}

void mjhall_shop_web::bindBar() {
    // Without the bar no button is bound, but the page still loads.
    if (!Image_bottom) return;
    auto button = [this](const char* name) {
        return Image_bottom->getChildByName<engine::ui::Button>(name);
    };
    btn_close = button("btn_back_game");
    bnt_f5 = button("btn_f5");
    btn_last = button("btn_last");
    btn_forward = button("btn_forward");
    btn_share = button("btn_share");
    // Raw pointers: the buttons are the view's own children.
    core::onCustomTouch(
        btn_close, [this](engine::ui::Widget&) { onCloseClick(); }, true,
        record("g_event_czzx_web_close"));
    core::onCustomTouch(
        bnt_f5, [this](engine::ui::Widget&) { _webView->reload(); }, true,
        record("g_event_czzx_web_f5"));
    core::onCustomTouch(
        btn_last,
        [this](engine::ui::Widget&) {
            updateArrows();
            _webView->goBack();
        },
        true, record("g_event_czzx_web_last"));
    core::onCustomTouch(btn_forward, [this](engine::ui::Widget&) {
        updateArrows();
        _webView->goForward();
    });
    core::onCustomTouch(btn_share, [](engine::ui::Widget&) {});
}

void mjhall_shop_web::watchLoads() {
    // Runs for pages opened from within the page too, so the overlay returns for each of them.
    // Returning true lets the load go ahead.
    _webView->setOnShouldStartLoading([this](engine::ui::WebView*, const std::string&) {
        loading->show();
        loading->setText(kLoadingText);
        return true;
    });
    _webView->setOnDidFinishLoading([this](engine::ui::WebView*, const std::string&) {
        // The page is drawn on the next frame; the overlay stays until then.
        runAction(engine::CallFunc::create([this] { loadEnded(); }));
    });
    // A failed load has no new page to wait for, so this ends at once instead of on the next
    // frame.
    _webView->setOnDidFailLoading(
        [this](engine::ui::WebView*, const std::string&) { loadEnded(); });
}

// Success and failure both end here; otherwise a failed load would leave the overlay covering the
// view.
void mjhall_shop_web::loadEnded() {
    loading->hide();
    _webView->setVisible(true);
    updateArrows();
}

void mjhall_shop_web::updateArrows() {
    common::WebPageFrame::showHistory(btn_last, btn_forward, *_webView);
}

void mjhall_shop_web::onCloseClick() {
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    removeFromParent();
}

}  // namespace shop
