/*
 * Finds each target afresh from the running App's hub or the running scene, so nothing is kept
 * between calls. The target look-ups all finish in asTarget, and a missing hub, hall, screen,
 * scene or view on the way gives null.
 */
#include "hub/DataTransHooksLookup.h"

#include "core/App.h"
#include "engine/Director.h"
#include "hub/DataTrans.h"
#include "hub/HallController.h"
#include "hub/HallScreen.h"

namespace hub {

DataTrans* DataTransHooksLookup::hub() {
    if (!core::App::exists()) return nullptr;
    return core::App::get().find<DataTrans>();
}

DataTransHooksLookup::TargetPtr DataTransHooksLookup::asTarget(const engine::NodePtr& node) {
    auto* target = dynamic_cast<DataTransHooksTarget*>(node.get());
    // The pointer shares the node's ownership while pointing at its interface part, so a held
    // target keeps the whole node alive. A null node gives a null cast and so nothing.
    return target ? TargetPtr(node, target) : nullptr;
}

DataTransHooksLookup::TargetPtr DataTransHooksLookup::hallController() {
    DataTrans* h = hub();
    return h ? asTarget(h->hallControllerNode()) : nullptr;
}

engine::NodePtr DataTransHooksLookup::hallScreenNode() {
    DataTrans* h = hub();
    if (!h) return nullptr;
    auto hall = h->hallController();
    HallScreen* screen = hall ? hall->newPlazaView() : nullptr;
    // HallScreen is cast across to the node of the same object, whose own shared pointer is then
    // handed out.
    auto* node = dynamic_cast<engine::Node*>(screen);
    return node ? node->shared_from_this() : nullptr;
}

DataTransHooksLookup::TargetPtr DataTransHooksLookup::hallScreen() {
    return asTarget(hallScreenNode());
}

DataTransHooksLookup::TargetPtr DataTransHooksLookup::tarnRoomsLayer() {
    const engine::ScenePtr& scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    engine::NodePtr view = scene->getChildByName(kTarnView);
    return view ? asTarget(view->getChildByName(kTarnRooms)) : nullptr;
}

DataTransHooksLookup::TargetPtr DataTransHooksLookup::gameClient() {
    DataTrans* h = hub();
    return h ? asTarget(h->runningGameNode()) : nullptr;
}

}  // namespace hub
