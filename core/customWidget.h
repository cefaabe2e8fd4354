#pragma once
// The one way buttons are wired in the client: onCustomTouch works on every
// widget (button, image, panel, text). A press shrinks the widget to 0.9
// (unless the press effect is turned off), any movement or a release puts it
// back to 1, a release on the widget calls the callback with the widget and
// then reports the click-event record through the bridge; a release off the
// widget calls and reports nothing. The scales are absolute, not relative to
// the widget's scale in its layout.
//
//     core::onCustomTouch(btn_close, [this](engine::ui::Widget&) { close(); });
//     core::onCustomTouch(tile, onTile, false, core::eventConfig::get().record("g_Hall_Shop"));
//
// The widget keeps the callback: capture the screen by raw pointer or weak
// handle, never by an owning handle (that would keep the screen alive).
#include <functional>
#include <memory>

#include "engine/ui/Widget.h"

namespace core {

struct EventRecord;

using CustomTouchCallback = std::function<void(engine::ui::Widget& widget)>;

// Replaces the widget's touch handler. The record (copied; nullptr for none)
// is reported after each call of the callback. Returns the widget.
engine::ui::Widget& onCustomTouch(engine::ui::Widget& widget, CustomTouchCallback callback,
                                  bool scaleOnPress = true, const EventRecord* record = nullptr);

// The same for a widget handle; a missing widget is left alone.
template <class W>
const std::shared_ptr<W>& onCustomTouch(const std::shared_ptr<W>& widget,
                                        CustomTouchCallback callback, bool scaleOnPress = true,
                                        const EventRecord* record = nullptr) {
    if (widget)
        onCustomTouch(static_cast<engine::ui::Widget&>(*widget), std::move(callback), scaleOnPress,
                      record);
    return widget;
}

}  // namespace core
