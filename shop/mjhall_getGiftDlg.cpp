#include "shop/mjhall_getGiftDlg.h"

#include "core/customWidget.h"
#include "hub/DataTrans.h"
#include "shop/mjhall_market_Dlg.h"

namespace shop {
namespace {

void tip(const std::string& text) { hub::DataTrans::getInstance().onTip(text, 1); }

}  // namespace

std::shared_ptr<mjhall_getGiftDlg> mjhall_getGiftDlg::create() {
    return core::CXUiViewBase::create<mjhall_getGiftDlg>("");
}

void mjhall_getGiftDlg::onCreate() {
    if (!Image_bg) throw std::runtime_error("mjhall_getGiftDlg: the layout lacks Image_bg");
    Image_shouji = Image_bg->getChildByName("Image_shouji");
    Image_qb = Image_bg->getChildByName("Image_qb");
    auto phonePanel = viewPanel(Image_shouji);
    auto qqPanel = viewPanel(Image_qb);
    if (!phonePanel || !qqPanel)
        throw std::runtime_error("mjhall_getGiftDlg: the layout lacks a view");
    auto phoneFrame = phonePanel->getChildByName("Image_srk2");
    auto codeFrame = phonePanel->getChildByName("Image_srk2_0");
    auto qqFrame = qqPanel->getChildByName("Image_srk2");
    phoneField = ShopInputField(phoneFrame, frameField(phoneFrame), {kNoPhone, 20, true, 22});
    codeField = ShopInputField(codeFrame, frameField(codeFrame), {kNoCode, 10, true, 22});
    qqField = ShopInputField(qqFrame, frameField(qqFrame), {kNoQQ, -1, true, 22});
    codeButton = phonePanel->getChildByName<engine::ui::Button>("Button_14");
    core::onCustomTouch(codeButton, [this](engine::ui::Widget&) { getCode(); });
    core::onCustomTouch(phonePanel->getChildByName<engine::ui::Widget>("Button_15"),
                        [this](engine::ui::Widget&) { claimPhone(); });
    core::onCustomTouch(qqPanel->getChildByName<engine::ui::Widget>("Button_15"),
                        [this](engine::ui::Widget&) { claimQQ(); });
    core::onCustomTouch(Image_bg->getChildByName<engine::ui::Widget>("btn_close"),
                        [this](engine::ui::Widget&) { setVisible(false); });
    Image_shouji->setVisible(false);
    Image_qb->setVisible(false);
}

void mjhall_getGiftDlg::setData(const common::FundGiftInfo& record) {
    data = record;
    const auto goods = core::Value(record.at("GoodsType")).toNumber().value_or(0);
    if (goods == 1 || goods == 6 || goods == 7 || goods == 8) {
        Image_shouji->setVisible(true);
        Image_qb->setVisible(false);
    } else if (goods == 2) {
        Image_qb->setVisible(true);
        Image_shouji->setVisible(false);
    }
}

void mjhall_getGiftDlg::getCode() {
    // The number goes as typed: the server tells a number that cannot get
    // a code, and the countdown keeps the button from asking twice.
    common::PlatformBusiness::sendMsgCode(phoneField.text(), codeButton);
}

void mjhall_getGiftDlg::claimPhone() {
    const std::string phone = phoneField.text();
    const std::string code = codeField.text();
    if (ShopInputField::trimmed(phone).empty()) {
        tip(kNoPhone);
        return;
    }
    if (ShopInputField::trimmed(code).empty()) {
        tip(kNoCode);
        return;
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    common::PlatformBusiness::receivehforll(
        data.type, "", data.at("Rid"), data.at("Fundid"), data.at("FundName"), phone, code,
        data.at("GoodsType"), [self](const core::WebApiReply& reply) {
            if (auto d = std::dynamic_pointer_cast<mjhall_getGiftDlg>(self.lock()))
                d->onReply(reply);
        });
}

void mjhall_getGiftDlg::claimQQ() {
    const std::string qq = qqField.text();
    if (ShopInputField::trimmed(qq).empty()) {
        tip(kNoQQ);
        return;
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    common::PlatformBusiness::receiveqb(
        data.type, "", data.at("Rid"), data.at("Fundid"), data.at("FundName"), qq,
        [self](const core::WebApiReply& reply) {
            if (auto d = std::dynamic_pointer_cast<mjhall_getGiftDlg>(self.lock()))
                d->onReply(reply);
        });
}

void mjhall_getGiftDlg::onReply(const core::WebApiReply& reply) {
    tip(reply.message());
    if (myfunc) myfunc();
}

}  // namespace shop
