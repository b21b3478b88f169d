#include "App/WindowedSession.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "App/MatchTools.h"
#include "App/StatsOutput.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Services/LocalVibrationService.h"
#include "Platform/AudioOutput.h"
#include "Platform/RenderSystem.h"
#include "Platform/SdlEventPump.h"
#include "Platform/Window.h"
#include <SkysalvoWindowIcon.h> // App/Icons/skysalvo-128.png, embedded by the build
#include <cstdio>
#include <exception>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <thread>

namespace App {

namespace {
Engine::LocalVibrationService* LocalVibration(Engine::Runtime& runtime) {
    return dynamic_cast<Engine::LocalVibrationService*>(runtime.Service<Engine::VibrationService>());
}

// Sound for a played window only: screenshots and --mute open no device. The mixer takes sounds
// at once; the device opens meanwhile (TellSound).
std::unique_ptr<Platform::AudioOutput> OpenSound(Engine::Runtime& runtime, const AppOptions& options,
                                                 std::shared_ptr<Engine::AudioMixer>& mixer) {
    if (!options.screenshot.empty()) return nullptr;
    if (options.mute) {
        runtime.log.Emit("Sound: off (--mute)");
        return nullptr;
    }
    mixer = std::make_shared<Engine::AudioMixer>();
#ifndef __EMSCRIPTEN__ // the browser build has no threads
    mixer->SetRenderAhead(true);
#endif
    Engine::Audio::Install(mixer);
    return Platform::AudioOutput::Open(mixer);
}
} // namespace

// A device that will not open is one log line and a silent game. The output and the mixer stay
// to the end of the session: closing the sound system and the clips still being rendered would
// hold up a frame.
void WindowedSession::TellSound(bool wait) {
    if (!_sound || _soundTold) return;
    std::string error;
    if (wait) _sound->Wait(error);
    else if (!_sound->Settled(error)) return;
    _soundTold = true;
    if (error.empty()) {
        _runtime.log.Emit("Sound: " + _sound->Description());
        return;
    }
    _runtime.log.Emit("Sound: no audio device (" + error + "); playing without sound");
    Engine::Audio::Install(nullptr);
}

std::unique_ptr<Platform::Window> WindowedSession::OpenWindow(Engine::Runtime& runtime, const AppOptions& options,
                                                              WindowPlacement& placement) {
    if (!options.inputFile.empty()) InputScriptFeeder::AddTo(runtime, options.inputFile);
    SetUpServices(runtime, options);
    std::optional<WindowPlacement::Area> usable;
    if (int w = 0, h = 0; Platform::Window::UsableArea(w, h)) usable = WindowPlacement::Area{w, h};
    placement = WindowPlacement::Choose(options, Engine::PreferenceStore::Current(), usable);
    StatsOutput::MarkStep("services");
    std::unique_ptr<Platform::Window> window;
    std::exception_ptr scenesFailed;
    std::string windowFailed;
    {
#ifdef __EMSCRIPTEN__ // no threads: one after the other
        SetUpScenes(runtime, options);
#else
        // The scenes are read while the window and its context open, both some tens of
        // milliseconds. Meanwhile this thread touches nothing of the runtime. Globals are made on
        // first use, unguarded: the asset library is made here, before the thread.
        runtime.Global<Engine::AssetLibrary>();
        std::jthread scenes([&] {
            runtime.MakeCurrent();
            try {
                SetUpScenes(runtime, options);
            } catch (...) {
                scenesFailed = std::current_exception();
            }
        });
#endif
        try {
            // Hidden until the assets are known to be sound: a damaged one stops the game
            // before any window shows.
            window = std::make_unique<Platform::Window>(Platform::Window::Options{.width = placement.width,
                                                                                  .height = placement.height,
                                                                                  .fullscreen = placement.fullscreen,
                                                                                  .shown = false});
            window->SetIcon(kWindowIcon, sizeof kWindowIcon);
        } catch (const Platform::WindowError& e) {
            windowFailed = e.what();
        }
        StatsOutput::MarkStep("window and context");
    }
    // Damaged assets are the one message, as they would be without a window.
    if (scenesFailed) std::rethrow_exception(scenesFailed);
    if (!windowFailed.empty())
        std::fprintf(stderr, "skysalvo: %s; use --headless to play without a window\n", windowFailed.c_str());
    StatsOutput::MarkStep("assets");
    if (window) window->Show();
    return window;
}

WindowedSession::WindowedSession(Engine::Runtime& runtime, Platform::Window& window, const AppOptions& options)
    : _runtime(runtime), _window(window), _fixedClock(!options.screenshot.empty()) {
    int w = 0, h = 0;
    window.WindowedSize(w, h);
    runtime.log.Emit(
        fmt::format("Window: {}x{}{}, {}", w, h, window.IsFullscreen() ? " full screen" : "", window.Description()));
    _pump = &runtime.AddSystem(std::make_unique<Platform::SdlEventPump>(runtime, window));
    _sound = OpenSound(runtime, options, _mixer);
    StatsOutput::MarkStep("sound");
    AddMatchTools(runtime, options);
    StatsOutput::MarkStep("match tools");
    _render = &runtime.AddSystem(std::make_unique<Platform::RenderSystem>(runtime, window));
    StatsOutput::MarkStep("renderer");
    if (auto* vibration = LocalVibration(runtime))
        vibration->SetHapticsHook([this](int64_t ms) { return _haptics.Play(ms); });
    std::unique_ptr<Engine::Clock> clock;
    if (_fixedClock) clock = std::make_unique<Engine::FixedClock>(options.dt);
#ifdef __EMSCRIPTEN__
    // The browser's animation frames set the pace; a clock that sleeps would only stall them.
    else clock = std::make_unique<Engine::WallClock>();
#else
    else clock = std::make_unique<Engine::WallClock>(runtime.time);
#endif
    // A recording that kept its frames' durations replays them, paced by this clock.
    if (auto* feeder = runtime.GetSystem<InputScriptFeeder>()) clock = feeder->ReplayClock(std::move(clock));
    runtime.SetClock(std::move(clock));
    if (options.stats) StatsOutput::Attach(runtime);
    runtime.LoadSceneNow(0);
    StatsOutput::MarkStep("scene");
}

WindowedSession::~WindowedSession() {
    TellSound(true);
    if (auto* vibration = LocalVibration(_runtime)) vibration->SetHapticsHook({}); // the device goes with us
}

void WindowedSession::Frame() {
    _window.SetSwapInterval(_fixedClock ? 0 : _runtime.time.vSyncCount);
    _runtime.Frame();
    TellSound(false);
}

bool WindowedSession::QuitRequested() const { return _pump->QuitRequested(); }

} // namespace App
