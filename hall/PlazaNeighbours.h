#pragma once
// The dialogs and answers of later subsystems that the hall controller's
// replies and the hall screen need: the shop, the first-charge gift and the
// activity dialog it opens, the icon of a used relive card, the first-charge
// question of the guidance, and the recharge centre, mailbox and safe box
// that the hall screen opens. The hall cannot name those libraries; each
// subsystem fills in what it offers when it is assembled. A factory left
// empty is a dialog that is not part of this assembly: nothing is opened and
// the reply goes on.
//
// Filled in app/SlotTable.cpp (fillScreenSlots), one row per slot naming who
// calls it; a slot this client leaves empty is listed with its reason in
// app/EmptySlots.cpp.
//
//     auto& neighbours = hall::PlazaNeighbours::get();
//     neighbours.redBag_shop = [](std::function<void()> onClose) { ... };
//
// A service of core::App, created on first use.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "client.pb.h"
#include "clientex.pb.h"
#include "core/UserInfoRecords.h"
#include "engine/Node.h"
#include "hall/MatchSignDetailTarget.h"

namespace hall {

struct PlazaNeighbours {
    // The shop dialog; onClose runs when it closes.
    std::function<engine::NodePtr(std::function<void()> onClose)> redBag_shop;
    // The first-charge gift dialog.
    std::function<engine::NodePtr()> redBag_chargeGift;
    // The activity dialog opened in a show mode (2: the daily revive tasks).
    std::function<engine::NodePtr(int showMode)> redBag_activity;
    // The icon node of a relive-card type.
    std::function<engine::NodePtr(int cardType)> myCard_getIcon;
    // Whether the first-charge gift can still be bought; false when unset.
    std::function<bool()> isFirstCharge;

    // The recharge centre of the hall's shop button, made with the hall
    // screen as its parent and ready to show.
    std::function<engine::NodePtr(const engine::NodePtr& parent)> mjhall_shop;
    // Redraws the balances of an open recharge centre (a node mjhall_shop made).
    std::function<void(const engine::NodePtr& shop)> mjhall_shop_refreshFundInfo;
    // Turns an open recharge centre (a node mjhall_shop made) to its week-card page.
    std::function<void(const engine::NodePtr& shop)> mjhall_shop_onTurnToWeekCard;
    // The mailbox showing these mail records.
    std::function<engine::NodePtr(const nlohmann::json& mails)> mjhall_email;
    // Shows these mail records in an open mailbox (a node mjhall_email made).
    std::function<void(const engine::NodePtr& mailLayer, const nlohmann::json& mails)>
        mjhall_email_refreshData;
    // The hall's one safe box, hidden; the node is also a hall::SafeBoxTarget.
    std::function<engine::NodePtr()> mjhall_safeBox;

    // ---- activities and rewards ----
    // Each node also implements the dialog's interface of hall/RewardsTargets.h.
    // The activity and notice centre, given the hall's button dispatcher.
    std::function<engine::NodePtr(std::function<void(const engine::NodePtr& button)> ontouch_event)>
        mjhall_active;
    // The lucky-word exchange; rulesFirst opens it on its rules page.
    std::function<engine::NodePtr(bool rulesFirst)> mjhall_active_SpringDay;
    // The daily sign-in dialog, drawn from UserInfo's stored sign-in record.
    std::function<engine::NodePtr()> mjhall_loginGift;
    // The new-user seven-day gift, drawn from UserInfo's stored list.
    std::function<engine::NodePtr()> mjhall_newUserSevenGift;
    // The online-time gift list (setInfo fills it).
    std::function<engine::NodePtr()> mjhall_onlineGift;
    // The new-player notice.
    std::function<engine::NodePtr()> mjhall_xinshouGift;
    // A desktop placeholder, visible at once; the hall adds its one hidden.
    std::function<engine::NodePtr()> mjhall_activity_pc;

    // ---- shop ----
    // The first-charge gift pager of the hall screen's first-pay button,
    // which adds it as its child "mjhall_firstGift"; onClose runs after it
    // has closed, however it was closed.
    std::function<engine::NodePtr(std::function<void()> onClose)> mjhall_firstGift;
    // Scrolls an open pager (a node mjhall_firstGift made) to the page of
    // the next tier, after the first-pay level changed.
    std::function<void(const engine::NodePtr& pager)> mjhall_firstGift_updatePageView;

    // ---- hall: screens the hall main screen, its game list and its rooms
    // screens open. Each returns the screen ready to show (nullptr: none);
    // the hall names it and adds it. An empty slot opens nothing. ----

    // The personal centre, with the hall as its parent.
    std::function<engine::NodePtr(const engine::NodePtr& hall)> hall_new_grzx;
    // The noble dialog; its buttons go through the hall's dispatcher.
    std::function<engine::NodePtr(std::function<void(const engine::NodePtr& button)> dispatcher)>
        mjhall_nobleLayer;
    // Fills an open noble dialog (a node mjhall_nobleLayer made) with the reply.
    std::function<void(const engine::NodePtr& layer, const bs::client::GetNobleRewardRsp& reply)>
        mjhall_nobleLayer_setInfo;
    // The bag of goods; jumptoMatch opens the match lobby.
    std::function<engine::NodePtr(std::function<void()> jumptoMatch)> mjhall_pocket;
    // The real-name form.
    std::function<engine::NodePtr()> redBag_verifyID;
    // The phone-binding dialog.
    std::function<engine::NodePtr()> redBag_bindPhone;
    // The share panel that the hall keeps as its child "shareLayer", hidden.
    std::function<engine::NodePtr()> common_layer_share;
    // ---- promoter centre ----
    // The promoter centre of the hall's promoter button, added to the hall
    // screen (the parent) without a name and shown.
    std::function<engine::NodePtr(const engine::NodePtr& parent)> LayerTGMain;
    // Drops the promoter data cached for this stay (the hall calls it as it
    // exits).
    std::function<void()> DataSpreaderMgr_reset;

    // ---- matches ----
    // The entry guidance of a room (its limits; a bean room is judged by
    // beans) and of a match plan: true when a guidance dialog opened and the
    // entry must stop; unset lets every entry through.
    std::function<bool(std::int64_t minimum, std::optional<std::int64_t> maximum, bool paysInBeans)>
        isCanEnterNormal;
    std::function<bool(std::int64_t planId)> isCanEnterMatch;
    // The match list of a game tile of screen mode 2, showing the plans the
    // hall gives for the tile's page (those UserInfo holds for it, with the
    // plans of the pages folded into it); the hall pushes it in a scene of
    // its own.
    std::function<engine::NodePtr(std::int64_t pageId, const std::vector<core::PlanNode>& plans)>
        MatchRoomNewList;
    // The hall's sign-up dialog of a cycle-match plan, named
    // MatchSignDetailTarget::kName and filled from UserInfo (sign state,
    // signed count, start time, title, prizes) and the plan's fee text; its
    // buttons call the action with true for a cancel.
    std::function<engine::NodePtr(std::int64_t planId, const std::string& showJoin,
                                  std::function<void(bool cancel)> action)>
        redBag_matchSignDetailView;
    // The leaderboard over the boards UserInfo holds.
    std::function<engine::NodePtr()> RankLayer;
    // The mail-send dialog to the player of a rank entry ("userid", "gameid").
    std::function<engine::NodePtr(const nlohmann::json& receiver)> redBag_mailLayer;

    // ---- hall start-up: the lucky bag ----
    // The lucky-bag prize dialog showing this bag goods node.
    std::function<engine::NodePtr(pugi::xml_node goods)> hall_new_fudaiDlg;
    // The bag goods list of the phone web API ("getgoodstabs"); the callback
    // gets the list element, valid while it runs.
    std::function<void(std::function<void(pugi::xml_node list)> callback)> requestGoodstabs;

    // The running App's neighbours, created on first use.
    static PlazaNeighbours& get();
    // The running App's neighbours when some are set; nothing without them
    // or without a running App (a hall screen made on its own).
    static PlazaNeighbours* find();
};

}  // namespace hall
