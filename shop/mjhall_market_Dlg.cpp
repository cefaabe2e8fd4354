/*
 * Turns a tap on a confirm button into an order for the commodity last handed to setData().
 * onCreate() wires the two views and leaves both hidden, setData() prefills the fields and picks
 * the view, and the confirm methods check their field before order() sends its text as the
 * account. The reply ends the loading wait, shows a tip and runs myfunc. setData() has to come
 * before the dialog is shown, because order() sends the commodity stored there.
 */
#include "shop/mjhall_market_Dlg.h"

#include "common/PlatformBusiness.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"

namespace shop {

// A null view gives a null panel, so onCreate() can catch a missing view and a missing panel with
// one check.
engine::NodePtr viewPanel(const engine::NodePtr& view) {
    return view ? view->getChildByName("Panel_1") : nullptr;
}

std::shared_ptr<engine::ui::TextField> frameField(const engine::NodePtr& frame) {
    return frame ? frame->getChildByName<engine::ui::TextField>("TextField") : nullptr;
}

std::shared_ptr<mjhall_market_Dlg> mjhall_market_Dlg::create() {
    return core::CXUiViewBase::create<mjhall_market_Dlg>("");
}

void mjhall_market_Dlg::onCreate() {
    if (!Image_bg) throw std::runtime_error("mjhall_market_Dlg: the layout lacks Image_bg");
    Image_shouji = Image_bg->getChildByName("Image_shouji");
    Image_qb = Image_bg->getChildByName("Image_qb");
    auto phonePanel = viewPanel(Image_shouji);
    auto qqPanel = viewPanel(Image_qb);
    if (!phonePanel || !qqPanel)
        throw std::runtime_error("mjhall_market_Dlg: the layout lacks a view");
    // The two panels share child names such as Image_srk2 and Button_15, so a lookup has to start
    // from its own panel.
    auto phoneFrame = phonePanel->getChildByName("Image_srk2");
    auto codeFrame = phonePanel->getChildByName("Image_srk2_0");
    auto qqFrame = qqPanel->getChildByName("Image_srk2");
    phoneField = ShopInputField(phoneFrame, frameField(phoneFrame), {"请输入手机号", 20, true, 22});
    codeField = ShopInputField(codeFrame, frameField(codeFrame), {"请输入验证码", 10, true, 22});
    qqField = ShopInputField(qqFrame, frameField(qqFrame), {"请输入QQ号", -1, true, 22});
    // The code is not asked for here.
    for (const char* hidden : {"Image_srk2_0", "Button_14", "Text_yanzhengma"})
        if (auto node = phonePanel->getChildByName(hidden)) node->setVisible(false);
    core::onCustomTouch(phonePanel->getChildByName<engine::ui::Widget>("Button_15"),
                        [this](engine::ui::Widget&) { confirmPhone(); });
    core::onCustomTouch(qqPanel->getChildByName<engine::ui::Widget>("Button_15"),
                        [this](engine::ui::Widget&) { confirmQQ(); });
    // Closing only hides the dialog, since the detail keeps this one and shows it again for a
    // later claim.
    core::onCustomTouch(Image_bg->getChildByName<engine::ui::Widget>("btn_close"),
                        [this](engine::ui::Widget&) { setVisible(false); });
    Image_shouji->setVisible(false);
    Image_qb->setVisible(false);
    loading = common::mjhall_loading::create();
    addChild(loading, 1000);
    // waits_ is built from the loading node, so that node has to exist first.
    waits_ = std::make_unique<LoadingWaits>(loading);
}

void mjhall_market_Dlg::setData(const nlohmann::json& commodity) {
    data = commodity;
    const nlohmann::json& info = core::UserInfo::getInstance().marketInfo;
    if (info.contains("phone") && info["phone"].is_string())
        phoneField.setText(info["phone"].get<std::string>());
    if (info.contains("QQ") && info["QQ"].is_string())
        qqField.setText(info["QQ"].get<std::string>());
    // A missing type becomes 0 and matches neither view, so both keep the visibility they had.
    const double type = common::jsonNumber(commodity, "type").value_or(0);
    if (type == 7) {
        Image_shouji->setVisible(true);
        Image_qb->setVisible(false);
    } else if (type == 4) {
        Image_qb->setVisible(true);
        Image_shouji->setVisible(false);
    }
}

void mjhall_market_Dlg::confirmPhone() {
    const std::string phone = phoneField.text();
    if (ShopInputField::trimmed(phone).empty()) {
        hub::DataTrans::getInstance().onTipToast("请输入手机号");
        return;
    }
    order(phone);
}

void mjhall_market_Dlg::confirmQQ() {
    const std::string qq = qqField.text();
    if (ShopInputField::trimmed(qq).empty()) {
        hub::DataTrans::getInstance().onTipToast("请输入QQ号");
        return;
    }
    order(qq);
}

void mjhall_market_Dlg::order(const std::string& account) {
    if (ExchangeApi::get().orderInDoubt()) {
        hub::DataTrans::getInstance().onTipToast(ExchangeApi::kOrderInDoubtTip);
        return;
    }
    waits_->begin();
    // The weak pointer lets the dialog go away while the order is out; the fund query and the tip
    // still run then.
    std::weak_ptr<engine::Node> self = shared_from_this();
    ExchangeApi::get().createOrder(
        data, {{"account", account}}, [self](const bridge::UserCenterReply& reply) {
            auto dialog = std::dynamic_pointer_cast<mjhall_market_Dlg>(self.lock());
            if (dialog) dialog->waits_->end();
            if (reply.code() == ExchangeApi::kSuccess) {
                hub::DataTransBuilders::get().onSend_QueryFundReq();
                hub::DataTrans::getInstance().onTipToast(kDone);
            } else {
                hub::DataTrans::getInstance().onTipToast(reply.msg());
            }
            // The callback can remove the detail that holds this dialog. The local shared pointer
            // keeps the dialog alive until the call returns.
            if (dialog && dialog->myfunc) dialog->myfunc();
        });
}

}  // namespace shop
