#include "core/ScriptEntryImpl.h"

#include "core/App.h"
#include "core/HostCallbacks.h"
#include "core/HubEntry.h"
#include "engine/ErrorBoundary.h"
#include "host/NativeHost.h"

namespace core {

ScriptEntryImpl::ScriptEntryImpl(host::NativeHost& host, HubEntry& hub) : host_(host), hub_(hub) {
    host_.setScriptEntry(this);
}

ScriptEntryImpl::~ScriptEntryImpl() { host_.setScriptEntry(nullptr); }

ScriptEntryImpl& ScriptEntryImpl::get() { return App::get().service<ScriptEntryImpl>(); }

void ScriptEntryImpl::reveDataFromC(const std::string& bytes) {
    engine::TraceScope scope("Kel_PostData");
    hub_.Kel_PostData(bytes);
}

void ScriptEntryImpl::reveEnvelope(const bs::gate::TransferDataReq& envelope) {
    engine::TraceScope scope("Kel_PostData");
    hub_.Kel_PostEnvelope(envelope);
}

void ScriptEntryImpl::onresult(const std::string& json) {
    engine::guarded("onresult", [&] { HostCallbacks::get().call("onresult", {json}); });
}

void ScriptEntryImpl::callGlobal(const std::string& name, const host::BridgeArgs& args) {
    engine::guarded(name.c_str(), [&] { HostCallbacks::get().call(name, args); });
}

void sendGameDataToC(int data_id, const std::string& bytes) {
    ScriptEntryImpl::get().hub().sendGameDataToC(data_id, bytes);
}

}  // namespace core
