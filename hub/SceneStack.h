#pragma once
// The hub's scene stack: the logon scene at the bottom, the hall scene over
// it and the game scene on top, each a scene whose host view holds the
// screen's node. It keeps weak handles to the logon screen, the hall
// controller and the running game client; a handle whose node has left the
// stack counts as gone, so the hub never talks to the content of a popped
// scene.
//
// Owned by DataTrans, which decides when a scene comes and goes; this class
// only pushes, pops and remembers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace hub {

class GameClient;
class HallController;
class LogonScreen;

class SceneStack {
  public:
    // The host view of the game scene, whose child is the game client.
    static constexpr const char* kGameView = "KelGameView";

    // ---- handles ----

    // Each handle keeps its node alive while the caller holds it.
    engine::NodePtr logonNode() const { return logonNode_.lock(); }
    std::shared_ptr<LogonScreen> logon() const;
    engine::NodePtr hallNode() const;
    std::shared_ptr<HallController> hall() const;
    // The hall controller also while its scene is on its way out.
    HallController* hallEvenLeaving() const;
    engine::NodePtr gameNode() const;
    std::shared_ptr<GameClient> game() const;
    // The running game client when its tag is the session; every game
    // message of the table is looked up this way.
    std::shared_ptr<GameClient> gameOfSession(int64_t session) const;

    // The top of the stack: the running scene, or the one coming in, as the
    // Director holds it.
    static const engine::ScenePtr& currentScene();
    // Whether the scene on top holds the game view.
    static bool gameOnTop();

    // ---- pushing ----

    // The logon layer in its host view "KelLogonView"; its level is where
    // a return to the logon view pops to.
    void pushLogon(const engine::NodePtr& layer);
    // The hall controller (its node must implement HallController) in the
    // host view "KelHallView".
    void pushHall(const engine::NodePtr& hall);
    // The game client in the game view; routed to from now on, also while
    // the transition still runs.
    void pushGame(const engine::NodePtr& game, engine::Transition transition);

    // ---- leaving ----

    // Removes the named child of the scene on top and forgets the game.
    void removeByName(const std::string& name);
    // Pops the game scene when it is on top; true when it was. A quit that
    // comes when the game has already gone must not take the hall or the
    // rooms with it.
    bool leaveGameScene();
    // Pops back to the logon scene and forgets the hall and the game.
    void popToLogon();
    static void popScene();

  private:
    static void pushContent(const engine::NodePtr& content, const std::string& viewName,
                            engine::Transition transition = {});

    engine::NodeWeak logonNode_;
    mutable engine::NodeWeak hallNode_;
    // The controller interface of hallNode_'s node, cast once when it is set:
    // every server message asks for it.
    HallController* hallTyped_ = nullptr;
    mutable engine::NodeWeak gameNode_;
    // Its game interface, cast once when it is set (nullptr when it has none).
    GameClient* gameTyped_ = nullptr;
    size_t logonLevel_ = 0;
};

}  // namespace hub
