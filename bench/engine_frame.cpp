// One frame of the engine over a scene of 2,000 nodes: the scheduler tick,
// the actions running on a quarter of the nodes, and a tap dispatched to the
// buttons. This is the per-frame cost every screen pays.
#include <benchmark/benchmark.h>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace {

constexpr int kNodes = 2000;

engine::ScenePtr buildScene() {
    auto scene = engine::Scene::create();
    // 20 panels of 99 children each, as deep screens are: rows of tiles.
    for (int p = 0; p < 20; ++p) {
        auto panel = engine::Node::create();
        panel->setPosition({float(p * 50), float(p * 30)});
        scene->addChild(panel);
        for (int c = 0; c < kNodes / 20 - 1; ++c) {
            engine::NodePtr child;
            if (c % 10 == 0) {
                auto button = engine::ui::Button::create();
                button->setContentSize({40, 40});
                button->addTouchEventListener(
                    [](engine::ui::Widget*, engine::ui::Widget::TouchEventType) {});
                child = button;
            } else {
                child = engine::Node::create();
            }
            child->setPosition({float(c * 11 % 1136), float(c * 7 % 640)});
            if (c % 4 == 0) {
                auto wobble = engine::Sequence::create(engine::MoveBy::create(0.5, {4, 0}),
                                                       engine::MoveBy::create(0.5, {-4, 0}));
                child->runAction(engine::RepeatForever::create(wobble));
            }
            panel->addChild(child);
        }
    }
    return scene;
}

void BM_FrameOf2000Nodes(benchmark::State& state) {
    engine::Director::destroyInstance();
    auto& director = engine::Director::getInstance();
    director.runWithScene(buildScene());
    director.mainLoop(0);
    int frame = 0;
    for (auto _ : state) {
        director.mainLoop(1.0 / 60.0);
        engine::Vec2 at{float(frame * 13 % 1136), float(frame * 5 % 640)};
        director.injectTouch(engine::TouchPhase::BEGAN, at);
        director.injectTouch(engine::TouchPhase::ENDED, at);
        ++frame;
    }
    engine::Director::destroyInstance();
}
BENCHMARK(BM_FrameOf2000Nodes);

}  // namespace
