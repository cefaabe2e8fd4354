/*
 * Writes the week card's label from the user's state and claims the day's gold. A claim sets a
 * pending flag, starts a timer that can free it, and sends a signed request. The reply frees the
 * flag and, on success, asks for the new balance, shows the amount, changes the label and reloads
 * the user's info. The reply can come after the screen has gone, so it touches the card only while
 * the screen's weak pointer still locks.
 */
#include "hall/HallWeekCard.h"

#include <string>

#include "bridge/help.h"
#include "core/Loading.h"
#include "core/PasswordHash.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/WebApiReply.h"
#include "core/sendMyHttpReq.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"

namespace hall {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }
bridge::help& help() { return bridge::help::getInstance(); }
hub::DataTrans& hubOf() { return hub::DataTrans::getInstance(); }

}  // namespace

// An IsReceiveWeekCard other than 0 or 1, with card days left, keeps the present text. Before
// adoptLabel has given a label nothing happens.
void HallWeekCard::ReFrshUserInfo() {
    if (!weekText) return;
    if (user().weekCardDay == 0 || user().IsReceiveWeekCard == 1)
        weekText->setString("幸运周卡");
    else if (user().IsReceiveWeekCard == 0)
        weekText->setString("领取周卡");
}

void HallWeekCard::receiveWeekCard() {
    // One claim until its answer (or the loading time, when no answer comes):
    // a double tap must not claim twice.
    if (weekCardClaimPending_) return;
    weekCardClaimPending_ = true;
    hall_.scheduleOnce([this](float) { weekCardClaimPending_ = false; },
                       core::Loading::kDelaySeconds, "weekCardClaimTimeOut");
    const std::string userid = std::to_string(user().getUserID());
    const std::string password = core::PasswordHash::loginPassword();
    const std::string guid = help().getModelID();
    core::SignedApiRequest request;
    request.set("userid", userid);
    request.set("password", password);
    request.set("guid", guid);
    // "type" is sent but is not among the signed values below.
    request.setUnsigned("type", 1);
    // This action signs guid, password and userid in that order, each as it
    // is sent.
    using Signed = core::SignedApiRequest;
    request.set("sign", Signed::signValues({Signed::wireText(guid), Signed::wireText(password),
                                            Signed::wireText(userid)},
                                           Signed::signingKey()));
    std::weak_ptr<engine::Node> weak = hall_.shared_from_this();
    // The card lives as long as the screen: a live screen is a live card.
    core::sendMyHttpReq(
        "userreceivejb", request, "POST", [weak, this](const core::WebApiReply& reply) {
            if (auto self = weak.lock()) {
                weekCardClaimPending_ = false;
                // Left running, the timer of this claim could fire during a later one and free its
                // flag too early.
                self->unschedule("weekCardClaimTimeOut");
            }
            // A failed reply ends here without a message; the flag is already free, so the player
            // can try again.
            if (!reply.succeeded()) return;
            // From here to the toast nothing of the card is used, so the balance query and the
            // message also happen when the screen has closed meanwhile.
            hub::DataTransBuilders::get().onSend_QueryFundReq(user().getUserID());
            const auto& body = reply.json();
            std::string amount;
            // The amount may come as a string or as a number: "500" and 500 both read 500 in the
            // toast. dump() on a string would keep its quotes, hence the two cases. Without the
            // field the amount is empty.
            if (body.contains("ReceiveJBNum"))
                amount = body["ReceiveJBNum"].is_string() ? body["ReceiveJBNum"].get<std::string>()
                                                          : body["ReceiveJBNum"].dump();
            hubOf().onTipToast("成功领取" + amount + "金币,明天再来哦!");
            // The label changes at once and does not wait for the answer to getUserInfo below.
            if (auto self = weak.lock())
                if (weekText) weekText->setString("幸运周卡");
            hub::DataTransWeb::getInstance().getUserInfo();
        });
}

}  // namespace hall
