#include "hall/PlazaRoutes.h"

#include "core/UserInfo.h"
#include "hall/TarnRoomsLayerTarget.h"
#include "hub/DataTrans.h"

namespace hall {
namespace {

engine::NodePtr childOf(const engine::NodePtr& node, const std::string& name) {
    return node ? node->getChildByName(name) : nullptr;
}

}  // namespace

engine::ScenePtr PlazaRoutes::scene() { return hub::DataTrans::currentScene(); }

engine::NodePtr PlazaRoutes::sceneChild(const std::string& name) {
    // The scene as the Director holds it: a lookup takes no count of it.
    const engine::ScenePtr& current = hub::DataTrans::currentScene();
    return current ? current->getChildByName(name) : nullptr;
}

engine::NodePtr PlazaRoutes::roomsScreen() { return childOf(sceneChild(kRoomsView), kRoomsView); }

engine::NodePtr PlazaRoutes::runningGame() {
    engine::NodePtr view = sceneChild(kGameView);
    return view ? view->getChildByTag(core::UserInfo::getInstance().cur_att_sessionid) : nullptr;
}

engine::NodePtr PlazaRoutes::tarnRoomsLayer() {
    // Asked on every balance reply: the names are made once.
    static const std::string kView = TarnRoomsLayerTarget::kView;
    engine::NodePtr view = sceneChild(kView);
    if (!view) return nullptr;
    static const std::string kName = TarnRoomsLayerTarget::kName;
    return childOf(view, kName);
}

}  // namespace hall
