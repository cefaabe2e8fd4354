#pragma once
// The match rank page: a web page over the display above a 70 high bottom
// bar (back, forward, reload, close) that posts a text to its address. The
// loading overlay shows while a page loads; closing asks for the balances
// again and removes the page. The hall's back key closes it ("rankWeb").
//
// The posted text is a credential (it carries the player's password hash,
// enciphered); it goes into the page's own form and is never logged.
#include <memory>
#include <string>

#include "core/Loading.h"
#include "engine/Layer.h"
#include "engine/ui/WebView.h"
#include "hall/WebPageTarget.h"

namespace match {

class MatchRankWeb : public engine::Layer, public hall::WebPageTarget {
  public:
    static constexpr float kBarHeight = 70;
    static constexpr const char* kLoadingText = "数据加载中...";
    // The form field that carries the posted text.
    static constexpr const char* kField = "data";

    static std::shared_ptr<MatchRankWeb> create(const std::string& address,
                                                const std::string& postText);
    const char* getDescription() const override { return "MatchRankWeb"; }

    void onCloseClick() override;
    const std::shared_ptr<engine::ui::WebView>& webView() const { return webView_; }
    // The document that posts the text to the address as soon as it loads.
    static std::string postingPage(const std::string& address, const std::string& postText);

  private:
    void build(const std::string& address, const std::string& postText);
    void addBar();

    std::shared_ptr<engine::ui::WebView> webView_;
    std::shared_ptr<core::Loading> loading_;
    bool closed_ = false;
};

}  // namespace match
