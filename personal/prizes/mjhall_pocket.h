#pragma once
// The player's bag: my prizes (the prizes waiting to be claimed, with the
// player's match tickets first) and the claim records, both from the phone
// web API, each row built by the shop's prize rows, which claim through
// what the bag offers them as a shop::PrizeBag (its prize-claim dialog, the
// jump to the matches, its close and the prize tab's reload). Opened by the
// bag buttons with the opener's jump to the match lobby (or none); the
// opener names it ("pocket") and adds it. A claimed physical prize
// ("SHI_WU_IS_SEND_BACK") or a claim in the dialog reloads the open list.
// Leaving the scene drops every card action still waiting and the bag's
// own reload listener. The card list (Cards) and the fragment exchange
// (Huodong) are built on request; nothing in the hall asks for them yet.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "common/bag/stuff_data.h"
#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "shop/mjhall_getGiftDlg.h"
#include "shop/mjhall_realGift.h"

namespace personal {

class mjhall_pocket : public core::CXUiViewBase, public shop::PrizeBag {
  public:
    // The grid's cells: 3 prizes a row, one record a row.
    static constexpr int kGiftsPerRow = 3;
    static constexpr float kGiftSide = 220;
    static constexpr float kGiftsWidth = 600;
    static constexpr float kGiftsHeight = 400;
    static constexpr float kRecordWidth = 622;
    static constexpr float kRecordHeight = 70;
    static constexpr float kRecordsWidth = 666;
    static constexpr float kRecordsHeight = 320;
    static constexpr const char* kNoGifts = "亲，您没有奖品数据哦～";
    static constexpr const char* kNoRecords = "亲，您没有领奖记录哦～";

    const char* RESOURCE_FILENAME = "hall_new/plaza/mybag/hall_new_bag.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    mjhall_pocket() { isNeedDoLayerOut = true; }
    void onCreate(std::function<void()> jumptoMatch);
    void onEnter() override;
    void onExit() override;

    void Gifts();
    void Records();

    // The card list: the month card first, then one card node per group of
    // the user's cards, three to a row. Shows the list in place of the
    // prize grid.
    void Cards();
    // The groups of a card list by key ("Type" and the kind, with "Start"
    // and the start day for a card whose end day lies ahead), in the order
    // the keys are first met; each further card adds its id to its group.
    static std::vector<std::pair<std::string, common::stuff_data>> groupCards(
        const std::vector<core::UserCard>& cards, long long now);
    // The fragment exchange of a festival activity: one cell with the
    // item's name and count; its use button exchanges 300 fragments for a
    // gift box. Shows the grid in place of the prize grid.
    struct HuodongItem {
        std::optional<std::string> name;
        int64_t count = 0;
    };
    void Huodong(const HuodongItem& item);
    void onHuodongUse();
    std::shared_ptr<engine::ui::ListView> cardList() const;
    std::shared_ptr<engine::ui::ScrollView> huodongScroll() const;

    // ---- what the prize rows ask of the bag ----
    std::shared_ptr<shop::mjhall_getGiftDlg> prizeClaimDialog() override { return getgift; }
    std::function<void()> jumpToMatch() override { return _jumptoMatch; }
    void onCloseClick() override;
    void refreshPrizeTab() override { Gifts(); }

    // The prize entries of a goods list as the grid shows them: the ticket
    // entry when the player holds tickets, then every goods node waiting
    // to be claimed, in the answer's order.
    void showGifts(pugi::xml_node goods);
    void showRecords(pugi::xml_node records);

    std::function<void()> _jumptoMatch;
    std::shared_ptr<engine::Node> Image_bg;
    // The prize-claim dialog, hidden until a row shows it.
    std::shared_ptr<shop::mjhall_getGiftDlg> getgift;
    std::shared_ptr<engine::ui::ScrollView> giftsScroll() const;
    std::shared_ptr<engine::ui::ScrollView> recordsScroll() const;

  private:
    void onTab(const std::shared_ptr<engine::ui::Widget>& button);
    void setNoData(bool empty, const char* text);
    void onPrizeClaimed();

    std::vector<core::TabEntry> tabs_;
    std::shared_ptr<core::Loading> loading_;
};

}  // namespace personal
