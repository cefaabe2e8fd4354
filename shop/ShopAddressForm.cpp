#include "shop/ShopAddressForm.h"

#include "core/App.h"
#include "core/customWidget.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "shop/ShopAreaPicker.h"
#include "shop/ShopNeighbours.h"

namespace shop {

std::shared_ptr<ShopAddressForm> ShopAddressForm::create(Options options) {
    auto form = std::make_shared<ShopAddressForm>();
    form->options_ = std::move(options);
    form->build();
    return form;
}

void ShopAddressForm::build() {
    engine::NodePtr root = engine::createNodeFromLayout(options_.layout);
    root->setContentSize(engine::Director::getInstance().getVisibleSize());
    addChild(root);
    Image_bg = root->getChildByName("Image_bg");
    if (!Image_bg) throw std::runtime_error("ShopAddressForm: the layout lacks Image_bg");
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    Image_bg->setPosition({visible.width / 2, visible.height / 2});
    struct Spec {
        const char* name;
        const char* placeholder;
        bool phone;
        ShopInputField* field;
    };
    const Spec specs[] = {{"name_text", "请输入您的姓名", false, &name},
                          {"address_text", "请输入详细地址", false, &address},
                          {"phone_text", "请输入联系方式", true, &phone},
                          {"area_text", "请选择收货地址", false, &area}};
    const bool windows = core::App::get().globals().isWindows() && !options_.editBoxesEverywhere;
    for (const Spec& s : specs) {
        auto field = Image_bg->getChildByName<engine::ui::TextField>(s.name);
        ShopInputField::Style style{s.placeholder, -1, s.phone, 24};
        // The frame is the field itself; without a frame the layout field stays.
        *s.field = ShopInputField(windows ? nullptr : field, field, style);
    }
    core::onCustomTouch(Image_bg->getChildByName<engine::ui::Widget>("btn_close"),
                        [this](engine::ui::Widget&) { removeFromParent(); });
    core::onCustomTouch(Image_bg->getChildByName<engine::ui::Widget>("btn_commit"),
                        [this](engine::ui::Widget&) {
                            if (options_.onCommit) options_.onCommit(*this);
                        });
    // The area is chosen, never typed.
    if (auto areaNode = std::dynamic_pointer_cast<engine::ui::Widget>(area.node())) {
        areaNode->setTouchEnabled(true);
        areaNode->addTouchEventListener(
            [this](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) openPicker();
            });
    }
}

std::optional<std::string> ShopAddressForm::check() const {
    // Only that each field is filled: the server judges names, numbers from
    // abroad and landlines, and tells a bad one in its reply.
    if (name.text().empty()) return "请输入您的姓名";
    if (address.text().empty()) return "请输入详细地址";
    if (phone.text().empty()) return "请输入联系方式";
    if (area.text().empty()) return "请选择收货地址";
    return std::nullopt;
}

void ShopAddressForm::openPicker() {
    auto parent = options_.pickerParent.lock();
    if (!parent) return;
    Image_bg->setPositionY(Image_bg->getPositionY() + kLift);
    std::weak_ptr<engine::Node> self = shared_from_this();
    auto onChosen = [self](const std::string& text, const common::AreaList& areas) {
        if (auto form = std::dynamic_pointer_cast<ShopAddressForm>(self.lock()))
            form->setArea(text, areas);
    };
    const auto& picker = ShopNeighbours::get().redBag_pickerview;
    engine::NodePtr node = picker ? picker(onChosen) : ShopAreaPicker::create(onChosen);
    if (node) parent->addChild(node, 200);
}

void ShopAddressForm::setArea(const std::string& text, const common::AreaList& areas) {
    if (!text.empty()) area.setText(text);
    areaInfo = areas;
    if (options_.onAreaChosen) options_.onAreaChosen(areas);
    Image_bg->setPositionY(Image_bg->getPositionY() - kLift);
}

}  // namespace shop
