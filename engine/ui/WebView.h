#pragma once
// A model of an in-app web page: the URL or HTML it holds, its history and its
// visibility. There is no browser inside: loading is reported by whoever
// shows the page (the desktop app hands the URL to the system browser
// through the URL handler; tests report it themselves).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

class WebView : public Widget {
  public:
    using UrlCallback = std::function<void(WebView* sender, const std::string& url)>;
    using ShouldStartCallback = std::function<bool(WebView* sender, const std::string& url)>;
    // Sees every URL a web view is asked to load.
    static void setUrlHandler(std::function<void(const std::string& url)> handler);
    // Sees every load that posts a body (in place of the URL handler).
    static void setPostHandler(
        std::function<void(const std::string& url, const std::string& body)> handler);

    static std::shared_ptr<WebView> create();
    WebView();
    const char* getDescription() const override { return "WebView"; }

    // Asks the should-start callback first; a false answer loads nothing.
    void loadURL(const std::string& url);
    // Loads the URL by a POST of the body (the page's own form fields are
    // the caller's to encode). Going back or forward to it, and reloading
    // it, post the body again.
    void loadURL(const std::string& url, const std::string& postBody);
    void loadHTMLString(const std::string& html, const std::string& baseUrl = "");
    void loadFile(const std::string& path);
    void reload();
    void stopLoading() { loading_ = false; }
    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < static_cast<long>(history_.size()); }
    void goBack();
    void goForward();
    void evaluateJS(const std::string& js) { evaluated_.push_back(js); }
    void setScalesPageToFit(bool on) { scalesToFit_ = on; }
    bool getScalesPageToFit() const { return scalesToFit_; }
    void setJavascriptInterfaceScheme(const std::string& scheme) { scheme_ = scheme; }
    const std::string& getJavascriptInterfaceScheme() const { return scheme_; }
    void setBounces(bool on) { bounces_ = on; }

    const std::string& getUrl() const { return url_; }
    // The body the current page was posted with; nothing for a plain GET.
    const std::optional<std::string>& getPostBody() const { return postBody_; }
    const std::string& getHtml() const { return html_; }
    const std::string& getBaseUrl() const { return baseUrl_; }
    bool isLoading() const { return loading_; }
    int getReloadCount() const { return reloads_; }
    const std::vector<std::string>& getEvaluatedScripts() const { return evaluated_; }

    void setOnShouldStartLoading(ShouldStartCallback cb) { shouldStart_ = std::move(cb); }
    void setOnDidFinishLoading(UrlCallback cb) { didFinish_ = std::move(cb); }
    void setOnDidFailLoading(UrlCallback cb) { didFail_ = std::move(cb); }
    void setOnJSCallback(UrlCallback cb) { jsCallback_ = std::move(cb); }

    // Reports from the page's host.
    void notifyDidFinishLoading(const std::string& url);
    void notifyDidFailLoading(const std::string& url);
    // A page navigating to the interface scheme calls into the client.
    void notifyJSCallback(const std::string& url);

  private:
    struct Entry {
        std::string url;
        std::optional<std::string> body;
    };
    void navigate(const Entry& entry, bool record);
    void announce();
    std::string url_, html_, baseUrl_, scheme_;
    std::optional<std::string> postBody_;
    std::vector<Entry> history_;
    long index_ = -1;
    bool loading_ = false;
    bool scalesToFit_ = false;
    bool bounces_ = true;
    int reloads_ = 0;
    std::vector<std::string> evaluated_;
    ShouldStartCallback shouldStart_;
    UrlCallback didFinish_, didFail_, jsCallback_;
};

}  // namespace engine::ui
