#include "core/TipSink.h"

#include "core/App.h"
#include "engine/Log.h"

namespace core {

TipSink& TipSink::get() { return App::get().lazy<TipSink>(); }

void TipSink::tip(const std::string& text, int mode) const {
    if (onTip) {
        onTip(text, mode);
        return;
    }
    engine::logLine("tip (no tip box yet): %s", text.c_str());
}

}  // namespace core
