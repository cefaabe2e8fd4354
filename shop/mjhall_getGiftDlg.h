#pragma once
// The bag's prize-claim dialog: a prize delivered to a phone number, with
// an SMS code ("receivehforll"), or to a QQ number ("receiveqb"). The bag
// makes one, hidden, and the prize rows show it with a prize's record.
// After a claim reply it shows the server's message, runs the bag's
// callback and stays open until the player closes it.
#include <functional>
#include <memory>

#include "common/PlatformBusiness.h"
#include "core/CXUiViewBase.h"
#include "engine/ui/Button.h"
#include "shop/ShopInputField.h"

namespace shop {

class mjhall_getGiftDlg : public core::CXUiViewBase {
  public:
    static constexpr const char* kNoPhone = "请输入手机号";
    static constexpr const char* kNoCode = "请输入验证码";
    static constexpr const char* kNoQQ = "请输入QQ号";

    const char* RESOURCE_FILENAME = "hall_new/plaza/mybag/hall_new_bagwupin_jiangpinxq.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    mjhall_getGiftDlg() { isNeedDoLayerOut = true; }
    static std::shared_ptr<mjhall_getGiftDlg> create();
    void onCreate();

    void setCallBackFun(std::function<void()> callback) { myfunc = std::move(callback); }
    void setData(const common::FundGiftInfo& record);
    void getCode();
    void claimPhone();
    void claimQQ();

    engine::NodePtr Image_bg;
    engine::NodePtr Image_shouji;
    engine::NodePtr Image_qb;
    std::shared_ptr<engine::ui::Button> codeButton;
    ShopInputField phoneField, codeField, qqField;
    common::FundGiftInfo data;
    std::function<void()> myfunc;

  private:
    void onReply(const core::WebApiReply& reply);
};

}  // namespace shop
