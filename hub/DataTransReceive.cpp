// The receive path of the hub: the envelope, the current session id, the
// hall controller's first look and the routing by command kind. The
// match-entry messages are MatchEntry's, the host-notice poll NoticePoll's.
#include "core/GameCmdDefine.h"
#include "core/GlobalFunEvents.h"
#include "core/KeptMessage.h"
#include "core/UserInfo.h"
#include "engine/Log.h"
#include "gate.pb.h"
#include "hub/DataTrans.h"
#include "hub/DdsClientHandler.h"
#include "hub/GameClientContract.h"
#include "hub/HallController.h"
#include "hub/HallScreen.h"
#include "hub/LoadingViewOwner.h"
#include "hub/LogonScreen.h"
#include "hub/MatchEntry.h"
#include "hub/NoticePoll.h"

namespace hub {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace MC = core::cmd::CMDID_MatchClient;
namespace CL = core::cmd::CMDID_Client;

core::UserInfo& user() { return core::UserInfo::getInstance(); }

}  // namespace

void DataTrans::Kel_PostData(const std::string& bytes) {
    // The envelope is parsed into the hub's kept message, which keeps its
    // buffers from one message to the next; it is cleared after each, and a
    // large message's buffer is not kept.
    if (!envelope_) envelope_ = std::make_unique<core::KeptMessage<bs::gate::TransferDataReq>>();
    envelope_->read(
        bytes, [this](const bs::gate::TransferDataReq& envelope) { postEnvelope(envelope); },
        [](bs::gate::TransferDataReq& kept) {
            kept.Clear();
            if (kept.data().capacity() > kKeptEnvelopeBytes) kept = bs::gate::TransferDataReq();
        });
}

void DataTrans::Kel_PostEnvelope(const bs::gate::TransferDataReq& envelope) {
    postEnvelope(envelope);
}

void DataTrans::postEnvelope(const bs::gate::TransferDataReq& envelope) {
    if (envelope.att_sessionid() != 0) sessionId_ = envelope.att_sessionid();
    const int64_t session = sessionId_;
    // The hall sees every message first, whatever its kind, also in a game.
    if (auto hall = hallController()) {
        hall->onReadData(envelope.att_apptype(), envelope.att_appid(), envelope.data_cmd_kind(),
                         envelope.data_cmd_subid(), envelope.data(), session);
    }
    route(envelope, session);
}

void DataTrans::route(const bs::gate::TransferDataReq& envelope, int64_t session) {
    const int apptype = envelope.att_apptype();
    const int appid = envelope.att_appid();
    const int subid = envelope.data_cmd_subid();
    switch (envelope.data_cmd_kind()) {
        case Kind::MatchClient:
            onMatchClientMessage(apptype, appid, subid, envelope.data(), session);
            break;
        case Kind::Client:
            onClientMessage(apptype, appid, subid, envelope.data(), session);
            break;
        case Kind::DdsClient:
            if (auto dds = DDSDataTrans) {
                dds->onDDSClientMessage(apptype, appid, subid, envelope.data(), session);
            } else {
                engine::logLine("DdsClient message %d dropped: no DDSDataTrans", subid);
            }
            break;
        default:
            break;
    }
}

void DataTrans::onMatchClientMessage(int, int appid, int subid, const std::string& data,
                                     int64_t session) {
    switch (subid) {
        case MC::IDMatchStart:
            match_->onMatchStart(data, appid, session);
            return;
        case MC::IDEnterMatchRsp:
            match_->onEnterMatchRsp(data, session);
            return;
        case MC::IDBackGameRsp:
            match_->onBackGameRsp(data, session);
            return;
        default:
            break;
    }
    auto game = scenes_.gameOfSession(session);
    if (!game) return;
    switch (subid) {
        case MC::IDRoundStart:
            user().set_table_logic_appid(session, appid);
            if (match_->takeRejoin()) {
                match_->resynchronise(appid, session);
                // The game asked for its data: hand the message to the
                // game running now.
                sendMatchDataToGame(subid, data, session);
                return;
            }
            break;
        case MC::IDOneTurnEvent:
        case MC::IDStageEvent:
            user().set_mp_appid(session, appid);
            break;
        case MC::IDTableStatusInd:
            user().set_table_logic_appid(session, appid);
            break;
        default:
            break;
    }
    // The game found for the session gets it: looked up once per message.
    game->onMatchRead(subid, data, session);
}

void DataTrans::onClientMessage(int apptype, int appid, int subid, const std::string& data,
                                int64_t session) {
    if (subid == CL::IDLoginRsp) {
        if (auto logon = logonLayer()) logon->onClientMessage(apptype, appid, subid, data, session);
        match_->backToTableAfterLogin(data);
        return;
    }
    auto game = runningGame();
    if (!game) return;
    if (subid == CL::IDMessagePrompt) {
        game->onMessagePrompt(data);
    } else if (subid == CL::IDQueryFundRsp) {
        game->onMyUserInfoUpdate(data);
    }
}

void DataTrans::sendMatchDataToGame(int subid, const std::string& data, int64_t session) {
    if (auto game = runningGame()) game->onMatchRead(subid, data, session);
}

// ---- helpers other screens call ----

void DataTrans::hideLoadingView() {
    if (auto hall = hallController()) hall->hideLoadingView();
    if (auto scene = currentScene()) {
        if (auto tarn = scene->getChildByName("Kelgameview_tarnddz")) {
            auto rooms = tarn->getChildByName("roomsLayer_tarnddz");
            if (auto* owner = dynamic_cast<LoadingViewOwner*>(rooms.get()))
                owner->hideLoadingView();
        }
    }
    core::dispatchEventByName("Hide_Loading_View");
}

void DataTrans::UpdateMyGoldInGame(int64_t gold) {
    auto game = runningGame();
    if (game) game->OnUpdateUserGold(1, gold);
}

bool DataTrans::verifyID() {
    auto hall = hallController();
    HallScreen* screen = hall ? hall->newPlazaView() : nullptr;
    return screen ? screen->check() : true;
}

void DataTrans::InviteConfigRsp(const std::string&) {}

// ---- host-notice poll ----

void DataTrans::openTimerReceiveResult() { notices_->open(); }

void DataTrans::closeTimerReceiveResult() { notices_->close(); }

}  // namespace hub
