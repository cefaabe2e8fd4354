#pragma once
// The personal centre over the hall: head image, nickname, game id, level
// and experience, voucher counts, the days left on the month card and the
// VIP membership, and the row of buttons that open the account dialogs.
// Each opening reads the profile ("userInfo.aspx") and the recharge log
// ("getpaylog", kept in UserInfo for the recharge history); a month-card
// holder claims the card's gold here ("userreceivejb"). The hall opens it
// from its face button as "my_grzx"; it closes itself.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "core/WebApiReply.h"
#include "engine/HttpResponse.h"

namespace personal {

class hall_new_grzx : public core::CXUiViewBase {
  public:
    static constexpr const char* kLoadingText = "加载数据中...";
    static constexpr int kMonthScale = 30;

    const char* RESOURCE_FILENAME = "hall_new/plaza/usercenter/hall_new_grzx.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    hall_new_grzx() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    void getUserIfo();
    void ReFrshUserInfo(const nlohmann::json& reply);
    // A profile reply is shown only when it is an object with every field
    // the panel reads; any other reply is dropped.
    static bool hasProfileFields(const nlohmann::json& reply);
    void getPayInfo();
    static void onGetPayItem(const core::WebApiReply& reply);
    void receiveMonthCardFun();
    void onClickShopMonth();
    void onClickShopVip();
    void onClickaddQuan();
    void onClickverifyID();
    void onTouchClose();
    void UpdateFaceFrom_BrimoSDK();
    void UpdateFaceFromWx();
    // Shows a head image by its name and keeps the name for the next run.
    void updateFaceTexture(const std::string& name);

    int state_yueka = 0;
    const std::shared_ptr<core::Loading>& loading() const { return loading_; }
    std::shared_ptr<engine::Node> Image_bg;

  private:
    engine::NodePtr content(const std::string& path) const;
    void wireControls();
    void decideLooks();
    void openRow(const char* button, const char* child, engine::NodePtr dialog);
    void openShop(bool monthCard);
    void fetchFace(const std::string& url, float side);
    // The text and bar of a membership expiring at `expiry`; true when it
    // has expired.
    bool showDaysLeft(const std::string& expiry, const char* text, const char* bar);

    std::shared_ptr<core::Loading> loading_;
};

}  // namespace personal
