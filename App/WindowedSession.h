#pragma once
#include "App/AppOptions.h"
#include "App/WindowPlacement.h"
#include "Platform/Haptics.h"
#include <memory>

namespace Engine {
class AudioMixer;
class Runtime;
} // namespace Engine

namespace Platform {
class AudioOutput;
class Window;
class RenderSystem;
class SdlEventPump;
} // namespace Platform

namespace App {

// The game running in a window: the runtime's event pump, sound, renderer and haptics, started
// on the first scene. The desktop loop and the browser's animation frames both drive it one
// frame at a time.
class WindowedSession {
public:
    // Input script, preferences and assets first, so bad input stops the game before a window
    // opens and the window can open as it was left. Null, said on standard error, when no window
    // opens; throws what the game's set-up throws.
    static std::unique_ptr<Platform::Window> OpenWindow(Engine::Runtime& runtime, const AppOptions& options,
                                                        WindowPlacement& placement);

    // Throws std::runtime_error (shaders and fonts).
    WindowedSession(Engine::Runtime& runtime, Platform::Window& window, const AppOptions& options);
    ~WindowedSession();
    WindowedSession(const WindowedSession&) = delete;
    WindowedSession& operator=(const WindowedSession&) = delete;

    void Frame();
    bool QuitRequested() const;
    Platform::RenderSystem& Render() { return *_render; }

private:
    void TellSound(bool wait);

    Engine::Runtime& _runtime;
    Platform::Window& _window;
    Platform::SdlEventPump* _pump = nullptr;
    std::shared_ptr<Engine::AudioMixer> _mixer;
    std::unique_ptr<Platform::AudioOutput> _sound;
    Platform::RenderSystem* _render = nullptr;
    Platform::Haptics _haptics;
    bool _fixedClock = false;
    bool _soundTold = false;
};

} // namespace App
