/*
 * Delivers a tip by the first route that is open: the hook, then the notice target, then the log,
 * so a tip takes one route.
 */
#include "core/TipSink.h"

#include "core/App.h"
#include "core/NoticeTargets.h"
#include "engine/Log.h"

namespace core {

TipSink& TipSink::get() { return App::get().lazy<TipSink>(); }

void TipSink::tip(const std::string& text, int mode) const {
    if (onTip) {
        onTip(text, mode);
        return;
    }
    if (callIfOffered(NoticeTargets::get().DataTrans.onTip, text, mode, nullptr, nullptr)) return;
    engine::logLine("tip (no tip box yet): %s", text.c_str());
}

}  // namespace core
