#include "shop/mjhall_shop_web.h"

#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "hub/DataTransBuilders.h"

namespace shop {
namespace {

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

void setPicture(const engine::NodePtr& button, const char* child, const char* frame) {
    if (!button) return;
    if (auto image = button->getChildByName<engine::ui::ImageView>(child))
        image->loadTexture(frame, engine::ui::TextureResType::PLIST);
}

}  // namespace

std::shared_ptr<mjhall_shop_web> mjhall_shop_web::create(const std::string& url) {
    return core::CXUiViewBase::create<mjhall_shop_web>("", url);
}

void mjhall_shop_web::onCreate(const std::string& url) {
    layOut();
    loading = mjhall_loading::create();
    addChild(loading, 10);
    bindBar();
    watchLoads();
    _webView->loadURL(url);
}

void mjhall_shop_web::layOut() {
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
    _webView = engine::ui::WebView::create();
    _webView->setAnchorPoint({0, 0});
    _webView->setPosition(0, 0);
    _webView->setContentSize({size.width, size.height - kBarHeight});
    _webView->setScalesPageToFit(true);
    _webView->setBounces(false);
    _webView->setVisible(false);
    if (Image_bg) Image_bg->addChild(_webView);
}

void mjhall_shop_web::bindBar() {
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
    _webView->setOnShouldStartLoading([this](engine::ui::WebView*, const std::string&) {
        loading->show();
        loading->setText(kLoadingText);
        return true;
    });
    _webView->setOnDidFinishLoading([this](engine::ui::WebView*, const std::string&) {
        // The page is drawn on the next frame; the overlay stays until then.
        runAction(engine::CallFunc::create([this] { loadEnded(); }));
    });
    _webView->setOnDidFailLoading(
        [this](engine::ui::WebView*, const std::string&) { loadEnded(); });
}

void mjhall_shop_web::loadEnded() {
    loading->hide();
    _webView->setVisible(true);
    updateArrows();
}

void mjhall_shop_web::updateArrows() {
    setPicture(btn_last, "Image_3",
               _webView->canGoBack() ? "inter_btn_xiaoyu1.png" : "inter_btn_xiaoyu2.png");
    setPicture(btn_forward, "Image_4",
               _webView->canGoForward() ? "inter_btn_dayu1.png" : "inter_btn_dayu2.png");
}

void mjhall_shop_web::onCloseClick() {
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    removeFromParent();
}

}  // namespace shop
