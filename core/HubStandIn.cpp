/*
 * Stands in for the hub by logging the size of each dropped message, never its contents, and by
 * pushing a new empty scene at every onLogonStart.
 */
#include "core/HubStandIn.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace core {

void HubStandIn::Kel_PostData(const std::string& bytes) {
    engine::logLine("no message hub: server message of %zu bytes dropped", bytes.size());
}

void HubStandIn::sendGameDataToC(int data_id, const std::string& bytes) {
    engine::logLine("no message hub: game message %d of %zu bytes dropped", data_id, bytes.size());
}

void HubStandIn::onLogonStart() {
    engine::Director::getInstance().pushScene(engine::Scene::create());
}

}  // namespace core
