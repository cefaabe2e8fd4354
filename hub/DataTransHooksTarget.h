#pragma once
// What the hub's hooks, web replies and forwards ask of the screens they
// reach: the hall controller, the hall main screen (the controller's
// newPlazaView), the rooms layer "roomsLayer_tarnddz" of a downloaded game's
// view "Kelgameview_tarnddz", and the running game client. Such a screen
// implements this interface beside its own; every operation is optional,
// the hub asks offers() first and skips a missing one without a word, and a
// screen that does not implement the interface offers nothing.
//
//     class HallScreenView : public engine::Layer, public hub::HallScreen,
//                            public hub::DataTransHooksTarget {
//         bool offers(hub::HookOp op) const override {
//             return op == hub::HookOp::refreshFundInfo || op == hub::HookOp::showChiperCard;
//         }
//         void refreshFundInfo() override;
//         void showChiperCard(const std::string& number, const std::string& password) override;
//     };
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "clientex.pb.h"
#include "core/Value.h"
#include "engine/Node.h"
#include "hub/DataTransWebPanicBuying.h"

namespace hub {

enum class HookOp {
    // After a counted share or a charge that granted one more relief use.
    doSomethingAfterShareAndCharge,
    // Opens the real-name dialog when the screen's own checks allow it.
    onVertifyClick,
    // Redraws the balances; the hall controller's also refreshes the rooms layer.
    refreshFundInfo,
    // Shows the card number and password of a phone-bill exchange.
    showChiperCard,
    // Takes the share link asked for without a share.
    whenGetShareUrl,
    ShowFirstRedBag,
    CheckFirstGift,
    onGetPanicBuyingListRsp,
    onPanicBuyVerity,
    // The hall's button dispatcher.
    ontouch_event,
    // Game clients: the arcade task list and a task award.
    setGameTaskShow,
    showGetDdsTaskAwardNewAni,
};

class DataTransHooksTarget {
  public:
    // The ten first-gift fields of the feature-flag reply by name, each
    // read as a number; an absent or non-numeric field has no value.
    using FirstGiftRecord = std::map<std::string, std::optional<double>>;

    // The hall's share panel (its `shareView` field).
    class SharePanel {
      public:
        virtual ~SharePanel() = default;
        // 1: the H5 fish game's background; anything else the common one.
        virtual void changeShareBG(int kind) = 0;
        virtual void show() = 0;
    };

    virtual ~DataTransHooksTarget() = default;

    virtual bool offers(HookOp op) const = 0;

    virtual void doSomethingAfterShareAndCharge() {}
    virtual void onVertifyClick() {}
    virtual void refreshFundInfo() {}
    virtual void showChiperCard(const std::string& /*cardNumber*/,
                                const std::string& /*cardPassword*/) {}
    virtual void whenGetShareUrl(const std::string& /*url*/) {}
    // "RedPackage" of the feature-flag reply as the server sent it.
    virtual void ShowFirstRedBag(const core::Value& /*redPackage*/) {}
    virtual void CheckFirstGift(const FirstGiftRecord& /*record*/) {}
    // The listed flash-sale rows in order, whether one is on sale now, the
    // auto-pop flag and the close callback of the caller.
    virtual void onGetPanicBuyingListRsp(const std::vector<PanicBuyingRow>& /*rows*/,
                                         bool /*onSale*/, bool /*autoPop*/,
                                         std::function<void()> /*onClose*/) {}
    virtual void onPanicBuyVerity(const core::Value& /*itemType*/, const core::Value& /*itemPrice*/,
                                  const core::Value& /*sysId*/,
                                  const core::Value& /*presentPrice*/) {}
    virtual void ontouch_event(const engine::NodePtr& /*button*/) {}
    virtual void setGameTaskShow(const std::vector<bs::clientex::AmuseTaskItem>& /*tasks*/) {}
    // Awards map a fund id to its count.
    virtual void showGetDdsTaskAwardNewAni(const engine::NodePtr& /*scene*/,
                                           const std::map<int64_t, int64_t>& /*awards*/,
                                           int64_t /*taskId*/) {}

    // Fields of the hall screen; nothing while the screen has none.
    // The game entries built from the page data, a JSON array of objects.
    virtual const nlohmann::json* datalist() const { return nullptr; }
    // The bottom bar holding the shop button "btn_mall".
    virtual engine::NodePtr hall_bottom() const { return nullptr; }
    virtual SharePanel* shareView() { return nullptr; }
};

}  // namespace hub
