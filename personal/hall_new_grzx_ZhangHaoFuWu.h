#pragma once
// The account services: which outside accounts (brand account, WeChat,
// Alipay, Weibo) are bound to the player's account, binding through the
// native host, the details of a binding and, for brand-account logins, the
// password change. The state comes from the user centre as the event
// "OnBindStateResp"; every binding or account change ("OnBlindSuccess")
// asks for it again. The personal centre names it "my_Zhanghaofuwu".
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"

namespace personal {

class hall_new_grzx_ZhangHaoFuWu : public core::CXUiViewBase {
  public:
    static constexpr float kFirstRowY = 217.5f;
    static constexpr float kRowStep = 87;

    struct Row {
        const char* node;
        int tag;
        const char* stateField;
        int detailType;
    };
    static const std::array<Row, 4>& rows();

    const char* RESOURCE_FILENAME = "hall_new/plaza/usercenter/hall_new_grzx_ZhangHaoFuWu.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Img_Bg", core::bindVar("Img_Bg", Img_Bg)}};

    hall_new_grzx_ZhangHaoFuWu() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;
    void onExit() override;

    void OnBindStateResp(const nlohmann::json& state);
    void OnBlindSuccess();
    // The account text the last state event named for a detail type.
    std::optional<std::string> accountOf(int detailType) const;

    int logicType = 0;
    std::optional<std::string> olvaneAcc, weixinAcc, alipayAcc, weiboAcc;
    std::shared_ptr<engine::Node> Img_Bg;

  private:
    engine::NodePtr rowNode(const Row& row) const;
    void IsBind(const Row& row, bool bound);
    void onInfo(const Row& row);
    void onBind(const Row& row);

    std::shared_ptr<core::Loading> loading_;
};

}  // namespace personal
