// The window's pointer events as the game receives them, in a window wider than the game area.
#include "Engine/Core/Runtime.h"
#include "OffscreenVideoTestKit.h"
#include "Platform/SdlEventPump.h"
#include "Platform/Window.h"
#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using Type = Engine::PointerEvent::Type;

class PlatformInput : public OffscreenVideoTestKit::OffscreenVideoTest {
protected:
    // The runtime is a member, so it already exists when this body runs. The window has to be
    // opened and the runtime made current before the pump, which is built on both.
    PlatformInput() {
        window =
            std::make_unique<Platform::Window>(Platform::Window::Options{.width = 1280, .height = 720, .samples = 0});
        runtime.MakeCurrent();
        pump = std::make_unique<Platform::SdlEventPump>(runtime, *window);
    }
    // Fills only the union member that SDL defines for the type: motion for a move, button for a
    // press or release. y counts down from the top, as SDL reports it.
    void Mouse(Uint32 type, int x, int yDown) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = yDown;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = yDown;
        }
        pump->Handle(e);
    }
    // SDL gives finger positions as fractions of the window, so x 0.5 of 1280 is pixel 640.
    void Finger(Uint32 type, float x, float yDown) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = yDown;
        pump->Handle(e);
    }
    // What a frame samples: the runtime routes the queued events before the sample.
    std::vector<Engine::PointerEvent> Sampled() {
        runtime.Frame(1.0 / 30);
        return runtime.input.FrameEvents();
    }

    // Destruction runs in reverse order: the pump goes before the runtime and window it was built
    // on.
    std::unique_ptr<Platform::Window> window;
    Engine::Runtime runtime;
    std::unique_ptr<Platform::SdlEventPump> pump;
};

TEST_F(PlatformInput, PointerPositionsAreGameAreaPixels) {
    // The expected numbers equate window units with pixels, so any other scale ends the test here.
    ASSERT_EQ(window->PixelScale(), 1.0f);
    EXPECT_EQ(glm::ivec2(runtime.screen.width, runtime.screen.height), glm::ivec2(405, 720));
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 100); // 100 below the top
    Mouse(SDL_MOUSEMOTION, 900, 100);     // dragged out beside the area: still followed
    Mouse(SDL_MOUSEBUTTONUP, 900, 100);
    Finger(SDL_FINGERDOWN, 0.5f, 0.25f);
    auto events = Sampled();
    ASSERT_EQ(events.size(), 4u);
    // The area is 720 * 720 / 1280 = 405 wide and starts at (1280 - 405) / 2, cut to 437. y is
    // flipped: 720 - 100 = 620.
    EXPECT_EQ(events[0].position, glm::vec2(640 - 437, 620));
    EXPECT_EQ(events[1].position, glm::vec2(900 - 437, 620));
    EXPECT_EQ(events[2].type, Type::Up);
    EXPECT_EQ(events[3].position, glm::vec2(640 - 437, 540));
    // SDL's finger 7 arrives as touch 1, so SDL's own id is not passed through.
    EXPECT_EQ(events[3].touchId, 1);
}

TEST_F(PlatformInput, APressBesideTheGameAreaIsIgnoredToItsRelease) {
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 360);
    Mouse(SDL_MOUSEMOTION, 640, 360);
    Mouse(SDL_MOUSEBUTTONUP, 640, 360);
    Mouse(SDL_MOUSEMOTION, 300, 360); // hovering is still followed
    EXPECT_TRUE(Sampled().empty());
    EXPECT_FALSE(runtime.input.PointerHeld());
    // Positions are not clamped to the area: 300 - 437 gives -137.
    EXPECT_EQ(runtime.input.PointerPosition(), glm::vec2(300 - 437, 360));
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 360); // the next press inside counts again
    ASSERT_EQ(Sampled().size(), 1u);
}

} // namespace
