#include "core/ScriptEntryImpl.h"

#include <exception>

#include "core/App.h"
#include "core/HostCallbacks.h"
#include "core/HubEntry.h"
#include "engine/ErrorBoundary.h"
#include "host/NativeHost.h"

namespace core {
namespace {
constexpr const char* kPostData = "Kel_PostData";
}

ScriptEntryImpl::ScriptEntryImpl(host::NativeHost& host, HubEntry& hub) : host_(host), hub_(hub) {
    host_.setScriptEntry(this);
}

ScriptEntryImpl::~ScriptEntryImpl() { host_.setScriptEntry(nullptr); }

ScriptEntryImpl& ScriptEntryImpl::get() { return App::get().service<ScriptEntryImpl>(); }

void ScriptEntryImpl::reveDataFromC(const std::string& bytes) {
    // Every server message comes this way: the boundary is written out here,
    // with no callable to build. A failure is reported as guarded() reports
    // one, from inside it, under the same frames.
    std::exception_ptr failure;
    {
        engine::TraceScope scope(kPostData);
        try {
            hub_.Kel_PostData(bytes);
            return;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    engine::guarded(kPostData, [&] { std::rethrow_exception(failure); });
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
