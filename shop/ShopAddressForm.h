#pragma once
// The delivery-address form of the mall's physical goods and of the bag's
// physical prizes: name, address, phone and area, the area chosen with the
// address picker. What the player typed is the server's to judge; the
// mall's form only makes sure that every field is filled.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/PlatformBusiness.h"
#include "core/CXUiViewBase.h"
#include "shop/ShopInputField.h"

namespace shop {

class ShopAddressForm : public engine::Node {
  public:
    static constexpr float kLift = 150;

    struct Options {
        std::string layout;
        // Edit boxes on every platform (else Windows keeps its text fields).
        bool editBoxesEverywhere = false;
        // Where the address picker opens.
        engine::NodeWeak pickerParent;
        std::function<void(ShopAddressForm& form)> onCommit;
        // Told of each choice the picker returns.
        std::function<void(const common::AreaList& areas)> onAreaChosen;
    };

    static std::shared_ptr<ShopAddressForm> create(Options options);
    const char* getDescription() const override { return "ShopAddressForm"; }

    // The first field left empty, as the toast to show.
    std::optional<std::string> check() const;
    // Opens the address picker (over the picker parent) with the form lifted.
    void openPicker();
    void setArea(const std::string& text, const common::AreaList& areas);

    engine::NodePtr Image_bg;
    ShopInputField name, address, phone, area;
    common::AreaList areaInfo;

  private:
    void build();
    Options options_;
};

}  // namespace shop
