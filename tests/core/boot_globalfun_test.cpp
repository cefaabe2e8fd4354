// The small global functions of the boot chain: URL escaping and the touch
// lock of the loading overlay.
#include <gtest/gtest.h>

#include "core/GlobalFunBoot.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"

namespace {

// A letter, digit, '.' or '-' passes through, a space becomes '+', and what is left turns into '%'
// and two capital hex digits per byte. A literal '+' must come out as %2B, or it would read back
// as a space.
TEST(EncodeUrl, EscapesAllButLettersDigitsPointMinusAndTurnsSpacesIntoPlus) {
    // Escaping works on bytes, not characters: the Chinese character is three bytes in UTF-8 and
    // gives three escapes. The explicit length 2 keeps the NUL byte in the input; built from a
    // plain literal, that string would end before it.
    const std::pair<std::string, std::string> cases[] = {
        {"abcXYZ019.-", "abcXYZ019.-"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"x=1&y=2", "x%3D1%26y%3D2"},
        {"_~*/", "%5F%7E%2A%2F"},
        {"金", "%E9%87%91"},
        {std::string("\0\n", 2), "%00%0A"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(core::encodeUrl(text), encoded) << text;
}

class TouchLock : public ::testing::Test {
  protected:
    void SetUp() override {
        // The director is a singleton, so one left by an earlier test would bring its scenes and
        // listeners along.
        engine::Director::destroyInstance();
        scene = engine::Scene::create();
        under = engine::Node::create();
        under->setContentSize({1136, 640});
        overlay = engine::Node::create();
        scene->addChild(under);
        scene->addChild(overlay);
        auto listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++underTouches;
            return true;
        };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                               under.get());
        director().pushScene(scene);
        director().mainLoop(0);
    }
    void TearDown() override { engine::Director::destroyInstance(); }
    engine::Director& director() { return engine::Director::getInstance(); }

    engine::ScenePtr scene;
    engine::NodePtr under, overlay;
    int underTouches = 0;
};

TEST_F(TouchLock, NoEnableTouchSwallowsEveryTouchAndEnableTouchUndoesIt) {
    // This tap first proves that the listener is reached; without it, an unchanged count under the
    // lock would prove nothing.
    director().injectTap({100, 100});
    EXPECT_EQ(underTouches, 1);

    core::no_enable_touch(*overlay);
    director().injectTap({100, 100});
    // The overlay was never given a size, so the lock has to hold far from the first tap too.
    director().injectTap({1000, 600});
    EXPECT_EQ(underTouches, 1);

    core::enable_touch(*overlay);
    director().injectTap({100, 100});
    EXPECT_EQ(underTouches, 2);
    // The lock's listener must be gone from the dispatcher, not merely inactive.
    EXPECT_EQ(director().getEventDispatcher().listenerCountForTarget(overlay.get()), 0u);
}

}  // namespace
