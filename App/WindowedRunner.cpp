/*
 * Starts SDL, opens the window and drives the session frame by frame until the player quits or the
 * frame limit is reached, then saves preferences and any screenshot. In the browser, control
 * passes to RunInBrowser once SDL is up. Elsewhere RunWindowed owns the window and the runtime and
 * fixes the order in which they are torn down.
 */
#include "App/WindowedRunner.h"
#include "App/BrowserRunner.h"
#include "App/MatchTools.h"
#include "App/RunFailure.h"
#include "App/StatsOutput.h"
#include "App/WindowPlacement.h"
#include "App/WindowedSession.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Platform/RenderSystem.h"
#include "Platform/Window.h"
#include <SDL.h>
#include <cstdio>
#include <cstdlib>

namespace App {

namespace {
bool HasDisplay() {
    // A variable that is set but empty counts as not set.
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

#ifndef __EMSCRIPTEN__ // the browser runs its own frames
int Run(Engine::Runtime& runtime, Platform::Window& window, const AppOptions& options,
        const WindowPlacement& placement) {
    const bool screenshot = !options.screenshot.empty();
    WindowedSession session(runtime, window, options);
    // An explicit --frames wins; otherwise a screenshot runs 30 frames, and a normal game has no
    // limit, marked by -1.
    long frames = options.frames >= 0 ? options.frames : screenshot ? 30 : -1;
    long ran = 0;
    for (; (frames < 0 || ran < frames) && !session.QuitRequested(); ++ran) {
        // A screenshot runs every frame on the fixed clock but draws only the one it saves.
        if (screenshot) session.Render().SetDrawing(ran == frames - 1);
        if (screenshot && ran == frames - 1) session.Render().RequestCapture();
        // Away, the game waits for the event that brings it back instead of spinning.
        if (runtime.InBackground()) SDL_WaitEventTimeout(nullptr, 100);
        // An unchanged frameCount means the game did not advance. Taking one off ran cancels the
        // loop's increment, so time spent in the background does not use up the frame limit.
        const int64_t before = runtime.time.frameCount;
        session.Frame();
        if (runtime.time.frameCount == before) --ran; // away: not a frame of the game
        else if (runtime.time.frameCount == 1 && options.stats) StatsOutput::TellFirstFrame();
    }
    auto& prefs = Engine::PreferenceStore::Current();
    if (placement.remember) {
        int w = 0, h = 0;
        window.WindowedSize(w, h);
        WindowPlacement::Remember(prefs, w, h, window.IsFullscreen());
    }
    prefs.Save();
    if (!screenshot) return FinishRecording(runtime, 0);
    auto image = session.Render().TakeCapture();
    // Quitting early leaves ran below frames, and then no picture is written.
    if (!image || ran < frames) {
        std::fprintf(stderr, "skysalvo: the window closed before frame %ld; no screenshot written\n", frames);
        return 1;
    }
    if (!Platform::Screenshot::WritePng(*image, options.screenshot)) {
        std::fprintf(stderr, "skysalvo: cannot write the screenshot %s\n", options.screenshot.c_str());
        return 1;
    }
    return FinishRecording(runtime, 0);
}

// The window goes into the caller's variable, so that it outlives the runtime even when Run
// throws.
int SetUpAndRun(Engine::Runtime& runtime, std::unique_ptr<Platform::Window>& window, const AppOptions& options) {
    WindowPlacement placement;
    window = WindowedSession::OpenWindow(runtime, options, placement);
    if (!window) return 1;
    return Run(runtime, *window, options, placement);
}
#endif
} // namespace

int RunWindowed(const AppOptions& options) {
    if (!options.screenshot.empty() && options.frames == 0) {
        std::fprintf(stderr, "skysalvo: --screenshot needs at least one frame (--frames 1 or more)\n");
        return 2;
    }
    // Screenshots need no display: SDL's offscreen driver draws the same pixels.
    if (!options.screenshot.empty() && !HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "skysalvo: cannot open a window (%s); use --headless to play without one\n",
                     SDL_GetError());
        return 1;
    }
    StatsOutput::MarkStep("video");
#ifdef __EMSCRIPTEN__
    return RunInBrowser(options);
#else
    int code = 0;
    std::unique_ptr<Platform::Window> window;
    {
        // The runtime, with the renderer's GPU objects, goes before the window and its context.
        Engine::Runtime runtime;
        runtime.MakeCurrent();
        runtime.log.AddSink(Engine::Log::TerminalSink(options.colours));
        // Catching here turns a failure into an exit code, and the clean-up below still runs.
        try {
            code = SetUpAndRun(runtime, window, options);
        } catch (...) {
            code = ReportRunFailure(std::current_exception());
        }
    }
    // The window must be gone before SDL_Quit shuts down the video system it belongs to.
    window.reset();
    SDL_Quit();
    return code;
#endif
}

} // namespace App
