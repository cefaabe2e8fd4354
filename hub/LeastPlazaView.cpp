/*
 * Serves as a hall controller without a screen: entering and leaving the scene start and stop the
 * DataTrans result poll, each incoming message overwrites the last one, and sign-ups go out
 * through DataTrans.
 */
#include "hub/LeastPlazaView.h"

#include "core/App.h"
#include "core/UserInfo.h"
#include "core/protoTrans.h"
#include "hub/DataTrans.h"

namespace hub {

std::shared_ptr<LeastPlazaView> LeastPlazaView::create() {
    auto view = std::make_shared<LeastPlazaView>();
    view->setName("PlazaView");
    return view;
}

void LeastPlazaView::onEnter() {
    engine::Layer::onEnter();
    core::App::get().globals().global_nPosWhenQuitFromGame = 1;
    DataTrans::getInstance().openTimerReceiveResult();
}

void LeastPlazaView::onExit() {
    DataTrans::getInstance().closeTimerReceiveResult();
    engine::Layer::onExit();
}

void LeastPlazaView::onReadData(int apptype, int appid, int kind, int subid,
                                const std::string& data, int64_t session) {
    last_ = Message{apptype, appid, kind, subid, data, session};
    ++count_;
}

void LeastPlazaView::sendSignUp(int64_t planId, bool cancel) {
    const auto* detail = core::UserInfo::getInstance().getMatchDetail(planId);
    // A plan whose detail is not held is dropped without a message, since the app id for
    // onSend_SignUp comes from that detail.
    if (!detail) return;
    const auto title = core::protoTrans::hallclient_TitleMatchItem(detail->detail_titlematch());
    DataTrans::getInstance().onSend_SignUp(title.app_id(), planId, cancel);
}

}  // namespace hub
