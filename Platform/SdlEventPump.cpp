#include "Platform/SdlEventPump.h"
#include "Engine/Ui/UiEventSystem.h"
#include "Platform/Window.h"
#ifdef __EMSCRIPTEN__
#include <algorithm>
#include <cstring>
#include <emscripten.h>

// A phone browser shows its on-screen keyboard only for a text field of the page: the page keeps a
// hidden one focused while the game edits text (App/Web/shell.html).
EM_JS(void, PageTextEntry, (int on), {
    if (Module.textEntry) Module.textEntry(!!on);
});

// What that keyboard typed, handed on as the text and key events SDL makes of a real keyboard.
extern "C" EMSCRIPTEN_KEEPALIVE void skysalvo_page_text(const char* text, int backspaces) {
    for (int i = 0; i < backspaces; ++i) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_BACKSPACE;
        key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        SDL_PushEvent(&key);
    }
    // Text events hold a few bytes each: whole UTF-8 characters go in as many as it takes.
    const size_t room = sizeof(SDL_TextInputEvent::text) - 1;
    for (size_t at = 0, length = std::strlen(text); at < length;) {
        size_t take = std::min(room, length - at);
        while (take > 0 && at + take < length && (static_cast<unsigned char>(text[at + take]) & 0xC0) == 0x80) --take;
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        std::memcpy(typed.text.text, text + at, take);
        SDL_PushEvent(&typed);
        at += take;
    }
}
#endif

namespace Platform {

SdlEventPump::SdlEventPump(Engine::Runtime& runtime, Window& window) : _runtime(runtime), _window(window) {
    // Touches arrive as touches; the mouse copies SDL makes of them would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_StopTextInput();
    RefreshScreen();
}

void SdlEventPump::BeforeInput() {
    if (_runtime.Replaying()) return; // what the player does meanwhile waits in SDL's queue
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // A phone turned round, or its browser bars shown or hidden, moves the insets without a resize.
    if (_window.SafeAreaInsets() != _runtime.screen.insets) RefreshScreen();
    UpdateTextInput();
}

// Away, only the events that bring the game back (or close it) matter; a press is nobody's.
void SdlEventPump::Background() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    _runtime.input.DropQueued();
}

void SdlEventPump::SetAway(bool& reason, bool on) {
    reason = on;
    _runtime.SetBackground(_unfocused || _minimised || _appAway);
}

void SdlEventPump::RefreshScreen() {
    int w = 0, h = 0;
    _window.DrawableSize(w, h);
    Engine::Screen& screen = _runtime.screen;
    screen.insets = _window.SafeAreaInsets();
    screen.FitWindow(w, h);
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(_window.Handle());
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        screen.dpi = ddpi * _window.PixelScale();
    screen.fullscreen = _window.IsFullscreen();
}

void SdlEventPump::Handle(const SDL_Event& e) {
    using Type = Engine::PointerEvent::Type;
    switch (e.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            RefreshScreen();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
#ifndef __EMSCRIPTEN__ // a page goes on while another window has the focus; hiding it pauses
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetAway(_unfocused, true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetAway(_unfocused, false);
#endif
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
            SetAway(_minimised, true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            SetAway(_minimised, false);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: SetAway(_appAway, true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetAway(_appAway, false); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Type::Down : Type::Up, FromWindow(float(e.button.x), float(e.button.y)),
                0);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Pointer(Type::Move, FromWindow(float(e.motion.x), float(e.motion.y)), 0);
        break;
    case SDL_FINGERDOWN:
        Pointer(Type::Down, FromNormalised(e.tfinger.x, e.tfinger.y), TouchId(e.tfinger.fingerId, true));
        break;
    case SDL_FINGERMOTION:
        if (int id = TouchId(e.tfinger.fingerId, false); id > 0)
            Pointer(Type::Move, FromNormalised(e.tfinger.x, e.tfinger.y), id);
        break;
    case SDL_FINGERUP:
        if (int id = TouchId(e.tfinger.fingerId, false); id > 0) {
            Pointer(Type::Up, FromNormalised(e.tfinger.x, e.tfinger.y), id);
            _fingers.erase(e.tfinger.fingerId);
        }
        break;
    case SDL_TEXTINPUT: _runtime.input.QueueText(e.text.text); break;
    case SDL_KEYDOWN: Key(e.key); break;
    default: break;
    }
}

// Adverts and presses beside the game area are the runtime's to route, for every source alike.
void SdlEventPump::Pointer(Engine::PointerEvent::Type type, glm::vec2 pixels, int touchId) {
    _runtime.input.Queue({type, pixels, touchId});
}

void SdlEventPump::Key(const SDL_KeyboardEvent& key) {
    using K = Engine::Input::Key;
    SDL_Keycode code = key.keysym.sym;
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
        if (!key.repeat) {
            _window.ToggleFullscreen();
            RefreshScreen();
        }
        return;
    }
    bool editing = Engine::UiEventSystem::TryGet() && Engine::UiEventSystem::TryGet()->FocusedField();
    // Escape and a phone's back gesture open and close the pause panel; closing the window quits.
    if ((code == SDLK_ESCAPE || code == SDLK_AC_BACK) && !editing) {
        if (!key.repeat) _runtime.input.QueueKey(K::Back);
        return;
    }
    switch (code) {
    case SDLK_BACKSPACE: _runtime.input.QueueKey(K::Backspace); break;
    case SDLK_DELETE: _runtime.input.QueueKey(K::Delete); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: _runtime.input.QueueKey(K::Enter); break;
    case SDLK_ESCAPE: _runtime.input.QueueKey(K::Escape); break;
    case SDLK_LEFT: _runtime.input.QueueKey(K::Left); break;
    case SDLK_RIGHT: _runtime.input.QueueKey(K::Right); break;
    case SDLK_HOME: _runtime.input.QueueKey(K::Home); break;
    case SDLK_END: _runtime.input.QueueKey(K::End); break;
    default: break;
    }
}

glm::vec2 SdlEventPump::FromWindow(float x, float y) const {
    const Engine::Screen& screen = _runtime.screen;
    float scale = _window.PixelScale();
    return screen.WindowToArea({x * scale, float(screen.windowHeight) - y * scale});
}

glm::vec2 SdlEventPump::FromNormalised(float x, float y) const {
    const Engine::Screen& screen = _runtime.screen;
    return screen.WindowToArea({x * float(screen.windowWidth), (1.0f - y) * float(screen.windowHeight)});
}

int SdlEventPump::TouchId(SDL_FingerID finger, bool create) {
    if (auto it = _fingers.find(finger); it != _fingers.end()) return it->second;
    if (!create) return 0;
    return _fingers[finger] = _nextTouch++;
}

void SdlEventPump::UpdateTextInput() {
    // The on-screen keyboard (where there is one) shows while a text field is being edited.
    Engine::UiEventSystem* ui = Engine::UiEventSystem::TryGet();
    bool wanted = ui && ui->FocusedField();
    if (wanted == _textInput) return;
    _textInput = wanted;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
    PageTextEntry(wanted);
#endif
}

} // namespace Platform
