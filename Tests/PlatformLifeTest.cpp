// The windowed game on SDL's offscreen driver, told by the window that it lost its focus or was
// minimised: no frame of the game runs and nothing is drawn until it comes back.
#include "App/AppOptions.h"
#include "App/WindowedSession.h"
#include "Engine/Core/Runtime.h"
#include "Platform/RenderSystem.h"
#include "Platform/Window.h"
#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Queues the event instead of handling it, so nothing changes until a later session frame reads
// the queue. SDL copies the event, so the local may go out of scope.
void Send(SDL_Window* window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = what;
    SDL_PushEvent(&e);
}

TEST(PlatformLife, FocusLostPausesAndAMinimisedWindowDrawsNothing) {
    // SDL picks its video driver at initialisation, so the variable has to be set first.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const fs::path data = fs::path(::testing::TempDir()) / "skysalvo-platform-life";
    // The directory has a fixed name, so whatever an interrupted run left there is cleared before
    // the game starts.
    fs::remove_all(data);
    {
        App::AppOptions options;
        options.seed = 1;
        options.mute = true;
        options.dataDir = data.string();
        options.assetsDir = SKYSALVO_SOURCE_ASSETS;
        options.width = 360;
        options.height = 640;
        options.sizeGiven = true;
        // Declared outside the inner block so that it outlives the session and runtime that use
        // it. It is then closed explicitly before SDL's video subsystem shuts down.
        std::unique_ptr<Platform::Window> window;
        {
            Engine::Runtime runtime;
            runtime.MakeCurrent();
            runtime.log.Capture(true);
            App::WindowPlacement placement;
            window = App::WindowedSession::OpenWindow(runtime, options, placement);
            ASSERT_NE(window, nullptr);
            App::WindowedSession session(runtime, *window, options);
            for (int i = 0; i < 5; ++i) session.Frame();
            ASSERT_FALSE(runtime.InBackground());
            const int64_t drawn = session.Render().FramesDrawn();
            // Baseline for the cases below: in the foreground, each of the five frames is drawn
            // once.
            EXPECT_EQ(drawn, 5);

            struct Case {
                Uint8 away, back;
            } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
            for (auto c : cases) {
                Send(window->Handle(), c.away);
                session.Frame(); // the frame that hears of it
                EXPECT_TRUE(runtime.InBackground()) << int(c.away);
                // Read after the frame that took in the event, so whatever that frame itself did
                // is not counted against the pause.
                const int64_t frame = runtime.time.frameCount, drawnBefore = session.Render().FramesDrawn();
                const double time = runtime.time.time;
                for (int i = 0; i < 10; ++i) session.Frame();
                // Real time has to pass here: 400 ms is longer than the 0.25 s limit checked at
                // the end, so a clock that counted the absence would fail there.
                SDL_Delay(400);
                EXPECT_EQ(runtime.time.frameCount, frame) << int(c.away);
                // Exact comparison of doubles is right here, since a paused clock is not advanced
                // at all.
                EXPECT_EQ(runtime.time.time, time) << int(c.away);
                EXPECT_EQ(session.Render().FramesDrawn(), drawnBefore) << int(c.away);
                Send(window->Handle(), c.back);
                // This frame only takes in the return. Counter and drawing move on by one over
                // this call and the next together, hence the frame + 1 below.
                session.Frame();
                EXPECT_FALSE(runtime.InBackground()) << int(c.back);
                session.Frame();
                EXPECT_EQ(runtime.time.frameCount, frame + 1);
                EXPECT_EQ(session.Render().FramesDrawn(), drawnBefore + 1);
                // The time away is no frame's: the first one back is an ordinary frame.
                EXPECT_LT(runtime.time.unscaledDeltaTime, 0.25f);
            }
        }
        window.reset();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fs::remove_all(data);
}

} // namespace
