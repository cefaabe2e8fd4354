#pragma once
// The match rank page: a web page over the display above a 70 high bottom
// bar (back, forward, reload, close, share) that loads its address by a
// POST of the text its opener gives. The web view stays hidden behind the
// loading overlay until its first load ends; closing asks for the balances
// again and removes the page. The hall's back key closes it ("rankWeb",
// "common_rankWeb").
//
// The posted text is a credential (it carries the player's password hash,
// enciphered); it goes to the page as the request body and is never logged.
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "engine/ui/Button.h"
#include "engine/ui/WebView.h"
#include "hall/WebPageTarget.h"

namespace match {

class MatchRankWeb : public core::CXUiViewBase, public hall::WebPageTarget {
  public:
    static constexpr float kBarHeight = 70;
    static constexpr const char* kLoadingText = "数据加载中...";

    const char* RESOURCE_FILENAME = "hall_new/shop/hall_new_shop_zhifufangshi_other.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
        {"Image_bg", core::bindVar("Image_bg", Image_bg)},
        {"Image_bottom", core::bindVar("Image_bottom", Image_bottom)},
    };

    static std::shared_ptr<MatchRankWeb> create(const std::string& address,
                                                const std::string& postText);
    MatchRankWeb() { isNeedDoLayerOut = true; }
    void onCreate(const std::string& address, const std::string& postText);

    void onCloseClick() override;
    // The arrow pictures follow the web view's history; the buttons stay
    // enabled either way.
    void checkBntEnable();
    const std::shared_ptr<engine::ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<core::Loading>& loading() const { return loading_; }

    engine::NodePtr Panel_Mask;
    engine::NodePtr Image_bg;
    engine::NodePtr Image_bottom;

  private:
    void layOut();
    void bindBar();
    void watchLoads();
    void loadEnded();

    std::shared_ptr<engine::ui::WebView> webView_;
    std::shared_ptr<core::Loading> loading_;
    std::shared_ptr<engine::ui::Button> btn_last_, btn_forward_;
    bool closed_ = false;
};

}  // namespace match
