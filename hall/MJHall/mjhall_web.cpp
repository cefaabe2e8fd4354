/*
 * Drives a web page from its first request to its display, with a loading overlay covering the
 * wait. Each load passes through onShouldStart, which shows the overlay and lets the opener's
 * intercept decide; a finish or a failure then hides the overlay and reveals the page. The first
 * successful finish also triggers one reload. The web view's callbacks hold this object weakly,
 * and closing sends a balance query before the view is removed.
 */
#include "hall/MJHall/mjhall_web.h"

#include "core/customWidget.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "hub/DataTransBuilders.h"

namespace hall {
namespace {

using engine::ui::TextureResType;

template <class T>
std::weak_ptr<T> weakOf(T* self) {
    // Needs an object already owned by a shared_ptr, so it can serve onCreate and later calls but
    // not the constructor.
    return std::static_pointer_cast<T>(self->shared_from_this());
}

}  // namespace

std::shared_ptr<mjhall_web> mjhall_web::create(const std::string& name, const std::string& url) {
    return core::CXUiViewBase::create<mjhall_web>(name, url);
}

void mjhall_web::onCreate(const std::string& url) {
    const engine::Size display = engine::Director::getInstance().getVisibleSize();
    // Must exist before loadURL, because the load callbacks use the overlay without a null check.
    loading = core::Loading::create();
    addChild(loading, 10);
    wireBar();
    if (Image_bottom) {
        Image_bottom->setContentSize({display.width, kBarHeight});
        Image_bottom->setVisible(getName() != kNoBarName);
    }
    webView_ = engine::ui::WebView::create();
    webView_->setAnchorPoint({0, 0});
    webView_->setPosition(0, kBarHeight);
    // The page sits above the bar: on a display 720 high it starts at y 70 and is 650 high.
    webView_->setContentSize({display.width, display.height - kBarHeight});
    webView_->setScalesPageToFit(true);
    webView_->setBounces(false);
    // Hidden until the first load finishes or fails.
    webView_->setVisible(false);
    // This object owns the web view, which owns the callbacks, so a strong pointer in them would
    // form a cycle and neither would be freed.
    auto self = weakOf(this);
    webView_->setOnShouldStartLoading([self](engine::ui::WebView*, const std::string& address) {
        auto view = self.lock();
        // With the owner gone, the load is refused.
        return view ? view->onShouldStart(address) : false;
    });
    webView_->setOnDidFinishLoading([self](engine::ui::WebView*, const std::string&) {
        if (auto view = self.lock()) view->onFinished();
    });
    webView_->setOnDidFailLoading([self](engine::ui::WebView*, const std::string&) {
        if (auto view = self.lock()) view->onFailed();
    });
    addChild(webView_);
    webView_->loadURL(url);
}

void mjhall_web::wireBar() {
    // Without a bar the arrow images stay null, which updateImages allows for.
    if (!Image_bottom) return;
    auto button = [this](const char* name) {
        return Image_bottom->getChildByName<engine::ui::Button>(name);
    };
    auto back = button("btn_last");
    auto forward = button("btn_forward");
    if (back) Image_3 = back->getChildByName<engine::ui::ImageView>("Image_3");
    if (forward) Image_4 = forward->getChildByName<engine::ui::ImageView>("Image_4");
    core::onCustomTouch(button("btn_f5"), [this](engine::ui::Widget&) { onRefresh(); });
    core::onCustomTouch(back, [this](engine::ui::Widget&) { onLast(); });
    core::onCustomTouch(forward, [this](engine::ui::Widget&) { onForward(); });
    core::onCustomTouch(button("btn_share"), [](engine::ui::Widget&) {});
    core::onCustomTouch(button("btn_back_game"), [this](engine::ui::Widget&) { onCloseClick(); });
}

bool mjhall_web::onShouldStart(const std::string& url) {
    loading->setText(kLoadingText);
    loading->show();
    if (!_callback) return true;
    // Starts as false, so an intercept that fails inside the guarded call leaves the load refused.
    // With no intercept set, every load goes ahead.
    bool go = false;
    engine::guarded("mjhall_web intercept", [&] { go = _callback(*this, url); });
    return go;
}

void mjhall_web::onFinished() {
    // The delayed step may run after the view has closed, hence the weak pointer.
    auto self = weakOf(this);
    // The page settles on the next frame.
    scheduleOnce(
        [self](float) {
            auto view = self.lock();
            if (!view) return;
            view->loading->hide();
            view->webView_->setVisible(true);
        },
        0, "mjhall_web.shown");
    // The flag is set before the reload, so the finish that follows does not reload again: finish
    // one reloads, finish two only updates the arrows.
    if (!isFirst) {
        isFirst = true;
        webView_->reload();
    }
    updateImages();
}

// Shows the page at once, without waiting a frame. isFirst is left alone, so after a failed first
// load the next successful finish still does the one reload.
void mjhall_web::onFailed() {
    loading->hide();
    webView_->setVisible(true);
    updateImages();
}

// Picks each arrow's picture from the web view's history at the time of the call, so it has to be
// called again whenever that history changes. PLIST means the names are sprite-sheet frames, not
// separate files.
void mjhall_web::updateImages() {
    if (Image_3)
        Image_3->loadTexture(
            webView_->canGoBack() ? "inter_btn_xiaoyu1.png" : "inter_btn_xiaoyu2.png",
            TextureResType::PLIST);
    if (Image_4)
        Image_4->loadTexture(
            webView_->canGoForward() ? "inter_btn_dayu1.png" : "inter_btn_dayu2.png",
            TextureResType::PLIST);
}

void mjhall_web::onRefresh() { webView_->reload(); }

void mjhall_web::onLast() {
    updateImages();
    webView_->goBack();
}

void mjhall_web::onForward() {
    updateImages();
    webView_->goForward();
}

void mjhall_web::onCloseClick() {
    // Keeps a repeated tap from sending a second balance query.
    if (closed_) return;
    closed_ = true;
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    // Comes last because the parent may hold the last reference to this view.
    removeFromParent();
}

}  // namespace hall
