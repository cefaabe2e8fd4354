// The window under SDL's "dummy" video driver, which needs no display:
// frames are drawn through the Director's viewport, and mouse and keyboard
// events reach the Director as touches and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

using engine::render::Rgba;
namespace ui = engine::ui;

void push(const SDL_Event& e) {
    // SDL_PushEvent takes a pointer to a non-const event, so a copy is passed.
    SDL_Event copy = e;
    // The result is 1 when the event was queued, 0 when a filter dropped it and negative on error.
    // A failed ASSERT leaves only this function, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

// Queues a left button event at a window position, in pixels from the top left corner. Nothing
// reaches the Director until pollEvents() runs.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    ASSERT_NO_FATAL_FAILURE(push(e));
}

void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    // Only the key symbol is filled in; scancode and modifiers stay zero.
    e.key.keysym.sym = key;
    ASSERT_NO_FATAL_FAILURE(push(e));
}

// Runs a real Window without a display. The environment is prepared before any window opens, and
// each test sets up the Director and opens the window itself.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL looks at these variables when video starts and when a renderer is created, so they
        // have to be set before window.open().
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The software renderer: no GL driver is loaded on a machine without a GPU.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        engine::Director::destroyInstance();
    }
    void TearDown() override {
        // The window member is destroyed only after TearDown, so it is closed here, while SDL's
        // video subsystem is still running.
        window.close();
        engine::Director::destroyInstance();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The environment belongs to the whole process; unset, the names do not carry over into
        // later tests.
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }
    // A 200 by 100 screen whose left half is a red square, run and updated;
    // the square.
    static std::shared_ptr<ui::Layout> runRedSquare() {
        auto& director = engine::Director::getInstance();
        // The design size equals the window size the callers open, so one world unit is one window
        // pixel.
        director.setDesignResolutionSize(200, 100, engine::ResolutionPolicy::SHOW_ALL);
        auto scene = engine::Scene::create();
        auto back = ui::Layout::create();
        back->setAnchorPoint({0, 0});
        back->setContentSize({100, 100});
        back->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        back->setBackGroundColor({200, 40, 10});
        scene->addChild(back);
        director.runWithScene(scene);
        // Gives the Director a first turn, so the scene is running before a window is opened on
        // it.
        director.mainLoop(0);
        // Returned so that a test can recolour the square later and cause a change on screen.
        return back;
    }
    engine::render::Window window;
};

TEST_F(WindowTest, DrawsTheRunningSceneScaledToTheWindowAndFeedsInputToTheDirector) {
    auto& director = engine::Director::getInstance();
    director.setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    auto scene = engine::Scene::create();
    auto back = ui::Layout::create();
    back->setAnchorPoint({0, 0});
    // At half scale this panel fills the lower left 200 x 100 pixels of the window.
    back->setContentSize({400, 200});
    back->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    back->setBackGroundColor({0, 150, 90});
    scene->addChild(back);
    int clicks = 0;
    auto button = ui::Button::create();
    button->setAnchorPoint({0, 0});
    button->setPosition(600, 400);
    button->setContentSize({200, 100});
    button->setTouchEnabled(true);
    button->addClickEventListener([&](ui::Widget*) { ++clicks; });
    scene->addChild(button);
    std::vector<engine::KeyCode> released;
    // The dispatcher calls the listener during pollEvents(); keys are collected in a list, so a
    // repeated or extra release would also be noticed.
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode k, engine::Event*) { released.push_back(k); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene.get());
    director.runWithScene(scene);
    director.mainLoop(0);

    // Half the design size: everything shows at half scale.
    ASSERT_TRUE(window.open(director, {"test", 568, 320, false}));
    // Opening the window has told the Director its real size, which the conversion of mouse
    // positions needs.
    EXPECT_EQ(director.getFrameSize(), (engine::Size{568, 320}));
    window.present(director);
    ASSERT_NE(window.canvas(), nullptr);
    // Canvas rows count from the top and the last one is 319, so this is 50 rows above the bottom,
    // inside the panel.
    EXPECT_EQ(window.canvas()->pixel(100, 319 - 50), (Rgba{0, 150, 90, 255}));
    // Window x 250 is about 500 in the world, past the panel's width of 400.
    EXPECT_EQ(window.canvas()->pixel(250, 319 - 50), (Rgba{0, 0, 0, 255}));

    // The button's centre (700, 450) in the world is (350, 95) in the window.
    ASSERT_NO_FATAL_FAILURE(pushMouse(SDL_MOUSEBUTTONDOWN, 350, 95));
    // Pressing and releasing at the same point makes a click. Window (350, 95) maps back to world
    // x 350 x 2 = 700 and y (320 - 95) x 2 = 450.
    ASSERT_NO_FATAL_FAILURE(pushMouse(SDL_MOUSEBUTTONUP, 350, 95));
    ASSERT_NO_FATAL_FAILURE(pushMouse(SDL_MOUSEBUTTONDOWN, 100, 250));  // off the button
    ASSERT_NO_FATAL_FAILURE(pushMouse(SDL_MOUSEBUTTONUP, 100, 250));
    ASSERT_NO_FATAL_FAILURE(pushKey(SDL_KEYDOWN, SDLK_ESCAPE));
    ASSERT_NO_FATAL_FAILURE(pushKey(SDL_KEYUP, SDLK_ESCAPE));
    // One call handles the whole queue, and true means that no quit was asked for.
    EXPECT_TRUE(window.pollEvents(director));
    // Exactly one: the second press and release map to world (200, 140), outside the button.
    EXPECT_EQ(clicks, 1);
    // Escape arrives as the back key, and only its release is recorded.
    EXPECT_EQ(released, std::vector<engine::KeyCode>{engine::KeyCode::KEY_BACK});

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_NO_FATAL_FAILURE(push(quit));
    // A quit request is reported through the return value, which tells the caller's loop to end.
    EXPECT_FALSE(window.pollEvents(director));
}

TEST_F(WindowTest, WithoutAGpuTheWindowFallsBackToTheSoftwareRenderer) {
    // No driver named: the GPU drivers are tried first and cannot start on
    // the display-less driver.
    unsetenv("SDL_RENDER_DRIVER");
    // The video driver is still the dummy one from SetUp; only the choice of renderer has been
    // left open.
    runRedSquare();
    auto& director = engine::Director::getInstance();
    ASSERT_TRUE(window.open(director, {"test", 200, 100, false}));
    EXPECT_EQ(window.rendererName(), "software");
    EXPECT_FALSE(window.accelerated());
    window.present(director);
    ASSERT_NE(window.canvas(), nullptr);
    // The fallback must really draw and not just report its name: (50, 50) lies in the red square.
    EXPECT_EQ(window.canvas()->pixel(50, 50), (Rgba{200, 40, 10, 255}));
    window.close();
    // Closing clears the name, so an old renderer is not reported for a closed window.
    EXPECT_EQ(window.rendererName(), "");
}

TEST_F(WindowTest, AStillScreenIsShownOnceAndAgainOnlyWhenTheWindowLostItsPicture) {
    const auto back = runRedSquare();
    auto& director = engine::Director::getInstance();
    ASSERT_TRUE(window.open(director, {"test", 200, 100, false}));
    // One turn of a main loop: events first, then time, then drawing. The order lets an event
    // queued before the call affect the frame shown in the same call.
    const auto frame = [&] {
        ASSERT_TRUE(window.pollEvents(director));
        director.mainLoop(1.0 / 60);
        window.present(director);
    };
    // The first frame has nothing before it and must be shown.
    ASSERT_NO_FATAL_FAILURE(frame());
    EXPECT_EQ(window.framesShown(), 1);
    for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(frame());
    EXPECT_EQ(window.framesShown(), 1) << "a still screen is shown again every frame";

    back->setBackGroundColor({10, 40, 200});
    ASSERT_NO_FATAL_FAILURE(frame());
    // The second, unchanged frame must not count: the total goes from 1 to 2, not 3.
    ASSERT_NO_FATAL_FAILURE(frame());
    EXPECT_EQ(window.framesShown(), 2);
    EXPECT_EQ(window.canvas()->pixel(50, 50), (Rgba{10, 40, 200, 255}));

    // Uncovered: the kept frame goes up again, as it was.
    SDL_Event exposed{};
    // SDL sends this event when a part of the window has to be painted again. Nothing in the scene
    // has changed, so only the event can cause another showing.
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_NO_FATAL_FAILURE(push(exposed));
    ASSERT_NO_FATAL_FAILURE(frame());
    ASSERT_NO_FATAL_FAILURE(frame());
    // One event brings one showing, 2 to 3, although two frames were run.
    EXPECT_EQ(window.framesShown(), 3);
    EXPECT_EQ(window.canvas()->pixel(50, 50), (Rgba{10, 40, 200, 255}));
    // The right half, outside the square, is still black, so the whole kept frame is intact.
    EXPECT_EQ(window.canvas()->pixel(150, 50), (Rgba{0, 0, 0, 255}));
}

// What the window's own surface shows at a pixel (the software renderer
// draws there).
Rgba shownPixel(const engine::render::Window& window, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window.handle());
    // With no surface, or a point outside it, a default Rgba is returned instead of reading beyond
    // the pixels.
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {};
    Uint32 value = 0;
    // A pixel may take fewer than four bytes, so only as many as the format has are copied. Rows
    // are stepped by pitch, since they can be padded beyond their visible width.
    std::memcpy(&value,
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                    x * surface->format->BytesPerPixel,
                std::min<size_t>(sizeof value, surface->format->BytesPerPixel));
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    // Window pixels carry no alpha of interest; 255 makes the result comparable with the opaque
    // colours in the tests.
    return {r, g, b, 255};
}

TEST_F(WindowTest, AChangeIsCopiedOntoWhatTheWindowShowsWhereItIsAndNowhereElse) {
    auto& director = engine::Director::getInstance();
    director.setDesignResolutionSize(200, 100, engine::ResolutionPolicy::SHOW_ALL);
    auto scene = engine::Scene::create();
    // Adds a 40 x 30 box to the scene and returns it, so that the caller can change its colour
    // afterwards.
    const auto box = [&](float x, float y, engine::Color3B color) {
        auto layout = ui::Layout::create();
        layout->setAnchorPoint({0, 0});
        layout->setPosition(x, y);
        layout->setContentSize({40, 30});
        layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        layout->setBackGroundColor(color);
        scene->addChild(layout);
        return layout;
    };
    box(10, 10, {200, 40, 10});                   // lower left: stays
    auto changing = box(150, 60, {10, 200, 40});  // upper right
    director.runWithScene(scene);
    director.mainLoop(0);
    ASSERT_TRUE(window.open(director, {"test", 200, 100, false}));
    // shownPixel() reads the window's surface, which shows the drawing only with the software
    // renderer, so any other renderer ends the test.
    ASSERT_EQ(window.rendererName(), "software");
    window.present(director);
    // Records the state before the change: world y 60 to 89 is window rows 10 to 39, and (170, 25)
    // is inside the box.
    ASSERT_EQ(shownPixel(window, 170, 25), (Rgba{10, 200, 40, 255}));

    changing->setBackGroundColor({10, 40, 200});
    director.mainLoop(1.0 / 60);
    window.present(director);
    EXPECT_EQ(window.framesShown(), 2);
    // Window pixels count from the top: the upper right box is at y 10..40.
    EXPECT_EQ(shownPixel(window, 170, 25), (Rgba{10, 40, 200, 255}));
    // The box that did not change, at window rows 60 to 89, must still be shown after the partial
    // copy.
    EXPECT_EQ(shownPixel(window, 25, 75), (Rgba{200, 40, 10, 255}));
    // Background between the two boxes, which the copy must leave black.
    EXPECT_EQ(shownPixel(window, 100, 50), (Rgba{0, 0, 0, 255}));
}

// One table row for rendererOrder(): the drivers in the order SDL lists them, the name asked for
// (empty for none), and the expected result as indices into that list.
struct OrderCase {
    const char* name;
    std::vector<engine::render::RenderDriver> drivers;
    std::string wanted;
    std::vector<int> order;
};

class RendererOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RendererOrderTest, AcceleratedDriversComeFirstUnlessOneIsNamed) {
    // Indices are compared, not names, so an entry that is left out must not shift the numbers of
    // those behind it.
    EXPECT_EQ(engine::render::rendererOrder(GetParam().drivers, GetParam().wanted),
              GetParam().order);
}

// The two flag sets differ in the accelerated bit, which marks a driver as belonging before the
// software one.
constexpr uint32_t kGpu = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
constexpr uint32_t kCpu = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;

// In the first case software is index 0 but comes last, giving {1, 2, 0}. A named driver moves to
// the front and the others keep their order: {2, 0, 1}. An entry with no name and no flags is
// dropped, yet the rest keep their indices: {1, 2}. The final argument turns each case's name into
// its test name, so names may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Drivers, RendererOrderTest,
    ::testing::Values(OrderCase{"GpuDriversInSdlOrderThenSoftware",
                                {{"software", kCpu}, {"opengl", kGpu}, {"opengles2", kGpu}},
                                "",
                                {1, 2, 0}},
                      OrderCase{"NoGpuDriverLeavesSoftware", {{"software", kCpu}}, "", {0}},
                      OrderCase{"NoDriverAtAll", {}, "", {}},
                      OrderCase{"ANamedDriverGoesFirstInAnyCase",
                                {{"opengl", kGpu}, {"opengles2", kGpu}, {"software", kCpu}},
                                "SOFTWARE",
                                {2, 0, 1}},
                      OrderCase{"AnUnknownNameChangesNothing",
                                {{"opengl", kGpu}, {"software", kCpu}},
                                "metal",
                                {0, 1}},
                      OrderCase{"ADriverSdlCouldNotDescribeIsLeftOut",
                                {{"", 0}, {"opengl", kGpu}, {"software", kCpu}},
                                "",
                                {1, 2}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(RendererOnProcessorTest, MesaSoftwareRasterizersAreKnownByTheirGlRendererNames) {
    struct Case {
        const char* glRenderer;
        bool onProcessor;
    };
    // Some hardware names also contain Mesa or LLVM, so neither word alone may count as software.
    // An empty name is not taken for software either.
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Software Rasterizer", true}, Case{"Mesa DRI swrast", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
          Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
          Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false}, Case{"", false}}) {
        EXPECT_EQ(engine::render::drawsOnProcessor(c.glRenderer), c.onProcessor) << c.glRenderer;
    }
}

TEST(WindowHeadlessTest, NoDisplayMeansNoWindowAndNoVideo) {
    // With no driver named and neither display variable set, SDL has no screen to open a window
    // on.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        unsetenv(name);
    }
    EXPECT_FALSE(engine::render::SdlRuntime::displayAvailable());
    engine::Director::destroyInstance();
    // A local window, because this test does not use the fixture, which would name the dummy
    // driver.
    engine::render::Window window;
    EXPECT_FALSE(window.open(engine::Director::getInstance()));
    EXPECT_FALSE(window.isOpen());
    // The refusal has to come before SDL's video subsystem is started, not after a failed attempt
    // that leaves it running.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    window.present(engine::Director::getInstance());  // harmless while closed
    engine::Director::destroyInstance();
}

}  // namespace
