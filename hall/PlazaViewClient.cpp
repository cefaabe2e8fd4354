// Replies of command kind Client: the dispatch, and the balances, exchanges,
// logout, safe box, league tables, roll messages, mail, server configuration
// and the personal game list.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "bridge/help.h"
#include "client.pb.h"
#include "core/Clock.h"
#include "core/FundId.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalAnimation.h"
#include "core/GlobalFunChannel.h"
#include "core/PayState.h"
#include "core/UserInfoMatchConfig.h"
#include "core/olvOtherConfig.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "hall/PlazaNeighbours.h"
#include "hall/PlazaReplyKit.h"
#include "hall/PlazaView.h"
#include "hall/PlazaViewClientParts.h"
#include "hall/SafeBoxTarget.h"
#include "host/Host.h"
#include "hub/DataTransHooks.h"
#include "hub/DataTransWeb.h"
#include "hub/GuideDialogInfo.h"

namespace hall {
namespace {

using namespace kit;
namespace CL = core::cmd::CMDID_Client;
using nlohmann::json;

constexpr const char* kGoldNotArrived = "亲爱的小主，金币还未到账，请稍等片刻哦";
constexpr const char* kPaperNotArrived = "亲爱的小主，奖券还未到账，请稍等片刻哦";
constexpr const char* kOtherLogin = "账号在别处登录，是否重新登录？";
constexpr const char* kExchanged = "转换成功!\n请前往微信公众号\"Tarn斗地主\"->福利中心->领取奖励";
constexpr const char* kBankFailed = "金币操作失败";
constexpr const char* kBankDone = "金币操作成功";

// ---- balances (sub 11) ----

// A flash-sale purchase whose balance has not moved yet gets a toast; the
// flags go with the first gold or voucher item either way.
void panicBuyCheck(core::PayState& pay, int64_t stored, int64_t count, const char* toast) {
    if (pay.bPanicBuy && pay.bPanicBuyBack && stored == count) hub().onTipToast(toast);
    pay.bPanicBuy = false;
    pay.bPanicBuyBack = false;
}

void onGoldBeans(PlazaView& view, core::UserInfo& ui, int64_t count) {
    ui.redBag_diamond = count;
    if (!core::IsPGChannel()) return;
    view.newPlazaView()->hideAllChargePopLayer();
    builders().onSend_GetReliveCardListReq();
    if (numberIs(globals().Global_Use_MosaPlaza, 0))
        hub::DataTransWeb::getInstance().redBagFirstGetReq();
    builders().onSend_GoldSuccorReq(0);
}

void onSuperCards(core::UserInfo& ui, int64_t count) {
    if (count > ui.redBag_superCards)
        ui.changeData("cards", "add", int64_t{core::kFundSuperReliveCard},
                      count - ui.redBag_superCards);
    ui.redBag_superCards = count;
}

// The services a balance reply writes, looked up once per reply rather than
// once per item: a reply carries a dozen items.
struct FundTargets {
    core::UserInfo& ui;
    core::PayState& pay;
};

void copyFund(PlazaView& view, FundTargets& to, const bs::types::FundItem& item) {
    core::UserInfo& ui = to.ui;
    const int64_t count = item.count();
    switch (item.id()) {
        case core::kFundBond:
            ui.redBag_bond = count;
            return;
        case core::kFundBeans:
            onGoldBeans(view, ui, count);
            return;
        case core::kFundCoins:
            panicBuyCheck(to.pay, ui.redBag_coin, count, kGoldNotArrived);
            ui.redBag_coin = count;
            return;
        case core::kFundRewardPaper:
            panicBuyCheck(to.pay, ui.rewardPaper, count, kPaperNotArrived);
            ui.rewardPaper = count;
            return;
        case core::kFundSuperReliveCard:
            onSuperCards(ui, count);
            return;
        case core::kFundTicket:
            ui.setTickets(count);
            return;
        case core::kFundZongzi:
            ui.redBag_zongzi = count;
            view.newPlazaView()->showHuodongPocket({{"id", item.id()}, {"count", count}});
            return;
        case 7:
            ui.setBankGold(count);
            return;
        case 14:
            ui.setPlutusCat(count);
            return;
        case 92:
            ui.setIntegralFlow(count);
            return;
        default:
            if (item.id() >= 801 && item.id() <= 809)
                ui.userWords[std::to_string(item.id())] = count;
            return;
    }
}

// The award of a change, shown as it came.
void showChangeAward(const bs::client::QueryFundRsp& reply) {
    core::GlobalAnimation::AwardMap awards;
    for (const auto& fund : reply.change_fund()) putAward(awards, fund.id(), fund.count());
    showAwards(awards);
}

void onQueryFund(PlazaView& view, const std::string& data) {
    // Every game ends with a balance: its reply is read into the kept one,
    // which is done with (and emptied, its buffers kept) before the screens
    // are refreshed.
    view.keptFundReply().read(
        data,
        [&view](const bs::client::QueryFundRsp& reply) {
            if (reply.user_id() != host::current().getUserID()) return;
            FundTargets to{user(), core::PayState::get()};
            for (const auto& item : reply.fund_items()) copyFund(view, to, item);
            if (reply.change_reason() == 3) showChangeAward(reply);
        },
        [](bs::client::QueryFundRsp& kept) { kept.Clear(); });
    PlazaScreen& hall = *view.newPlazaView();
    hall.refreshFundInfo();
    if (SafeBoxTarget* box = hall.safeBox()) box->refreshSafeBoxGold();
    tarnRefreshFundInfo();
    // Raised on every balance reply: the name is made, and looked up, once.
    static const engine::CustomEventName kFundChange("Fund_Change");
    raise(kFundChange);
}

// ---- other balances and exchanges ----

void onRefreshBaseUserInfo(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::RefreshBaseUserInfo>(data);
    view.newPlazaView()->refreshLevel(reply.base_info().vip_level(), reply.vip_expire_time(),
                                      reply.vip_remain_second());
}

void onQueryBondCount(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::QueryBondCountRsp>(data);
    core::UserInfo& ui = user();
    ui.redBag_bond = reply.bond();
    ui.redBag_diamond = reply.diamond();
    if (reply.has_bond2diamond_rate() && reply.bond2diamond_rate() > 0)
        ui.bond2diamond_rate = reply.bond2diamond_rate();
    if (reply.has_bond2gold_rate() && reply.bond2gold_rate() > 0)
        ui.bond2gold_rate = reply.bond2gold_rate();
    if (reply.has_diamond2gold_rate() && reply.diamond2gold_rate() > 0)
        ui.diamond2gold_rate = reply.diamond2gold_rate();
    view.refreshFundInfo();
}

// The exchange code is kept in the store, one record per code.
void keepExchangeCode(const bs::client::ExchangeBondRsp& reply) {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    const std::string key = "cache_ExchangeData" + std::to_string(user().getUserID());
    const std::string record =
        "{price=" + std::to_string(reply.current_count()) + ",code=" + reply.exchange_code() +
        ",time=" + std::to_string(core::Clock::current().nowSeconds()) + "},";
    store.setStringForKey(key, store.getStringForKey(key, "") + record);
    store.flush();
}

void onExchangeBond(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::ExchangeBondRsp>(data);
    if (reply.result_code() != 0) {
        tip(reply.result_info());
        return;
    }
    bridge::help::getInstance().copyToPasteBoard(reply.exchange_code());
    keepExchangeCode(reply);
    hub().onTip(kExchanged, 3);
    // A count whose cents overflow is no count: the balance waits for the
    // next fund reply instead.
    int64_t cents = 0;
    int64_t left = 0;
    if (__builtin_mul_overflow(reply.current_count(), int64_t{100}, &cents) ||
        __builtin_sub_overflow(user().redBag_bond, cents, &left)) {
        engine::logLine("hall: an exchange of %lld bonds is out of range, balance kept",
                        static_cast<long long>(reply.current_count()));
        return;
    }
    user().redBag_bond = left;
    view.refreshFundInfo();
}

void setWalletFund(int type, int64_t count) {
    core::UserInfo& ui = user();
    if (type == core::kFundBond) ui.redBag_bond = count;
    if (type == core::kFundBeans) ui.redBag_diamond = count;
    if (type == core::kFundCoins) ui.redBag_coin = count;
}

void onExchangeOtherFund(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::ExchangeOtherFundRsp>(data);
    if (reply.result_code() != 0) {
        tip(reply.result_info());
        return;
    }
    if (reply.dest_exchange_count() == 0) return;
    setWalletFund(reply.dest_exchange_type(), reply.dest_exchange_count());
    setWalletFund(reply.src_exchange_type(), reply.src_exchange_count());
    view.refreshFundInfo();
}

void onLogout(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::client::LogoutRsp>(data);
    if (reply.logout_reason() != 1) return;
    hub().onTip(kOtherLogin, 1, [] {
        hub().onLogin_change();
        if (globals().isWindows() && numberIs(globals().Global_Use_MosaPlaza, 1))
            hub::DataTransHooks::onAnother_login();
        return true;
    });
}

void onConfigAppChange(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::ConfigAppChangeNotify>(data);
    std::map<std::string, std::string> config;
    for (const auto& pair : reply.configdata()) config[pair.configdata_k()] = pair.configdata_v();
    user().appConfig = std::move(config);
    view.newPlazaView()->setSharePercent();
}

void onBankOperate(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::client::BankOperateRsp>(data);
    raise(SafeBoxTarget::kAnsweredEvent);
    if (!reply.success()) {
        tip(reply.error_info().empty() ? kBankFailed : reply.error_info());
        return;
    }
    tip(kBankDone);
    builders().onSend_QueryFundReq();
}

void onDrawJuBaoPoint(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::client::DrawJuBaoPointRsp>(data);
    if (!reply.result_info().empty())
        tip(reply.result_info());
    else if (reply.result() == 0)
        tip("成功提取" + std::to_string(reply.draw_count()) + "金币");
    else
        tip("提取失败");
    builders().onSend_QueryFundReq();
}

// ---- guidance (sub 107) ----

// The gold followed by the room minimum and, when asked, the maximum of the
// current match detail; a limit the detail does not name stays an empty
// place, so that the maximum is never read as the minimum.
std::vector<std::optional<std::int64_t>> withRoomLimits(std::int64_t gold, bool withMaximum) {
    std::optional<std::int64_t> minimum;
    std::optional<std::int64_t> maximum;
    if (const auto& detail = user().getCurMatchDetail()) {
        const auto config = core::UserInfoMatchConfig::ofDetail(*detail);
        if (auto n = config.number(core::UserInfoMatchConfig::kMinimum))
            minimum = toWhole<std::int64_t>(*n);
        if (auto n = config.number(core::UserInfoMatchConfig::kMaximum))
            maximum = toWhole<std::int64_t>(*n);
    }
    std::vector<std::optional<std::int64_t>> content{gold, minimum};
    if (withMaximum) content.push_back(maximum);
    return content;
}

void onSuccor(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::client::SuccorRsp>(data);
    const auto& firstCharge = PlazaNeighbours::get().isFirstCharge;
    hub::GuideDialogInfo info;
    if (reply.result() > 0) {
        info.nType = core::GuideType::HELPMONEY;
        info.sContent = {reply.game_gold(), reply.insure_gold()};
    } else if (firstCharge && firstCharge()) {
        info.nType = core::GuideType::NOMONEYTOFRISTGIFT;
        info.sContent = withRoomLimits(user().redBag_coin, true);
    } else {
        info.nType = core::GuideType::NOMONEY;
        info.sContent = withRoomLimits(reply.game_gold(), false);
    }
    builders().onSend_QueryFundReq();
    hub().showGuideDialog(info);
}

void onPersonalGameList(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::GetPersonalGameList>(data);
    if (reply.game_list().empty()) return;
    std::vector<bs::client::PersonalGame> list(reply.game_list().begin(), reply.game_list().end());
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.sort_order() < b.sort_order(); });
    view.newPlazaView()->GetPersonalGameList(list);
}

// ---- league tables, roll messages, mail ----

void onLeagueTable(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::GetLeagueTableRsp>(data);
    view.newPlazaView()->setRedbagRankListInfo(reply);
    tarn([&reply](TarnRoomsLayerTarget& layer) { layer.setRedbagRankListInfo(reply); });
}

void onLeagueUserInfo(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::GetLeagueUserInfoRsp>(data);
    if (reply.result() == 0)
        view.newPlazaView()->setRedbagRankUserInfo(reply);
    else
        tip(reply.result_info());
}

void onRollMessage(PlazaView& view, const std::string& data) {
    view.newPlazaView()->addRollMsg(parse<bs::client::RollMessage>(data));
}

void onRichTextPrompt(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::client::RichTextPrompt>(data);
    json kinds = json::array();
    for (int kind : reply.game_kind()) kinds.push_back(kind);
    raise("ROLL_MESSAGE_NOTIFY", json{{"_userdata",
                                       {{"rich_tips", reply.rich_tips()},
                                        {"game_kind", kinds},
                                        {"type", reply.type()},
                                        {"show_area", reply.show_area()}}}});
}

void onMailList(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::client::GetMailListRsp>(data);
    if (reply.result() == 0)
        user().setMailList(core::protoTrans::RepeatedToTable<bs::client::MailItem>(reply.items()));
    else if (reply.result() == 2)
        user().setMailList({});
}

void onDealMail(PlazaView&, const std::string& data) {
    if (parse<bs::client::DealMailRsp>(data).result() == 0) raise("MAIL_RECEIVE");
}

// ---- the table of this group ----

// Made at load, not on first use: every reply of the group reads it.
const ReplyTable kRows = {
    {CL::IDQueryFundRsp, {onQueryFund, false}},
    {CL::IDRefreshBaseUserInfo, {onRefreshBaseUserInfo, false}},
    {CL::IDQueryBondCountRsp, {onQueryBondCount, false}},
    {CL::IDExchangeBondRsp, {onExchangeBond, false}},
    {CL::IDExchangeOtherFundRsp, {onExchangeOtherFund, false}},
    {CL::IDLogoutRsp, {onLogout, false}},
    {CL::IDConfigAppChangeNotify, {onConfigAppChange, false}},
    {CL::IDNewAppDownloadNotify,
     {[](PlazaView&, const std::string& d) { parse<bs::client::NewAppDownloadNotify>(d); }, false}},
    {CL::IDBankOperateRsp, {onBankOperate, false}},
    {CL::IDSendMailRsp,
     {[](PlazaView&, const std::string& d) {
          tip(parse<bs::client::SendMailRsp>(d).result_info());
      },
      false}},
    {CL::IDDrawJuBaoPointRsp, {onDrawJuBaoPoint, false}},
    {CL::IDSuccorRsp, {onSuccor, false}},
    {CL::IDPersonalGameList, {onPersonalGameList, false}},
    {CL::IDGetLeagueTableRsp, {onLeagueTable, true}},
    {CL::IDGetLeagueUserInfoRsp, {onLeagueUserInfo, true}},
    {CL::IDRollMessage, {onRollMessage, true}},
    {CL::IDRichTextPrompt, {onRichTextPrompt, false}},
    {CL::IDGetMailListRsp, {onMailList, true}},
    {CL::IDDealMailRsp, {onDealMail, true}},
    {CL::IDReportOffenseRsp,
     {[](PlazaView&, const std::string& d) { parse<bs::client::ReportOffenseRsp>(d); }, true}},
};

}  // namespace

bool client::onFunds(PlazaView& view, int subid, const std::string& data) {
    return dispatch(kRows, view, subid, data);
}

void PlazaView::onClient(int, int, int, int subid, const std::string& data) {
    if (client::onFunds(*this, subid, data)) return;
    if (client::onRelief(*this, subid, data)) return;
    client::onSignIn(*this, subid, data);
}

}  // namespace hall
