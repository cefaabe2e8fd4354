#pragma once
// The rows of the bag's two prize tabs and the claim of a prize: one
// mjhall_realGift per row keeps the row's prize record and its region
// choice. A prize row's claim passes the real-name and bound-phone gates,
// then opens a gift pack, the bag's prize-claim dialog (phone or QQ), or
// the delivery-address form of a physical prize.
//
//     auto row = std::make_shared<shop::mjhall_realGift>()->getGift(entry, bag);
//
// The bag offers what the rows need through PrizeBag.
#include <cstdint>
#include <functional>
#include <memory>
#include <pugixml.hpp>

#include "common/PlatformBusiness.h"
#include "engine/Node.h"
#include "shop/ShopAddressForm.h"

namespace shop {

class mjhall_getGiftDlg;

// What the bag (a node) offers its prize rows.
class PrizeBag {
  public:
    virtual ~PrizeBag() = default;
    // The bag's one prize-claim dialog (`getgift`).
    virtual std::shared_ptr<mjhall_getGiftDlg> prizeClaimDialog() = 0;
    // The jump to the matches the hall handed the bag; empty when none.
    virtual std::function<void()> jumpToMatch() { return {}; }
    virtual void onCloseClick() {}
    // Reloads the prize tab (after a gift pack was opened).
    virtual void refreshPrizeTab() {}
};

class mjhall_realGift : public std::enable_shared_from_this<mjhall_realGift> {
  public:
    static constexpr const char* kGiftLayout =
        "hall_new/plaza/mybag/hall_new_bagwupin_lingjiangwupin.csb";
    static constexpr const char* kRecordLayout =
        "hall_new/plaza/mybag/hall_new_jiangpin_lingjiangjilu.csb";
    static constexpr const char* kFormLayout =
        "hall_new/plaza/mybag/hall_new_bagwupin_shouhuodizhi.csb";
    static constexpr const char* kSentEvent = "SHI_WU_IS_SEND_BACK";
    static constexpr const char* kFormName = "mjhall_realGift_form";

    mjhall_realGift() = default;

    // A prize row of a bag goods entry.
    engine::NodePtr getGift(pugi::xml_node entry, const engine::NodePtr& bag);
    // A record row of a claim record, numbered `index`.
    engine::NodePtr getRecord(pugi::xml_node record, int index, const engine::NodePtr& bag);
    void bindPhone(std::function<void()> next);
    void openLayer(const engine::NodePtr& bag, const common::FundGiftInfo& info);
    void writeReceiveInfoUI(const engine::NodePtr& bag);

    // The text a claim record's state shows.
    static std::string stateText(const std::string& state);
    // The info tip of a claim record.
    static std::string recordTip(const common::FundGiftInfo& record);

    common::FundGiftInfo fundGiftInfo;
    common::AreaList areaInfo;

  private:
    void claim(const engine::NodePtr& bag);
    void commit(ShopAddressForm& form);

    // A request that is answered or given up: one at a time, freed by its
    // reply or, without one, after the usual loading time.
    struct Wait {
        bool active = false;
        std::uint64_t timer = 0;
        bool begin(const std::weak_ptr<mjhall_realGift>& owner, Wait mjhall_realGift::*self);
        void end();
    };
    Wait askingPhone_;
    Wait claiming_;
};

}  // namespace shop
