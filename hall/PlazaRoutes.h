#pragma once
// Where the hall controller's replies find their targets at the moment they
// arrive: replies often come after the screen that asked has gone, so no
// target is held between a request and its reply. Every lookup starts from
// the current scene (the running one, or the one coming in) and gives
// nothing when a node on the way is missing.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace hall {

class PlazaRoutes {
  public:
    static constexpr const char* kRoomsView = "roomsLayer";
    static constexpr const char* kGameView = "KelGameView";

    // The current scene, or nullptr.
    static engine::ScenePtr scene();
    // The current scene's child of that name.
    static engine::NodePtr sceneChild(const std::string& name);
    // The rooms screen: the scene's view "roomsLayer", then its child "roomsLayer".
    static engine::NodePtr roomsScreen();
    // The running game: the scene's view "KelGameView", then its child whose
    // tag is the current session id.
    static engine::NodePtr runningGame();
    // A downloaded game's rooms layer: "Kelgameview_tarnddz", then
    // "roomsLayer_tarnddz".
    static engine::NodePtr tarnRoomsLayer();

    // The node as an interface of T, sharing its ownership; nullptr when the
    // node is missing or does not implement T.
    template <class T>
    static std::shared_ptr<T> as(const engine::NodePtr& node) {
        T* typed = dynamic_cast<T*>(node.get());
        return typed ? std::shared_ptr<T>(node, typed) : nullptr;
    }
};

}  // namespace hall
