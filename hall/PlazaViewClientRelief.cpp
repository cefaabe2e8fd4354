// Replies of command kind Client about relief, relive cards, item giving and
// the promotion tasks.
#include <map>
#include <nlohmann/json.hpp>

#include "client.pb.h"
#include "core/FundId.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunChannel.h"
#include "engine/Director.h"
#include "hall/PlazaNeighbours.h"
#include "hall/PlazaReplyKit.h"
#include "hall/PlazaView.h"
#include "hall/PlazaViewClientParts.h"

namespace hall {
namespace {

using namespace kit;
namespace CL = core::cmd::CMDID_Client;

// Shown alone while the store review state is on, where onTopUpFailed opens no dialog and this
// wording leaves out any mention of sharing.
constexpr const char* kTopUpReview = "您的金豆不足,请充值后再来";
// The Windows wording of the share offer: it sends the player to the phone client to share, where
// other platforms get a text with the current gold in it.
constexpr const char* kShareForCardWindows =
    "您的金豆不足，请充值后再来或登录手机端分享获得复活机会";

// Reads the gold at the moment of the call, so UserInfo must be up to date first: with ll_gold at
// 350 the text is "您的金豆不足350,请充值后再来".
std::string chargeTip() {
    return "您的金豆不足" + std::to_string(user().ll_gold) + ",请充值后再来";
}

// ---- dialogs of the shop and rewards subsystems ----

void openNamed(engine::NodePtr dialog, const char* name) {
    // A factory may return no dialog; then nothing is named or added to the scene.
    if (!dialog) return;
    // The name is set before the dialog joins the scene, as open dialogs are looked up by name
    // (see the sceneChild calls below).
    dialog->setName(name);
    hub().addChildToScence(dialog);
}

// The shop's close puts the player back where the relief failed: out of a
// running game to the rooms or the hall, as before; in the hall the shop
// simply goes (leaving a scene there would pop the hall itself and drop the
// player to the logon screen).
void openShop() {
    // The neighbour's factory may be unset; then no shop opens, and callers still show their tip.
    const auto& shop = PlazaNeighbours::get().redBag_shop;
    if (!shop) return;
    // The callback asks runningGame when the shop calls it, not when the shop opens, so a game
    // that has ended meanwhile is not left a second time.
    openNamed(shop([] {
                  if (hub().runningGame()) hub().BackToPlaze();
              }),
              "shop");
}

// Does nothing when the factory is unset. Unlike the shop, this dialog gets no close callback, so
// closing it triggers no way back to the hall from here.
void openChargeGift() {
    const auto& gift = PlazaNeighbours::get().redBag_chargeGift;
    if (gift) openNamed(gift(), "chargeGift");
}

void openReviveTasks() {
    const auto& activity = PlazaNeighbours::get().redBag_activity;
    if (activity) openNamed(activity(2), "activity");
}

// ---- relief (subs 21 and 15) ----

std::string reliefCardName(const bs::client::GoldSuccorRsp& reply) {
    // More than a lookup: the value 0 also removes a card from the user's data, so call this once
    // per reply. 0 gives "银卡", 1 gives "月卡", and any other value, say 5, gives "复活卡".
    if (reply.monthcard_everyday_times() == 0) {
        // The silver card valid today is the one used up.
        user().changeData("cards", "remove");
        return "银卡";
    }
    if (reply.monthcard_everyday_times() == 1) return "月卡";
    return "复活卡";
}

// Runs for op type 2 with ok set. With to_diamond 2000 and left_times2 3 the tip says that the
// gold was filled up to 2000 and that 3 cards remain today.
void onToppedUp(const bs::client::GoldSuccorRsp& reply) {
    core::UserInfo& ui = user();
    ui.free_times = reply.free_times();
    ui.left_times = reply.left_times2();
    ui.share_times = reply.share_times();
    // Kept in a local because naming the card may also remove it; a second call for the same reply
    // would remove another one.
    const std::string card = reliefCardName(reply);
    tip("金豆不足，系统已自动消耗您一张" + card + "，补足至" + std::to_string(reply.to_diamond()) +
        ",\n今日剩余 " + std::to_string(reply.left_times2()) + " 张复活卡可使用!");
    builders().onSend_QueryBondCountReq(1);
}

// Op type 0 only copies the counters and the gold, type 2 reports a top-up that worked or failed.
// Any other type updates nothing but monthcard_today_left and the activity view.
void onGoldSuccor(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::GoldSuccorRsp>(data);
    core::UserInfo& ui = user();
    ui.monthcard_today_left = reply.monthcard_today_left();
    if (reply.op_type() == 0) {
        ui.free_times = reply.free_times();
        ui.left_times = reply.left_times2();
        // This is the gold that chargeTip and onTopUpFailed print later, and the share and charge
        // counts stored beside it steer which dialog a failure opens.
        ui.ll_gold = reply.to_diamond();
        ui.actionShareCount = reply.act1_count();
        ui.actionChargeCount = reply.act3_count();
        ui.share_times = reply.share_times();
    } else if (reply.op_type() == 2 && reply.ok()) {
        onToppedUp(reply);
    } else if (reply.op_type() == 2) {
        // With bCharge_6Yuan set the player gets the ordinary shop, otherwise the charge gift;
        // onTopUpFailed makes the same choice.
        if (ui.bCharge_6Yuan) {
            openShop();
            tip(chargeTip());
        } else {
            openChargeGift();
        }
        // One box: the server's text replaces the shop's.
        tip(reply.result_info());
    }
    // Comes last and for every op type, so that the view is refreshed after the new counters are
    // stored.
    view.refreshTargetView("activity");
}

// Picks one way to get gold from state stored earlier. With actionShareCount 0 and share_times 2
// the player is offered the share tasks; with actionShareCount 1, or share_times 0, it is the shop
// or the charge gift.
void onTopUpFailed() {
    core::UserInfo& ui = user();
    const bool review = core::isStoreReview();
    if (ui.actionShareCount < 1 && ui.share_times > 0) {
        if (review) {
            tip(kTopUpReview);
            return;
        }
        openReviveTasks();
        tip(globals().isWindows()
                ? std::string(kShareForCardWindows)
                : "您的金豆不足" + std::to_string(ui.ll_gold) + ",分享后可获得一张复活银卡");
    } else if (ui.bCharge_6Yuan || review) {
        // Review state leads here even without bCharge_6Yuan, so the charge gift is never opened
        // by this function during a review.
        openShop();
        tip(chargeTip());
    } else {
        openChargeGift();
    }
}

// Failure is told by a non-empty result_info, not by result_code: that field carries the number of
// cards left today, which goes into left_times and into the success tip.
void onGoldSuccorResult(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::client::GoldSuccorResultInd>(data);
    core::UserInfo& ui = user();
    ui.left_times = reply.result_code();
    if (!reply.result_info().empty()) {
        onTopUpFailed();
        return;
    }
    // Both the stored balance and the one shown in the game take the same value; setting only one
    // would let them drift apart.
    ui.redBag_diamond = reply.current_gold();
    hub().UpdateMyGoldInGame(reply.current_gold());
    // A top-up may have used up a card, so the list is fetched again and onReliveCardList replaces
    // the stored one.
    builders().onSend_GetReliveCardListReq();
    const std::string gold = std::to_string(reply.current_gold());
    if (core::isStoreReview())
        tip("金豆不足，系统已自动为您补足至" + gold + ",\n请继续游戏");
    else
        tip("金豆不足，系统已自动消耗您一张复活卡，补足至" + gold + ",\n今日剩余 " +
            std::to_string(reply.result_code()) + " 张复活卡可使用!");
}

// ---- relive cards (subs 58, 60, 68) ----

void onReliveCardList(PlazaView& view, const std::string& data) {
    // A non-zero result leaves the stored cards and times as they were, without a message.
    const auto reply = parse<bs::client::GetReliveCardListRsp>(data);
    if (reply.result() != 0) return;
    core::UserInfo& ui = user();
    ui.redBag_monthCardTime = reply.relive_vip_expire_time();
    ui.monthcard_today_left = reply.relive_vip_today_left();
    view.refreshTargetView("monthVIP");
    if (PlazaRoutes::sceneChild("monthVIP")) raise("BuyVIP");
    ui.setMyCards(core::protoTrans::RepeatedToTable<bs::client::ReliveCardItem>(reply.cards()));
    // The super cards come from the count in UserInfo, not from this reply, so they are added
    // after setMyCards has stored the reply's list. With a count of 0 no entry is added.
    if (ui.redBag_superCards > 0)
        ui.changeData("cards", "add", int64_t{core::kFundSuperReliveCard}, ui.redBag_superCards);
}

// The icon of the used card, inside the tip box that reports the use.
void showUsedCardIcon(int cardType) {
    // Needs the tip box to be in the scene already, so call it after tip. Without a factory, a box
    // or an icon it quietly does nothing. On a 1280 by 720 window the icon's position is (800,
    // 340).
    const auto& icon = PlazaNeighbours::get().myCard_getIcon;
    engine::NodePtr box = PlazaRoutes::sceneChild("tipDlg");
    if (!icon || !box) return;
    engine::NodePtr node = icon(cardType);
    if (!node) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    node->setPosition(win.width / 2 + 160, win.height / 2 - 20);
    box->addChild(node);
}

// The bag's card actions wait for the answer about their own card: the
// confirmations and refusals name the card id and kind the reply is about.
nlohmann::json aboutCard(int64_t cardId, int64_t cardType) {
    // For id 7 and kind 2 the result is the object {"card_id": 7, "card_type": 2}.
    return nlohmann::json{{"card_id", cardId}, {"card_type", cardType}};
}

// The super relive card has one number for both id and kind: the events below pass it twice, and
// changeData takes it as the card's id.
constexpr int64_t kFund99 = core::kFundSuperReliveCard;

// The tip opens first, on success and refusal alike, since showUsedCardIcon looks for its box at
// the end. A refusal changes no stored data and only raises USE_REFUSED.
void onUseReliveCard(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::UseReliveCardRsp>(data);
    tip(reply.result_info());
    const nlohmann::json card = aboutCard(reply.req().card_id(), reply.req().card_type());
    if (reply.result() != 0) {
        raise("USE_REFUSED", card);
        return;
    }
    core::UserInfo& ui = user();
    ui.left_times = reply.relive_count_left();
    ui.redBag_diamond = reply.diamond_left();
    view.refreshFundInfo();
    // The card leaves the stored list before USE is raised, so a listener that reads the list no
    // longer finds it.
    ui.changeData("cards", "remove", reply.req().card_id());
    raise("USE", card);
    showUsedCardIcon(reply.req().card_type());
}

// Like onUseReliveCard, but several cards can go at once: a use_count of 3 removes 3. It leaves
// left_times alone and adds no icon to the tip.
void onUseFund99ReliveCard(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::UseFund99ReliveCardRsp>(data);
    tip(reply.result_info());
    if (reply.result() != 0) {
        raise("USE_REFUSED", aboutCard(kFund99, kFund99));
        return;
    }
    user().redBag_diamond = reply.current_diamond();
    view.refreshFundInfo();
    user().changeData("cards", "remove", kFund99, int64_t{reply.use_count()});
    raise("USE", aboutCard(kFund99, kFund99));
}

// ---- giving items, promotion tasks ----

void onPlayerNickName(PlazaView&, const std::string& data) {
    // Only looks up the receiver; no card is given or removed here. The event carries what a
    // confirmation needs to show: photo, name, id and count.
    const auto reply = parse<bs::client::GetPlayerNickNameRsp>(data);
    if (reply.result() != 0) {
        tip(reply.result_info());
        // The give dialog may ask again at once.
        raise("GIVE_CONFIRM_REFUSED", nlohmann::json::object());
        return;
    }
    raise("GIVE_CONFIRM", nlohmann::json{{"url", reply.to_photo_url()},
                                         {"nickname", reply.to_nick_name()},
                                         {"userid", reply.to_user_id()},
                                         {"count", reply.give_count()}});
}

// Cards are removed only after the server has granted the gift, by its give_count. No balance
// changes, so the funds are not refreshed.
void onGiveFund99ReliveCard(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::client::GiveFund99ReliveCardRsp>(data);
    tip(reply.result_info());
    if (reply.result() != 0) {
        raise("GIVE_REFUSED", aboutCard(kFund99, kFund99));
        return;
    }
    user().changeData("cards", "remove", kFund99, int64_t{reply.give_count()});
    raise("GIVE", aboutCard(kFund99, kFund99));
}

void onExtensionTask(PlazaView&, const std::string& data) {
    auto reply = parse<bs::client::GetExtensionTaskRsp>(data);
    // The missions must be taken from the reply before the next statement moves it away.
    auto missions = core::protoTrans::RepeatedToTable<bs::client::Extensions>(reply.extensions());
    user().setExtendInfo(std::move(reply), std::move(missions));
}

// Neither event carries data, and the funds are refreshed only after a granted award.
void onDrawExtensionGift(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::DrawExtensionGiftRsp>(data);
    if (reply.result() != 0) {
        tip(reply.result_info());
        // The invite dialog's wait ends with the refusal.
        raise("GET_EXTENSION_AWARD_REFUSED");
        return;
    }
    raise("GET_EXTENSION_AWARD");
    view.refreshFundInfo();
}

// Built on the first call and shared by all later ones. A new reply needs a handler above and a
// row here, or dispatch finds no entry for it.
const ReplyTable& rows() {
    static const ReplyTable table = {
        {CL::IDGoldSuccorRsp, {onGoldSuccor, false}},
        {CL::IDGoldSuccorResultInd, {onGoldSuccorResult, false}},
        {CL::IDGetReliveCardListRsp, {onReliveCardList, true}},
        {CL::IDUseReliveCardRsp, {onUseReliveCard, true}},
        {CL::IDUseFund99ReliveCardRsp, {onUseFund99ReliveCard, true}},
        {CL::IDGetPlayerNickNameRsp, {onPlayerNickName, true}},
        {CL::IDGiveFund99ReliveCardRsp, {onGiveFund99ReliveCard, false}},
        {CL::IDGetExtensionTaskRsp, {onExtensionTask, false}},
        {CL::IDDrawExtensionGiftRsp, {onDrawExtensionGift, false}},
    };
    return table;
}

}  // namespace

// Passes on dispatch's answer, which tells the caller whether this group took the reply.
bool client::onRelief(PlazaView& view, int subid, const std::string& data) {
    return dispatch(rows(), view, subid, data);
}

}  // namespace hall
