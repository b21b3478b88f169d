#pragma once
#include "Engine/Core/Runtime.h"
#include <SDL.h>
#include <map>

namespace Platform {

class Window;

// Turns SDL's events into the engine's input before each frame's sampling: the mouse (touch 0)
// and touches as pointer events in game-area pixels with y up (a press beside the game area is
// ignored to its release), typed text and editing keys for text fields, window size changes into
// Runtime::screen (which lays the game area into the window), Escape or a back gesture (outside a
// text field) as the Back key, quit requests (window close), and the app's going to the
// background (focus lost, minimised, hidden, or the system's word) and coming back, into
// Runtime::SetBackground. F11 and Alt+Enter toggle fullscreen. While an
// advert overlay shows, a press goes to the overlay instead of the game.
class SdlEventPump : public Engine::FrameSystem {
public:
    SdlEventPump(Engine::Runtime& runtime, Window& window);

    void BeforeInput() override;
    void Background() override;
    bool QuitRequested() const { return _quit; }
    // Handles one event (tests feed their own).
    void Handle(const SDL_Event& event);
    // Copies the drawable size, pixel density and fullscreen state into Runtime::screen.
    void RefreshScreen();

private:
    void Pointer(Engine::PointerEvent::Type type, glm::vec2 pixels, int touchId);
    void Key(const SDL_KeyboardEvent& key);
    glm::vec2 FromWindow(float x, float y) const;     // window units, y down, to the game area
    glm::vec2 FromNormalised(float x, float y) const; // touch coordinates 0..1, y down, likewise
    int TouchId(SDL_FingerID finger, bool create);
    void UpdateTextInput();
    void SetAway(bool& reason, bool on);

    Engine::Runtime& _runtime;
    Window& _window;
    std::map<SDL_FingerID, int> _fingers;
    int _nextTouch = 1; // the mouse is touch 0
    bool _quit = false;
    bool _textInput = false;
    bool _unfocused = false, _minimised = false, _appAway = false;
};

} // namespace Platform
