#include "match/MatchRankWeb.h"

#include "core/customWidget.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/ui/Button.h"
#include "hub/DataTransBuilders.h"

namespace match {
namespace {

// Text as it may stand inside an HTML attribute value.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<MatchRankWeb> MatchRankWeb::create(const std::string& address,
                                                   const std::string& postText) {
    auto page = std::make_shared<MatchRankWeb>();
    page->build(address, postText);
    return page;
}

std::string MatchRankWeb::postingPage(const std::string& address, const std::string& postText) {
    return "<html><body onload=\"document.forms[0].submit()\"><form method=\"post\" action=\"" +
           escapeHtml(address) + "\"><input type=\"hidden\" name=\"" + kField + "\" value=\"" +
           escapeHtml(postText) + "\"></form></body></html>";
}

void MatchRankWeb::build(const std::string& address, const std::string& postText) {
    const engine::Size display = engine::Director::getInstance().getVisibleSize();
    setContentSize(display);
    loading_ = core::Loading::create();
    addChild(loading_, 10);
    webView_ = engine::ui::WebView::create();
    webView_->setAnchorPoint({0, 0});
    webView_->setPosition(0, kBarHeight);
    webView_->setContentSize({display.width, display.height - kBarHeight});
    webView_->setScalesPageToFit(true);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    webView_->setOnShouldStartLoading([weak](engine::ui::WebView*, const std::string&) {
        if (auto node = weak.lock()) {
            auto* self = static_cast<MatchRankWeb*>(node.get());
            self->loading_->setText(kLoadingText);
            self->loading_->show();
        }
        return true;
    });
    const auto done = [weak](engine::ui::WebView*, const std::string&) {
        if (auto node = weak.lock()) static_cast<MatchRankWeb*>(node.get())->loading_->hide();
    };
    webView_->setOnDidFinishLoading(done);
    webView_->setOnDidFailLoading(done);
    addChild(webView_);
    addBar();
    webView_->loadHTMLString(postingPage(address, postText), address);
}

void MatchRankWeb::addBar() {
    const engine::Size display = engine::Director::getInstance().getVisibleSize();
    auto bar = engine::LayerColor::create({40, 40, 40, 255}, display.width, kBarHeight);
    bar->setName("Image_bottom");
    addChild(bar, 5);
    const char* names[] = {"btn_last", "btn_forward", "btn_f5", "btn_back_game"};
    const char* titles[] = {"后退", "前进", "刷新", "关闭"};
    for (int i = 0; i < 4; ++i) {
        auto button = engine::ui::Button::create("commonModule/comm_btn_blue.png");
        button->setName(names[i]);
        button->setScale9Enabled(true);
        button->setContentSize({120, 50});
        button->setTitleText(titles[i]);
        button->setPosition({display.width * (0.2f + 0.2f * static_cast<float>(i)), kBarHeight / 2});
        bar->addChild(button);
    }
    auto* self = this;
    core::onCustomTouch(bar->getChildByName<engine::ui::Button>("btn_last"),
                        [self](engine::ui::Widget&) { self->webView_->goBack(); });
    core::onCustomTouch(bar->getChildByName<engine::ui::Button>("btn_forward"),
                        [self](engine::ui::Widget&) { self->webView_->goForward(); });
    core::onCustomTouch(bar->getChildByName<engine::ui::Button>("btn_f5"),
                        [self](engine::ui::Widget&) { self->webView_->reload(); });
    core::onCustomTouch(bar->getChildByName<engine::ui::Button>("btn_back_game"),
                        [self](engine::ui::Widget&) { self->onCloseClick(); });
}

void MatchRankWeb::onCloseClick() {
    if (closed_) return;
    closed_ = true;
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    removeFromParent();
}

}  // namespace match
