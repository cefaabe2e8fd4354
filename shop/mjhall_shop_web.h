#pragma once
// The web pay view: the web pay page with further payment methods, shown
// in the in-app web view above a bar of back, forward, reload and close
// buttons. The payment-method dialog opens it on phones, named "shop_web",
// on the running scene; the hall's back key closes it like its close
// button. Closing asks for the balances, since the page may have paid.
#include <memory>
#include <string>

#include "common/mjhall_loading.h"
#include "core/CXUiViewBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/WebView.h"
#include "hall/WebPageTarget.h"

namespace shop {

class mjhall_shop_web : public core::CXUiViewBase, public hall::WebPageTarget {
  public:
    static constexpr const char* kName = "shop_web";
    static constexpr float kBarHeight = 70;
    static constexpr const char* kLoadingText = "数据加载中...";

    const char* RESOURCE_FILENAME = "hall_new/shop/hall_new_shop_zhifufangshi_other.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
        {"Image_bg", core::bindVar("Image_bg", Image_bg)},
        {"Image_bottom", core::bindVar("Image_bottom", Image_bottom)},
    };

    // A new view that starts loading the address.
    static std::shared_ptr<mjhall_shop_web> create(const std::string& url);

    void onCreate(const std::string& url);
    // Asks for the balances and removes the view at once.
    void onCloseClick() override;

    engine::NodePtr Panel_Mask;
    engine::NodePtr Image_bg;
    engine::NodePtr Image_bottom;
    std::shared_ptr<engine::ui::WebView> _webView;
    std::shared_ptr<common::mjhall_loading> loading;
    std::shared_ptr<engine::ui::Button> btn_close, bnt_f5, btn_last, btn_forward, btn_share;

  private:
    void layOut();
    void bindBar();
    void watchLoads();
    void loadEnded();
    // The arrow pictures follow the web view's history.
    void updateArrows();
};

}  // namespace shop
