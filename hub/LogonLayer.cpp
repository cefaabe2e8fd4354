#include "hub/LogonLayer.h"

#include "client.pb.h"
#include "core/GameCmdDefine.h"
#include "core/protoTrans.h"
#include "hub/DataTrans.h"

namespace hub {

std::shared_ptr<LogonLayer> LogonLayer::create() {
    auto layer = std::make_shared<LogonLayer>();
    layer->setName("LogonLayer");
    return layer;
}

void LogonLayer::onEnter() {
    engine::Layer::onEnter();
    bFirstLogin = true;
}

void LogonLayer::onClientMessage(int, int, int subid, const std::string& data, int64_t) {
    if (subid != core::cmd::CMDID_Client::IDLoginRsp || !bFirstLogin) return;
    const auto reply = core::protoTrans::parseAs<bs::client::LoginRsp>(data);
    if (reply.login_result() != 0) return;
    // A second reply of the same visit must not open a second hall.
    bFirstLogin = false;
    DataTrans::getInstance().onPlazaStart();
}

}  // namespace hub
