#include "personal/hall_new_grzx_ZhangHaoFuWu.h"

#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "common/PersonalUi.h"
#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "personal/hall_new_grzx_ChangePwd.h"
#include "personal/hall_new_grzx_Tip.h"
#include "personal/hall_new_grzx_XiangQing.h"

namespace personal {
namespace {

constexpr int kBrand = 11;

bool isOutsideLogin(int kind) { return kind == 6 || kind == 13 || kind == 14; }

}  // namespace

const std::array<hall_new_grzx_ZhangHaoFuWu::Row, 4>& hall_new_grzx_ZhangHaoFuWu::rows() {
    static const std::array<Row, 4> table = {{{"Node_brimo", 111, "olvane", kBrand},
                                              {"Node_Wx", 106, "weixin", 6},
                                              {"Node_Ali", 114, "alipay", 14},
                                              {"Node_Sina", 113, "weibo", 13}}};
    return table;
}

engine::NodePtr hall_new_grzx_ZhangHaoFuWu::rowNode(const Row& row) const {
    return common::PersonalUi::find(Img_Bg, std::string("PanelShow/") + row.node);
}

void hall_new_grzx_ZhangHaoFuWu::onCreate() {
    logicType = core::UserInfo::getInstance().getLoginType();
    const bool outside = isOutsideLogin(logicType);
    auto changePwd = common::PersonalUi::find<engine::ui::Widget>(Img_Bg, "Btn_ChangePwd");
    if (changePwd && outside) changePwd->setVisible(false);
    if (auto panel = common::PersonalUi::find(Img_Bg, "PanelShow")) panel->setVisible(false);

    float y = kFirstRowY;
    for (const Row& row : rows()) {
        auto node = rowNode(row);
        if (!node) continue;
        const bool hidden = outside ? row.detailType == logicType : row.detailType == kBrand;
        for (const char* name : {"Btn_Ifo", "Btn_Bind"}) {
            auto button = common::PersonalUi::find<engine::ui::Widget>(node, name);
            if (!button) continue;
            button->setTag(row.tag);
            button->setVisible(row.detailType != kBrand);
            const Row* r = &row;
            auto* self = this;
            const bool info = std::string(name) == "Btn_Ifo";
            core::onCustomTouch(button, [self, r, info](engine::ui::Widget&) {
                info ? self->onInfo(*r) : self->onBind(*r);
            });
        }
        node->setVisible(!hidden);
        if (hidden) continue;
        node->setPosition(node->getPosition().x, y);
        y -= kRowStep;
    }
    engine::NodeWeak weak = weak_from_this();
    core::onCustomTouch(changePwd, [weak](engine::ui::Widget&) {
        if (auto self = weak.lock())
            self->addChild(core::CXUiViewBase::create<hall_new_grzx_ChangePwd>());
    });
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Img_Bg, "Btn_Close"),
                        [weak](engine::ui::Widget&) {
                            if (auto self = weak.lock()) self->removeFromParent();
                        });
    loading_ = core::Loading::create();
    addChild(loading_, 1000);
    loading_->setText("加载数据中...");
    loading_->show();
}

void hall_new_grzx_ZhangHaoFuWu::onEnter() {
    CXUiViewBase::onEnter();
    auto self = shared_from_this();
    core::registerListenerWithSceneGraph(
        self,
        [](engine::Node& node, engine::EventCustom& event) {
            const auto* data = std::any_cast<nlohmann::json>(&event.getUserData());
            static_cast<hall_new_grzx_ZhangHaoFuWu&>(node).OnBindStateResp(
                data ? *data : nlohmann::json::object());
        },
        "OnBindStateResp");
    core::registerListenerWithSceneGraph(
        self,
        [](engine::Node& node, engine::EventCustom&) {
            static_cast<hall_new_grzx_ZhangHaoFuWu&>(node).OnBlindSuccess();
        },
        "OnBlindSuccess");
    bridge::getAccountBindState();
}

void hall_new_grzx_ZhangHaoFuWu::onExit() {
    // Only this dialog's own listeners go.
    core::removeCustomEventListener(shared_from_this());
    CXUiViewBase::onExit();
}

void hall_new_grzx_ZhangHaoFuWu::OnBindStateResp(const nlohmann::json& state) {
    if (auto panel = common::PersonalUi::find(Img_Bg, "PanelShow")) panel->setVisible(true);
    for (const Row& row : rows()) {
        std::optional<std::string> account;
        auto it = state.find(row.stateField);
        if (it != state.end() && it->is_string() && !it->get<std::string>().empty())
            account = it->get<std::string>();
        else if (it != state.end() && it->is_number())
            account = it->dump();
        switch (row.detailType) {
            case kBrand:
                olvaneAcc = account;
                break;
            case 6:
                weixinAcc = account;
                break;
            case 14:
                alipayAcc = account;
                break;
            default:
                weiboAcc = account;
                break;
        }
        if (row.detailType != kBrand) IsBind(row, account.has_value());
    }
    loading_->hide();
}

void hall_new_grzx_ZhangHaoFuWu::OnBlindSuccess() { bridge::getAccountBindState(); }

std::optional<std::string> hall_new_grzx_ZhangHaoFuWu::accountOf(int detailType) const {
    switch (detailType) {
        case kBrand:
            return olvaneAcc;
        case 6:
            return weixinAcc;
        case 14:
            return alipayAcc;
        case 13:
            return weiboAcc;
        default:
            return std::nullopt;
    }
}

void hall_new_grzx_ZhangHaoFuWu::IsBind(const Row& row, bool bound) {
    auto node = rowNode(row);
    if (!node) return;
    if (auto info = common::PersonalUi::find(node, "Btn_Ifo")) info->setVisible(bound);
    if (auto bind = common::PersonalUi::find(node, "Btn_Bind")) bind->setVisible(!bound);
    common::PersonalUi::setTextOf(common::PersonalUi::find(node, "Text_State"),
                                  bound ? "绑定状态：已绑定" : "绑定状态：未绑定");
}

void hall_new_grzx_ZhangHaoFuWu::onInfo(const Row& row) {
    auto detail = core::CXUiViewBase::create<hall_new_grzx_XiangQing>();
    detail->setType(row.detailType, accountOf(row.detailType));
    addChild(detail);
}

void hall_new_grzx_ZhangHaoFuWu::onBind(const Row& row) {
    bridge::help& help = bridge::help::getInstance();
    switch (row.detailType) {
        case 6:
            return help.WxBind();
        case 14:
            return help.AliBind();
        case 13:
            return help.SinaBind();
        default:
            addChild(core::CXUiViewBase::create<hall_new_grzx_Tip>());
    }
}

}  // namespace personal
