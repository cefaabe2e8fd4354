#pragma once
// Where the hub's hooks and web replies find their targets again at the
// moment they act: replies often arrive after the screen that asked has
// gone, so nothing is held between a request and its reply. Each lookup
// gives nothing when the node or the interface is not there.
#include <memory>
#include <utility>

#include "engine/Node.h"
#include "hub/DataTransHooksTarget.h"

namespace hub {

class DataTrans;

class DataTransHooksLookup {
  public:
    using TargetPtr = std::shared_ptr<DataTransHooksTarget>;

    static constexpr const char* kTarnView = "Kelgameview_tarnddz";
    static constexpr const char* kTarnRooms = "roomsLayer_tarnddz";

    // The running App's hub; nullptr when the assembly has none.
    static DataTrans* hub();
    // The hub's hall controller, as a target.
    static TargetPtr hallController();
    // The hall main screen of the hall controller, as a node and as a target.
    static engine::NodePtr hallScreenNode();
    static TargetPtr hallScreen();
    // The rooms layer of a downloaded game's view on the running scene.
    static TargetPtr tarnRoomsLayer();
    // The running game client, as a target.
    static TargetPtr gameClient();

    // Runs fn with the target when it is there and offers the operation.
    template <class Fn>
    static bool call(const TargetPtr& target, HookOp op, Fn&& fn) {
        if (!target || !target->offers(op)) return false;
        std::forward<Fn>(fn)(*target);
        return true;
    }

    // A target view of the node, sharing its ownership.
    static TargetPtr asTarget(const engine::NodePtr& node);
};

}  // namespace hub
