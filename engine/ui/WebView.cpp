#include "engine/ui/WebView.h"

#include "engine/ErrorBoundary.h"

namespace engine::ui {
namespace {
std::function<void(const std::string&)>& urlHandler() {
    static std::function<void(const std::string&)> h;
    return h;
}
}  // namespace

void WebView::setUrlHandler(std::function<void(const std::string& url)> handler) {
    urlHandler() = std::move(handler);
}

std::shared_ptr<WebView> WebView::create() { return std::make_shared<WebView>(); }

WebView::WebView() { ignoreSize_ = false; }

void WebView::navigate(const std::string& url, bool record) {
    markPaintDirty();
    url_ = url;
    html_.clear();
    baseUrl_.clear();
    loading_ = true;
    if (record) {
        if (index_ + 1 < static_cast<long>(history_.size()))
            history_.resize(static_cast<size_t>(index_ + 1));
        history_.push_back(url);
        index_ = static_cast<long>(history_.size()) - 1;
    }
    if (urlHandler()) urlHandler()(url);
}

void WebView::loadURL(const std::string& url) {
    markPaintDirty();
    if (shouldStart_ && !shouldStart_(this, url)) return;
    navigate(url, true);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseUrl) {
    markPaintDirty();
    url_ = baseUrl;
    html_ = html;
    baseUrl_ = baseUrl;
    loading_ = true;
}

void WebView::loadFile(const std::string& path) {
    markPaintDirty();
    loadURL(path);
}

void WebView::reload() {
    markPaintDirty();
    ++reloads_;
    loading_ = true;
    if (!url_.empty() && html_.empty() && urlHandler()) urlHandler()(url_);
}

void WebView::goBack() {
    markPaintDirty();
    if (!canGoBack()) return;
    --index_;
    navigate(history_[static_cast<size_t>(index_)], false);
}

void WebView::goForward() {
    markPaintDirty();
    if (!canGoForward()) return;
    ++index_;
    navigate(history_[static_cast<size_t>(index_)], false);
}

void WebView::notifyDidFinishLoading(const std::string& url) {
    markPaintDirty();
    loading_ = false;
    if (didFinish_) guarded("web view finished", [&] { didFinish_(this, url); });
}

void WebView::notifyDidFailLoading(const std::string& url) {
    markPaintDirty();
    loading_ = false;
    if (didFail_) guarded("web view failed", [&] { didFail_(this, url); });
}

void WebView::notifyJSCallback(const std::string& url) {
    if (jsCallback_) guarded("web view callback", [&] { jsCallback_(this, url); });
}

}  // namespace engine::ui
