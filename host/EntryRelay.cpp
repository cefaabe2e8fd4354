#include "host/EntryRelay.h"

#include "engine/ErrorBoundary.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "gate.pb.h"

namespace host {

EntryRelay::EntryRelay() : slot_(std::make_shared<Slot>()) {}

EntryRelay::~EntryRelay() { slot_->entry = nullptr; }

void EntryRelay::setEntry(ScriptEntry* entry) { slot_->entry = entry; }

ScriptEntry* EntryRelay::entry() const { return slot_->entry; }

ScriptEntry* EntryRelay::liveEntry(const std::weak_ptr<Slot>& weak, const std::string& what) {
    auto slot = weak.lock();
    ScriptEntry* entry = slot ? slot->entry : nullptr;
    // Only the kind of call is logged, never its content.
    if (!entry) engine::logLine("host: no script entry, %s dropped", what.c_str());
    return entry;
}

// A failing message is caught by the queue's boundary around the task and
// goes to the error handler with the trace of where it failed; the next
// task runs as usual.
void EntryRelay::postServerMessage(std::string bytes) {
    std::weak_ptr<Slot> weak = slot_;
    engine::MainThreadQueue::instance().post([weak, bytes = std::move(bytes)] {
        if (ScriptEntry* entry = liveEntry(weak, "server message")) {
            engine::TraceScope scope("reveDataFromC");
            entry->reveDataFromC(bytes);
        }
    });
}

void EntryRelay::postServerEnvelope(bs::gate::TransferDataReq envelope) {
    std::weak_ptr<Slot> weak = slot_;
    // The task must be copyable; the envelope is shared, not copied.
    auto held = std::make_shared<const bs::gate::TransferDataReq>(std::move(envelope));
    engine::MainThreadQueue::instance().post([weak, held = std::move(held)] {
        if (ScriptEntry* entry = liveEntry(weak, "server message")) {
            engine::TraceScope scope("reveDataFromC");
            entry->reveEnvelope(*held);
        }
    });
}

void EntryRelay::postGlobalCall(std::string name, BridgeArgs args) {
    std::weak_ptr<Slot> weak = slot_;
    engine::MainThreadQueue::instance().post(
        [weak, name = std::move(name), args = std::move(args)] {
            if (ScriptEntry* entry = liveEntry(weak, "call of " + name)) {
                engine::guarded(name.c_str(), [&] { entry->callGlobal(name, args); });
            }
        });
}

}  // namespace host
