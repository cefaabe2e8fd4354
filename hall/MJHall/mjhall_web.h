#pragma once
// mjhall_web, the in-app web view: a page over the whole display with a
// bottom bar (back, forward, refresh, close). The opener may intercept each
// page load; closing asks for the balance again, since pages may pay.
//
//     auto web = hall::mjhall_web::create("", url);
//     web->cutDown([](hall::mjhall_web&, const std::string& url) { return true; });
//     scene->addChild(web);
#include <functional>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WebView.h"

namespace hall {

class mjhall_web : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/shop/hall_new_shop_zhifufangshi_other.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
        {"Image_bg", core::bindVar("Image_bg", Image_bg)},
        {"Image_bottom", core::bindVar("Image_bottom", Image_bottom)}};

    static constexpr float kBarHeight = 70;
    static constexpr const char* kLoadingText = "数据加载中...";
    // The name that opens a page without the bottom bar.
    static constexpr const char* kNoBarName = "0";

    // Before each load: false keeps the current page.
    using Intercept = std::function<bool(mjhall_web& view, const std::string& url)>;

    static std::shared_ptr<mjhall_web> create(const std::string& name, const std::string& url);
    mjhall_web() { isNeedDoLayerOut = true; }
    void onCreate(const std::string& url);

    void cutDown(Intercept fn) { _callback = std::move(fn); }
    void onCloseClick();

    // The bar's buttons.
    void onRefresh();
    void onLast();
    void onForward();

    const std::shared_ptr<engine::ui::WebView>& webView() const { return webView_; }
    bool isFirstLoadDone() const { return isFirst; }

    std::shared_ptr<engine::ui::Layout> Panel_Mask;
    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::Node> Image_bottom;
    std::shared_ptr<engine::ui::ImageView> Image_3;
    std::shared_ptr<engine::ui::ImageView> Image_4;
    std::shared_ptr<core::Loading> loading;

  private:
    void wireBar();
    bool onShouldStart(const std::string& url);
    void onFinished();
    void onFailed();
    void updateImages();

    std::shared_ptr<engine::ui::WebView> webView_;
    Intercept _callback;
    bool isFirst = false;
    bool closed_ = false;
};

}  // namespace hall
