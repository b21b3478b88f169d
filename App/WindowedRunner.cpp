#include "App/WindowedRunner.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "App/RunFailure.h"
#include "App/StatsOutput.h"
#include "App/WindowPlacement.h"
#include "Engine/Audio/Audio.h"
#include "App/MatchTools.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Services/LocalVibrationService.h"
#include "Platform/AudioOutput.h"
#include "Platform/Haptics.h"
#include "Platform/RenderSystem.h"
#include "Platform/SdlEventPump.h"
#include "Platform/Window.h"
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <optional>

namespace App {

namespace {
bool HasDisplay() {
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// Frames of the windowed run; returns how many were run.
long RunFrames(Engine::Runtime& runtime, Platform::Window& window, Platform::SdlEventPump& pump,
               Platform::RenderSystem& render, long frames, bool screenshot) {
    long i = 0;
    for (; (frames < 0 || i < frames) && !pump.QuitRequested(); ++i) {
        window.SetSwapInterval(screenshot ? 0 : runtime.time.vSyncCount);
        // A screenshot runs every frame on the fixed clock but draws only the one it saves.
        if (screenshot) render.SetDrawing(i == frames - 1);
        if (screenshot && i == frames - 1) render.RequestCapture();
        runtime.Frame();
    }
    return i;
}

// Sound for a played window only: screenshots and --mute open no device, and a device that will
// not open is one log line and a silent game.
std::unique_ptr<Platform::AudioOutput> OpenSound(Engine::Runtime& runtime, const AppOptions& options) {
    if (!options.screenshot.empty()) return nullptr;
    if (options.mute) {
        runtime.log.Emit("Sound: off (--mute)");
        return nullptr;
    }
    auto mixer = std::make_shared<Engine::AudioMixer>();
    std::string error;
    auto output = Platform::AudioOutput::Open(mixer, error);
    if (!output) {
        runtime.log.Emit("Sound: no audio device (" + error + "); playing without sound");
        return nullptr;
    }
    Engine::Audio::Install(mixer);
    runtime.log.Emit("Sound: " + output->Description());
    return output;
}

int Run(Engine::Runtime& runtime, Platform::Window& window, const AppOptions& options, const WindowPlacement& placement) {
    const bool screenshot = !options.screenshot.empty();
    int w = 0, h = 0;
    window.WindowedSize(w, h);
    runtime.log.Emit(fmt::format("Window: {}x{}{}, {}", w, h, window.IsFullscreen() ? " full screen" : "",
                                 window.Description()));
    auto& pump = runtime.AddSystem(std::make_unique<Platform::SdlEventPump>(runtime, window));
    auto sound = OpenSound(runtime, options);
    AddMatchTools(runtime, options);
    auto& render = runtime.AddSystem(std::make_unique<Platform::RenderSystem>(runtime, window));
    Platform::Haptics haptics;
    if (auto* vibration = dynamic_cast<Engine::LocalVibrationService*>(runtime.Service<Engine::VibrationService>()))
        vibration->SetHapticsHook([&haptics](int64_t ms) { return haptics.Play(ms); });
    if (screenshot) runtime.SetClock(std::make_unique<Engine::FixedClock>(options.dt));
    else runtime.SetClock(std::make_unique<Engine::WallClock>(runtime.time));

    if (options.stats) StatsOutput::Attach(runtime);
    runtime.LoadSceneNow(0);
    long frames = options.frames >= 0 ? options.frames : screenshot ? 30 : -1;
    long ran = RunFrames(runtime, window, pump, render, frames, screenshot);
    auto& prefs = Engine::PreferenceStore::Current();
    if (placement.remember) {
        window.WindowedSize(w, h);
        WindowPlacement::Remember(prefs, w, h, window.IsFullscreen());
    }
    prefs.Save();
    if (auto* vibration = dynamic_cast<Engine::LocalVibrationService*>(runtime.Service<Engine::VibrationService>()))
        vibration->SetHapticsHook({}); // the haptics device goes away with this scope
    if (!screenshot) return 0;
    auto image = render.TakeCapture();
    if (!image || ran < frames) {
        std::fprintf(stderr, "skysalvo: the window closed before frame %ld; no screenshot written\n", frames);
        return 1;
    }
    if (!Platform::Screenshot::WritePng(*image, options.screenshot)) {
        std::fprintf(stderr, "skysalvo: cannot write the screenshot %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

// Input script, preferences and assets first, so bad input stops the game before a window opens
// and the window can open as it was left.
int SetUpAndRun(Engine::Runtime& runtime, std::unique_ptr<Platform::Window>& window, const AppOptions& options) {
    if (!options.inputFile.empty())
        InputScriptFeeder::AddTo(runtime, options.inputFile);
    SetUpGame(runtime, options);
    std::optional<WindowPlacement::Area> usable;
    if (int w = 0, h = 0; Platform::Window::UsableArea(w, h)) usable = WindowPlacement::Area{w, h};
    const WindowPlacement placement = WindowPlacement::Choose(options, Engine::PreferenceStore::Current(), usable);
    try {
        window = std::make_unique<Platform::Window>(Platform::Window::Options{
            .width = placement.width, .height = placement.height, .fullscreen = placement.fullscreen});
    } catch (const Platform::WindowError& e) {
        std::fprintf(stderr, "skysalvo: %s; use --headless to play without a window\n", e.what());
        return 1;
    }
    return Run(runtime, *window, options, placement);
}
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
    int code = 0;
    std::unique_ptr<Platform::Window> window;
    {
        // The runtime, with the renderer's GPU objects, goes before the window and its context.
        Engine::Runtime runtime;
        runtime.MakeCurrent();
        runtime.log.AddSink(Engine::Log::TerminalSink(options.colours));
        try {
            code = SetUpAndRun(runtime, window, options);
        } catch (...) {
            code = ReportRunFailure(std::current_exception());
        }
    }
    window.reset();
    SDL_Quit();
    return code;
}

} // namespace App
