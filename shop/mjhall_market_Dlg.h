#pragma once
// The mall's claim dialog: the phone number (phone goods, type 7) or QQ
// number (QQ goods, type 4) a virtual commodity goes to, prefilled with the
// number used last, and the order. The detail makes one, hidden, and shows
// it after its gates; every order reply runs the detail's callback.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/CXUiViewBase.h"
#include "shop/ExchangeApi.h"
#include "shop/ShopInputField.h"

namespace shop {

class mjhall_market_Dlg : public core::CXUiViewBase {
  public:
    static constexpr const char* kDone = "领取成功";

    const char* RESOURCE_FILENAME = "hall_new/market/hall_new_market_jiangpinxq.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    mjhall_market_Dlg() { isNeedDoLayerOut = true; }
    static std::shared_ptr<mjhall_market_Dlg> create();
    void onCreate();

    void setCallBackFun(std::function<void()> callback) { myfunc = std::move(callback); }
    void setData(const nlohmann::json& commodity);
    // The confirm buttons of the two views.
    void confirmPhone();
    void confirmQQ();

    engine::NodePtr Image_bg;
    engine::NodePtr Image_shouji;
    engine::NodePtr Image_qb;
    ShopInputField phoneField, codeField, qqField;
    nlohmann::json data = nlohmann::json::object();
    std::function<void()> myfunc;
    std::shared_ptr<common::mjhall_loading> loading;

  private:
    void order(const std::string& account);
    std::unique_ptr<LoadingWaits> waits_;
};

// The panel of a claim view and its field frames, as both claim dialogs lay them out.
engine::NodePtr viewPanel(const engine::NodePtr& view);
std::shared_ptr<engine::ui::TextField> frameField(const engine::NodePtr& frame);

}  // namespace shop
