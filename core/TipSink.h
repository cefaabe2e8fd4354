#pragma once
// How the core and the bridge show the hub's tip box. The hub sits above
// them, so it fills this hook with DataTrans::onTip when it is created; while
// it is unset the tip goes to the hub's tip box of the host-notice targets
// (core::NoticeTargets), and without either (an assembly without a hub) it
// is only written to the log. Filled by hub::DataTrans itself, not by the
// slot table of app/SlotTable.cpp.
//     core::TipSink::get().onTip = [&hub](const std::string& text, int mode) { ... };
#include <functional>
#include <string>

namespace core {

struct TipSink {
    // The tip box with its text and button mode (1: one OK button), no callbacks.
    std::function<void(const std::string& text, int mode)> onTip;

    // The running App's hook, created on first use.
    static TipSink& get();

    void tip(const std::string& text, int mode = 1) const;
};

}  // namespace core
