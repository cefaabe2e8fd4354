/*
 * Puts a task button on the running game client and plays task notices on it one after another.
 * The queue lives in the button's user data and the animation among its actions, so the state
 * belongs to the node and the methods find it again from there. showTaskPushNotify queues a notice
 * and raises an event; onNotify starts the animation if the button is idle, and onLastFrame
 * removes the shown notice and plays the next. initTaskNotifyBtn must have run first, or notices
 * are dropped.
 */
#include "hub/TaskPushButton.h"

#include <any>

#include "core/App.h"
#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hub/DataTrans.h"
#include "hub/DataTransHooksLookup.h"

namespace hub {
namespace {

engine::NodePtr runningGame() {
    DataTrans* hub = DataTransHooksLookup::hub();
    return hub ? hub->runningGameNode() : nullptr;
}

}  // namespace

// Returns false only when no game runs. A second call finds the button by name and returns true,
// leaving its position and listeners as they are.
bool TaskPushButton::initTaskNotifyBtn(std::optional<engine::Vec2> position) {
    engine::NodePtr game = runningGame();
    if (!game) return false;
    if (game->getChildByName(kName)) return true;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::NodePtr button = engine::createNodeFromLayout(kLayout);
    // In a 1280 x 720 window the default position is (1235, 250).
    button->setPosition(position.value_or(engine::Vec2{win.width - 45, win.height / 2 - 110}));
    game->addChild(button, 0, std::string(kName));
    wire(button, game);
    return true;
}

void TaskPushButton::wire(const engine::NodePtr& button, const engine::NodePtr& game) {
    auto press = button->findChildByName<engine::ui::Widget>("Button_task");
    // The button lives on the game client: it must not keep it alive.
    engine::NodeWeak client = game;
    core::onCustomTouch(press, [client](engine::ui::Widget&) {
        if (auto parent = client.lock()) core::redBag_UIglobal::ShowTaskView(parent);
    });
    engine::NodePtr dot = press ? press->getChildByName("task") : nullptr;
    core::redBag_UIglobal::bindRedPoint(
        dot, [] { return core::UserInfo::getInstance().taskFlag; }, false);
    // The listener is tied to the button's node and gets it as an argument, so the lambda needs no
    // handle of its own.
    core::registerListenerWithSceneGraph(
        button, [](engine::Node& node, engine::EventCustom&) { onNotify(node); }, kEvent);
}

void TaskPushButton::showTaskPushNotify(const TaskNotice& notice) {
    // In any other state the notice is dropped, not kept for later.
    if (core::App::get().globals().global_nPosWhenQuitFromGame != 3) return;
    engine::NodePtr game = runningGame();
    engine::NodePtr button = game ? game->getChildByName(kName) : nullptr;
    if (!button) return;
    auto queue = notifyList(*button, true);
    if (!queue) {
        engine::logLine("showTaskPushNotify: the task button keeps other data, notice dropped");
        return;
    }
    queue->push_back(notice);
    core::dispatchEventByName(kEvent);
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing. Foreign user
// data is never overwritten: the caller gets nullptr, as it does for an empty slot when create is
// false.
std::shared_ptr<TaskPushButton::NotifyList> TaskPushButton::notifyList(engine::Node& button,
                                                                       bool create) {
    std::any& data = button.getUserData();
    if (auto* queue = std::any_cast<std::shared_ptr<NotifyList>>(&data)) return *queue;
    if (data.has_value() || !create) return nullptr;
    auto queue = std::make_shared<NotifyList>();
    data = queue;
    return queue;
}

// The tag finds the timeline that is already running; otherwise a new one is loaded, which the
// caller still has to run.
std::shared_ptr<engine::ActionTimeline> TaskPushButton::timelineOf(engine::Node& button) {
    if (auto running =
            std::dynamic_pointer_cast<engine::ActionTimeline>(button.getActionByTag(kTimelineTag)))
        return running;
    auto timeline = engine::LayoutLoader::createTimeline(kLayout);
    timeline->setTag(kTimelineTag);
    return timeline;
}

// The notice on screen stays at the front of the queue until its run ends. If B comes while A
// plays, the queue is A, B and this returns early; onLastFrame then removes A and shows B.
void TaskPushButton::onNotify(engine::Node& button) {
    auto queue = notifyList(button, false);
    if (!queue || queue->empty()) return;
    auto timeline = timelineOf(button);
    // A notice is on screen: the new one waits for the end of its run.
    if (button.getNumberOfRunningActions() > 0) return;
    write(button, queue->front());
    button.stopAllActions();
    button.runAction(timeline);
    timeline->clearFrameEventCallFunc();
    // The timeline is held by the button's actions, so a strong handle in its callback would form
    // a cycle and keep the button alive.
    engine::NodeWeak weak = button.shared_from_this();
    timeline->setLastFrameCallFunc([weak] { onLastFrame(weak); });
    timeline->gotoFrameAndPlay(0, false);
}

void TaskPushButton::onLastFrame(const engine::NodeWeak& weak) {
    engine::NodePtr button = weak.lock();
    if (!button) return;
    // Fetched before stopAllActions, while the tag still finds it. The local handle keeps it alive
    // for the next run.
    auto timeline = timelineOf(*button);
    auto queue = notifyList(*button, false);
    if (queue && !queue->empty()) queue->pop_front();
    // Also with an emptied queue: a timeline left on the node would hold
    // back every later notice.
    button->stopAllActions();
    if (!queue || queue->empty()) return;
    play(*button, timeline);
    write(*button, queue->front());
}

// Sets no last-frame callback: it replays the timeline that onNotify has already given one.
void TaskPushButton::play(engine::Node& button,
                          const std::shared_ptr<engine::ActionTimeline>& timeline) {
    button.runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
}

// Each widget is optional: one missing from the layout is skipped and the others are still filled.
void TaskPushButton::write(engine::Node& button, const TaskNotice& notice) {
    if (auto text = button.findChildByName<engine::ui::Text>("Text_task"))
        text->setString(notice.Text_task);
    if (auto bar = button.findChildByName<engine::ui::LoadingBar>("LoadingBar_1"))
        bar->setPercent(static_cast<float>(notice.Percent_task));
    if (auto count = button.findChildByName<engine::ui::Text>("Text_2"))
        count->setString(notice.Textbar_task);
}

}  // namespace hub
