#include "personal/prizes/hall_new_fudaiDlg.h"

#include <stdexcept>

#include "common/PersonalUi.h"
#include "common/redBag_bindPhone.h"
#include "common/redBag_verifyID.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"
#include "personal/prizes/redBag_pickerview.h"

namespace personal {
namespace {

constexpr const char* kSubmitTimer = "fudai_submit_timeout";
constexpr const char* kPhoneQueryTimer = "fudai_phone_query";
constexpr const char* kPlaceholderFont = "fzzyjt.TTF";

// Adds a new dialog of that kind to the scene unless one is already there,
// so that a double tap opens one.
template <class Dialog>
void openOnce(const engine::ScenePtr& scene) {
    if (!scene) return;
    for (const auto& child : scene->getChildren())
        if (std::dynamic_pointer_cast<Dialog>(child)) return;
    scene->addChild(core::CXUiViewBase::create<Dialog>());
}

}  // namespace

void hall_new_fudaiDlg::onCreate() {
    auto panel = common::PersonalUi::find(Panel_3, "Image_14");
    auto close = common::PersonalUi::find<engine::ui::Widget>(panel, "Button_14");
    auto receive = common::PersonalUi::find<engine::ui::Widget>(panel, "Button_15");
    if (!close) throw std::runtime_error("福袋关闭按钮节点获取不到");
    if (!receive) throw std::runtime_error("福袋领取按钮节点获取不到");
    auto* self = this;
    core::onCustomTouch(close, [self](engine::ui::Widget&) { self->close(); });
    core::onCustomTouch(receive, [self](engine::ui::Widget&) { self->onReceive(); });
    // A press on the picture only scales it.
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Panel_3, "Image_15"),
                        [](engine::ui::Widget&) {});
    loading_ = common::mjhall_loading::create();
    addChild(loading_, 1001);
}

void hall_new_fudaiDlg::onEnter() {
    CXUiViewBase::onEnter();
    core::global_show(Panel_3);
}

void hall_new_fudaiDlg::refreshFudaiDlgData(pugi::xml_node goods) {
    info_ = common::FundGiftInfo::fromElement(goods, 0);
    const std::string picture = info_.at("Imgsrc");
    if (!picture.empty())
        core::redBag_UIglobal::loadImgByURL(common::PersonalUi::find(Panel_3, "Image_15"), picture);
}

void hall_new_fudaiDlg::close() {
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(Panel_3, [weak] {
        if (auto self = weak.lock()) self->removeFromParent();
    });
}

void hall_new_fudaiDlg::onReceive() {
    core::UserInfo& user = core::UserInfo::getInstance();
    auto scene = common::PersonalUi::runningScene();
    if (user.IsExchangeNeedRealVertify == 1 && !user.hasIdentified) {
        openOnce<common::redBag_verifyID>(scene);
        return;
    }
    // One phone query until its answer or the loading time-out.
    if (isScheduled(kPhoneQueryTimer)) return;
    scheduleOnce([](float) {}, kSubmitTimeout, kPhoneQueryTimer);
    engine::NodeWeak weak = weak_from_this();
    hub::DataTransWeb::getInstance().requestPhone([weak](const core::WebApiReply&) {
        auto self = weak.lock();
        if (!self) return;
        self->unschedule(kPhoneQueryTimer);
        if (core::UserInfo::getInstance().phone.empty()) {
            openOnce<common::redBag_bindPhone>(common::PersonalUi::runningScene());
            return;
        }
        static_cast<hall_new_fudaiDlg*>(self.get())->openAddressForm();
    });
}

void hall_new_fudaiDlg::wireFormField(const engine::NodePtr& box, const char* field,
                                      const char* hint, bool phone) {
    auto text = common::PersonalUi::find(box, field);
    if (!text || common::PersonalUi::onWindows()) {
        if (auto input = std::dynamic_pointer_cast<engine::ui::TextField>(text)) {
            input->setPlaceHolder(hint);
            input->setPlaceHolderColor({160, 160, 160, 255});
            input->setCursorEnabled(true);
        }
        return;
    }
    // Off the desktop a native edit box of the field's size takes its place.
    text->setVisible(false);
    auto edit = engine::ui::EditBox::create(text->getContentSize(), "commonModule/blank.png");
    edit->setName(std::string(field) + "_edit");
    edit->setAnchorPoint(text->getAnchorPoint());
    edit->setPosition(text->getPosition());
    edit->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    edit->setInputMode(phone ? engine::ui::EditBox::InputMode::PHONE_NUMBER
                             : engine::ui::EditBox::InputMode::SINGLE_LINE);
    edit->setFontSize(24);
    edit->setPlaceholderFontName(kPlaceholderFont);
    edit->setPlaceholderFontSize(24);
    edit->setPlaceHolder(hint);
    text->getParent()->addChild(edit);
}

std::string hall_new_fudaiDlg::formText(const char* field) const {
    auto box = common::PersonalUi::find(form(), "Image_bg");
    auto edit = common::PersonalUi::find(box, std::string(field) + "_edit");
    return common::PersonalUi::trim(
        common::PersonalUi::textOf(edit ? edit : common::PersonalUi::find(box, field)));
}

void hall_new_fudaiDlg::openAddressForm() {
    if (form()) return;
    engine::NodePtr sheet = engine::createNodeFromLayout(kFormLayout);
    sheet->setName(kFormName);
    sheet->setContentSize(engine::Director::getInstance().getWinSize());
    addChild(sheet);
    auto box = common::PersonalUi::find(sheet, "Image_bg");
    wireFormField(box, "name_text", "请输入您的姓名", false);
    wireFormField(box, "address_text", "请输入详细地址", false);
    wireFormField(box, "phone_text", "请输入联系方式", true);
    auto* self = this;
    // The area is chosen with the picker, never typed: a tap on the field opens it.
    if (auto area = std::dynamic_pointer_cast<engine::ui::TextField>(
            common::PersonalUi::find(box, "area_text"))) {
        area->setPlaceHolder("请选择收货地址");
        area->setTouchEnabled(true);
        area->addTouchEventListener(
            [self](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) self->openPicker();
            });
    }
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(box, "btn_commit"),
                        [self](engine::ui::Widget&) { self->onCommit(); });
    engine::NodeWeak weakSheet = sheet;
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(box, "btn_close"),
                        [weakSheet](engine::ui::Widget&) {
                            if (auto s = weakSheet.lock()) s->removeFromParent();
                        });
    areaInfo_.clear();
}

void hall_new_fudaiDlg::openPicker() {
    auto box = common::PersonalUi::find(form(), "Image_bg");
    if (!box) return;
    // One picker at a time: a second tap would lift the form twice.
    for (const auto& child : getChildren())
        if (std::dynamic_pointer_cast<redBag_pickerview>(child)) return;
    box->setPosition(box->getPosition() + engine::Vec2(0, kPickerLift));
    engine::NodeWeak weak = weak_from_this();
    auto lower = [weak] {
        auto self = weak.lock();
        if (!self) return;
        auto panel = common::PersonalUi::find(static_cast<hall_new_fudaiDlg*>(self.get())->form(),
                                              "Image_bg");
        if (panel) panel->setPosition(panel->getPosition() - engine::Vec2(0, kPickerLift));
    };
    auto picker = core::CXUiViewBase::create<redBag_pickerview>(
        "", [weak, lower](const std::string& text, const redBag_pickerview::Areas& areas) {
            auto self = weak.lock();
            if (!self) return;
            auto* dialog = static_cast<hall_new_fudaiDlg*>(self.get());
            if (!text.empty())
                common::PersonalUi::setTextOf(
                    common::PersonalUi::find(dialog->form(), "Image_bg/area_text"), text);
            dialog->areaInfo_ = areas;
            lower();
        });
    picker->setOnCancel(lower);
    addChild(picker, 100);
}

std::optional<std::string> hall_new_fudaiDlg::checkForm(const std::string& name, bool areaChosen,
                                                        const std::string& address,
                                                        const std::string& phone) {
    if (name.empty()) return "请输入您的姓名";
    if (!areaChosen) return "请选择收货地址";
    if (address.empty()) return "请输入详细地址";
    if (!common::PersonalUi::isDigits(phone, 11)) return "手机号码格式错误";
    return std::nullopt;
}

void hall_new_fudaiDlg::onCommit() {
    if (submitting_) return;
    const std::string name = formText("name_text");
    const std::string address = formText("address_text");
    const std::string phone = formText("phone_text");
    if (auto failed = checkForm(name, !areaInfo_.empty(), address, phone))
        return common::PersonalUi::tip(*failed);

    const common::AreaList areas = redBag_pickerview::toAreaList(areaInfo_);
    if (!common::PersonalUi::onWindows()) {
        loading_->setText("提交订单中……");
        loading_->show();
    }
    submitting_ = true;
    scheduleOnce([this](float) { submitting_ = false; }, kSubmitTimeout, kSubmitTimer);
    engine::NodeWeak weak = weak_from_this();
    common::PlatformBusiness::requestReceiveshiwu(
        name, areas, address, phone, info_, [weak](const core::WebApiReply& reply) {
            if (auto self = weak.lock())
                static_cast<hall_new_fudaiDlg*>(self.get())->onClaimAnswer(reply);
        });
}

void hall_new_fudaiDlg::onClaimAnswer(const core::WebApiReply& answer) {
    loading_->hide();
    submitting_ = false;
    unschedule(kSubmitTimer);
    common::PersonalUi::tip(answer.message());
    if (!answer.succeeded()) return;
    if (auto sheet = form()) sheet->removeFromParent();
    close();
    core::dispatchEventByName("SHI_WU_IS_SEND_BACK");
}

}  // namespace personal
