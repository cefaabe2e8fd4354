#include "core/customWidget.h"

#include <optional>

#include "core/HelpHooks.h"
#include "core/eventConfig.h"

namespace core {
namespace {

constexpr float kPressedScale = 0.9f;

struct CustomTouch {
    CustomTouchCallback callback;
    bool scaleOnPress = true;
    // Kept with the widget, so that a key the bridge draws for a record
    // without one stays the same for every click.
    std::optional<EventRecord> record;
};

void report(CustomTouch& touch) {
    if (!touch.record) return;
    if (auto& eventWithId_Ex = HelpHooks::get().eventWithId_Ex) eventWithId_Ex(&*touch.record);
}

}  // namespace

engine::ui::Widget& onCustomTouch(engine::ui::Widget& widget, CustomTouchCallback callback,
                                  bool scaleOnPress, const EventRecord* record) {
    auto touch = std::make_shared<CustomTouch>();
    touch->callback = std::move(callback);
    touch->scaleOnPress = scaleOnPress;
    if (record) touch->record = *record;

    using Type = engine::ui::Widget::TouchEventType;
    widget.addTouchEventListener([touch](engine::ui::Widget* sender, Type type) {
        // The callback may replace this handler or close the screen; the
        // state and the widget stay alive until the handler is done.
        std::shared_ptr<CustomTouch> keep = touch;
        engine::NodePtr hold = sender->shared_from_this();
        switch (type) {
            case Type::BEGAN:
                if (keep->scaleOnPress) sender->setScale(kPressedScale);
                break;
            case Type::MOVED:
            case Type::CANCELED:
                if (keep->scaleOnPress) sender->setScale(1);
                break;
            case Type::ENDED:
                if (keep->scaleOnPress) sender->setScale(1);
                if (keep->callback) keep->callback(*sender);
                report(*keep);
                break;
        }
    });
    return widget;
}

}  // namespace core
