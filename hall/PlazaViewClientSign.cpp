// Replies of command kind Client about the sign-in and the noble rewards.
#include <string>

#include "client.pb.h"
#include "core/App.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunTime.h"
#include "engine/UserDefault.h"
#include "hall/NobleLayerTarget.h"
#include "hall/PlazaReplyKit.h"
#include "hall/PlazaView.h"
#include "hall/PlazaViewClientParts.h"
#include "hall/RewardsTargets.h"

namespace hall {
namespace {

using namespace kit;
namespace CL = core::cmd::CMDID_Client;

void onSigninConfig(PlazaView& view, const std::string& data) {
    auto reply = parse<bs::client::SigninConfigRsp>(data);
    const int result = reply.result();
    user().setSignConfig(std::move(reply));
    if (result != 1) view.newPlazaView()->onSignClick();
}

void onSigninAction(PlazaView& view, const std::string& data) {
    if (parse<bs::client::SigninActionRsp>(data).result() != 0) return;
    raise("SIGN");
    view.refreshFundInfo();
}

// A granted sign-in is kept with the stored record, whether or not a
// dialog is still open to show it, so that the next one shows today signed.
void keepSignedToday() {
    auto record = user().getSignDataRsp();
    if (!record) return;
    record->set_result(1);
    record->set_result_info(LoginGiftTarget::kSignedToday);
    user().setSignDataRsp(*record);
}

void onSignInRsp(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::SignInRsp>(data);
    if (reply.result() == 0) keepSignedToday();
    // The open sign-in dialog shows today as signed only on this answer.
    auto dialog = PlazaRoutes::as<LoginGiftTarget>(
        view.screenNode() ? view.screenNode()->getChildByName(LoginGiftTarget::kName) : nullptr);
    if (dialog) dialog->signInRsp(reply);
    if (reply.result() != 0) return;
    builders().onSend_QueryFundReq();
    builders().requestActivityListReq();
}

// ---- daily sign-in (sub 106) ----

// How often in a row the sign-in configuration was asked again on result 3.
struct SignConfigAskedAgain {
    static constexpr int kMost = 3;
    int count = 0;
};

// The day's logon count, restarted at 1 on a new day.
int logonCountOfToday() {
    const std::string key = std::to_string(user().getUserID()) + "User_Logon_Count";
    core::refreshDataEveryDay(key);
    return engine::UserDefault::getInstance().getIntegerForKey(key, 0);
}

// What follows the sign-in: the lucky-bag gift and the other pop-ups.
void afterSignIn(const std::weak_ptr<engine::Node>& hall, int result, int logonCount) {
    auto node = hall.lock();
    auto* view = node ? dynamic_cast<PlazaView*>(node.get()) : nullptr;
    if (!view) return;
    PlazaScreen& screen = *view->newPlazaView();
    if (result == 2) screen.checkFudaiRealGift();
    screen.checkOtherPopLayer(logonCount);
}

void onSignRewardConfig(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::GetSignRewardConfigRsp>(data);
    const int logonCount = logonCountOfToday();
    user().setSignDataRsp(reply);
    PlazaScreen& screen = *view.newPlazaView();
    screen.newsignOrMrqd();
    const int result = reply.result();
    std::weak_ptr<engine::Node> hall = view.shared_from_this();
    // A server that keeps answering 3 is asked a few times, not forever.
    int& askedAgain = core::App::get().lazy<SignConfigAskedAgain>().count;
    if (result != 3) askedAgain = 0;
    if (result == 3) {
        if (askedAgain >= SignConfigAskedAgain::kMost) return;
        ++askedAgain;
        builders().onSend_GetSignRewardConfigReq(0, 2);
    } else if (result == 2) {
        // The sign-in dialog opens on the first logon of the day only.
        if (logonCount == 1)
            screen.onGetSignData(
                reply, [hall, result, logonCount] { afterSignIn(hall, result, logonCount); });
    } else {
        afterSignIn(hall, result, logonCount);
    }
}

// ---- noble rewards (subs 99 and 101) ----

// The red dot of the VIP task: whether the gift of the user's level (level
// 0 counts as 1) waits to be taken. Entry 1 is level 0; a level without an
// entry counts as taken.
bool nobleGiftWaits(const bs::client::GetNobleRewardRsp& reply) {
    const int level = reply.noble_level() == 0 ? 1 : reply.noble_level();
    if (level < 0 || level >= reply.rewardcfg_size()) return false;
    return reply.rewardcfg(level).is_received() == 0;
}

void onNobleReward(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::GetNobleRewardRsp>(data);
    user().setNobleLevel(reply.noble_level());
    PlazaScreen& screen = *view.newPlazaView();
    screen.refreshVipLevel();
    screen.nobleClick(reply);
    user().setVipTaskState(nobleGiftWaits(reply));
}

void onGiftReceive(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::client::GiftReceiveRsp>(data);
    tip(reply.result_info());
    if (reply.result() != 0) return;
    builders().onSend_GetNobleRewardReq();
    auto noble = PlazaRoutes::as<NobleLayerTarget>(
        view.screenNode()->getChildByName(NobleLayerTarget::kName));
    if (noble) noble->setBtnEnable(reply.want_noblelevel());
    builders().onSend_QueryFundReq();
}

const ReplyTable& rows() {
    static const ReplyTable table = {
        {CL::IDSignInConfigRsp, {onSigninConfig, true}},
        {CL::IDSignInActionRsp, {onSigninAction, true}},
        {CL::IDSignInRsp, {onSignInRsp, false}},  // success is an empty message
        {CL::IDGetSignRewardConfigRsp, {onSignRewardConfig, true}},
        {CL::IDGetNobleRewardRsp, {onNobleReward, true}},
        {CL::IDGiftReceiveRsp, {onGiftReceive, true}},
    };
    return table;
}

}  // namespace

bool client::onSignIn(PlazaView& view, int subid, const std::string& data) {
    return dispatch(rows(), view, subid, data);
}

}  // namespace hall
