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
//     auto& neighbours = hall::PlazaNeighbours::get();
//     neighbours.redBag_shop = [](std::function<void()> onClose) { ... };
//
// A service of core::App, created on first use.
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/Node.h"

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

    // personal centre
    // The personal centre of the hall's face button; the hall names it
    // "my_grzx" and adds it to the hall screen.
    std::function<engine::NodePtr()> hall_new_grzx;
    // The bag of the bag buttons, given the opener's jump to the match lobby
    // (empty: the ticket row only closes the bag); the opener names and adds it.
    std::function<engine::NodePtr(std::function<void()> jumptoMatch)> mjhall_pocket;

    // The running App's neighbours, created on first use.
    static PlazaNeighbours& get();
    // The running App's neighbours when some are set; nothing without them
    // or without a running App (a hall screen made on its own).
    static PlazaNeighbours* find();

    // promoter centre
    // The promoter centre of the hall's promoter button, added to the hall
    // screen (the parent) without a name and shown.
    std::function<engine::NodePtr(const engine::NodePtr& parent)> LayerTGMain;
};

}  // namespace hall
