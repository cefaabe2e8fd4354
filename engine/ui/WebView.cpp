/*
 * Keeps the state of one page and its history, and hands each URL load to a process-wide handler
 * instead of fetching anything. URL loads, back and forward all pass through navigate(), which
 * replaces the page state and then announces it; an HTML string only sets the state. The host ends
 * a load later through the notify calls, which clear the loading flag and run the client's
 * callbacks.
 */
#include "engine/ui/WebView.h"

#include "engine/ErrorBoundary.h"

namespace engine::ui {
namespace {
// The handler is a function-local static, built on first use and shared by all web views, so it
// can be set before a view exists.
std::function<void(const std::string&)>& urlHandler() {
    static std::function<void(const std::string&)> h;
    return h;
}
std::function<void(const std::string&, const std::string&)>& postHandler() {
    static std::function<void(const std::string&, const std::string&)> h;
    return h;
}
}  // namespace

void WebView::setUrlHandler(std::function<void(const std::string& url)> handler) {
    urlHandler() = std::move(handler);
}

void WebView::setPostHandler(
    std::function<void(const std::string& url, const std::string& body)> handler) {
    postHandler() = std::move(handler);
}

std::shared_ptr<WebView> WebView::create() { return std::make_shared<WebView>(); }

WebView::WebView() { ignoreSize_ = false; }

// With record false, entry may be a reference into history_, as goBack() and goForward() pass it,
// so that path must not resize the vector. The recording path does change it and gets temporaries
// from loadURL().
void WebView::navigate(const Entry& entry, bool record) {
    markPaintDirty();
    url_ = entry.url;
    postBody_ = entry.body;
    html_.clear();
    baseUrl_.clear();
    loading_ = true;
    if (record) {
        // A new load drops the forward entries. With three entries and index_ 1, the list is cut
        // to two, the new one is added and index_ becomes 2. On an empty history index_ is -1,
        // nothing is cut and it becomes 0.
        if (index_ + 1 < static_cast<long>(history_.size()))
            history_.resize(static_cast<size_t>(index_ + 1));
        history_.push_back(entry);
        index_ = static_cast<long>(history_.size()) - 1;
    }
    announce();
}

void WebView::announce() {
    // The test is for a body being present, so an empty one still counts as a post. Without a post
    // handler the load is not passed to the URL handler instead.
    if (postBody_) {
        if (postHandler()) postHandler()(url_, *postBody_);
    } else if (urlHandler()) {
        urlHandler()(url_);
    }
}

void WebView::loadURL(const std::string& url) {
    markPaintDirty();
    if (shouldStart_ && !shouldStart_(this, url)) return;
    navigate({url, std::nullopt}, true);
}

void WebView::loadURL(const std::string& url, const std::string& postBody) {
    if (shouldStart_ && !shouldStart_(this, url)) return;
    navigate({url, postBody}, true);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseUrl) {
    markPaintDirty();
    url_ = baseUrl;
    postBody_.reset();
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
    // A page held as HTML has no URL load to repeat, so only the count and the loading flag change
    // for it.
    if (!url_.empty() && html_.empty()) announce();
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
    // The flag is cleared before the callback, so a new load started inside the callback stays
    // marked as loading.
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
