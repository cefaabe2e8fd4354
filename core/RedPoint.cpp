#include "core/RedPoint.h"

#include "core/GlobalFunEvents.h"
#include "engine/ActionInterval.h"

namespace core {
namespace {

engine::ActionPtr pulseAction() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(3), engine::ScaleTo::create(0.1, 1.3f),
        engine::ScaleTo::create(0.1, 0.9f), engine::ScaleTo::create(0.1, 1.1f),
        engine::ScaleTo::create(0.1, 1.0f)));
}

}  // namespace

void RedPoint::bind(const engine::NodePtr& node, Predicate predicate, bool pulse) {
    if (!node) return;
    apply(*node, predicate, pulse);
    registerListenerWithSceneGraph(
        node, [predicate = std::move(predicate), pulse](
                  engine::Node& target, engine::EventCustom&) { apply(target, predicate, pulse); });
}

void RedPoint::apply(engine::Node& node, const Predicate& predicate, bool pulse) {
    if (predicate && predicate()) {
        node.setVisible(true);
        if (pulse) {
            node.stopAllActions();
            node.runAction(pulseAction());
        }
        return;
    }
    node.setVisible(false);
    node.stopAllActions();
}

}  // namespace core
