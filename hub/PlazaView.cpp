#include "hub/PlazaView.h"

#include "core/App.h"
#include "core/UserInfo.h"
#include "core/protoTrans.h"
#include "hub/DataTrans.h"

namespace hub {

std::shared_ptr<PlazaView> PlazaView::create() {
    auto view = std::make_shared<PlazaView>();
    view->setName("PlazaView");
    return view;
}

void PlazaView::onEnter() {
    engine::Layer::onEnter();
    core::App::get().globals().global_nPosWhenQuitFromGame = 1;
    DataTrans::getInstance().openTimerReceiveResult();
}

void PlazaView::onExit() {
    DataTrans::getInstance().closeTimerReceiveResult();
    engine::Layer::onExit();
}

void PlazaView::onReadData(int apptype, int appid, int kind, int subid, const std::string& data,
                           int64_t session) {
    last_ = Message{apptype, appid, kind, subid, data, session};
    ++count_;
}

void PlazaView::sendSignUp(int64_t planId, bool cancel) {
    const auto* detail = core::UserInfo::getInstance().getMatchDetail(planId);
    if (!detail) return;
    const auto title = core::protoTrans::hallclient_TitleMatchItem(detail->detail_titlematch());
    DataTrans::getInstance().onSend_SignUp(title.app_id(), planId, cancel);
}

}  // namespace hub
