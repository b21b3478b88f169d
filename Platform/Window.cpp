/*
 * Opens a hidden SDL window with an OpenGL 3.3 core or OpenGL ES 3.0 context and wraps the SDL
 * calls that size, show and swap it. The constructor works through a list of attempts with
 * TryCreate, which fills the window, context, API flag and sample count together once both handles
 * exist. GL functions are loaded after a context is made, and again if the window is replaced. A
 * failure on the way ends in a WindowError. In a browser build the page supplies the insets, the
 * pacing and the icon.
 */
#include "Platform/Window.h"
#include "Platform/GlApi.h"
#include <SDL.h>
#include <cstdlib>
#include <fmt/format.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's safe-area insets (App/Web/shell.html) in drawable pixels, left, top, right, bottom;
// 0 where the page has none.
// clang-format off
EM_JS(void, PageSafeAreaInsets, (int* out), {
    var insets = Module.safeAreaInsets ? Module.safeAreaInsets() : [];
    var canvas = Module.canvas;
    var scale = canvas && canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
    for (var i = 0; i < 4; i++) {
        var value = insets[i];
        // HEAP32 counts in 4-byte words, so the byte address is shifted by 2. A missing entry is
        // undefined, fails isFinite and becomes 0. An inset of 47 on a canvas 360 wide on the page
        // with 1080 pixels gives 47 * 3 = 141.
        HEAP32[(out >> 2) + i] = isFinite(value) && value > 0 ? Math.round(value * scale) : 0;
    }
});
// clang-format on
#else
#include <stb_image.h>
#endif

namespace Platform {

#ifndef __EMSCRIPTEN__
namespace {
// Unset, empty and "0" mean no; any other value, even "false", means yes.
bool EnvAsksForEs() {
    const char* v = std::getenv("SKYSALVO_GLES");
    return v && *v && std::string(v) != "0";
}
} // namespace
#endif

// On failure both outputs keep what the caller had in them, so the result must be checked first.
bool Window::UsableArea(int& width, int& height) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return false;
    width = bounds.w;
    height = bounds.h;
    return true;
}

Window::Window(const Options& options) : _windowedWidth(options.width), _windowedHeight(options.height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(fmt::format("cannot start the video system: {}", SDL_GetError()));
#ifdef __EMSCRIPTEN__
    for (int samples : {options.samples, 0})
        if (TryCreate(options, true, samples)) break; // WebGL 2 is OpenGL ES 3.0, the only choice
#else
    bool esFirst = options.preferEs || EnvAsksForEs();
    // Whether multisampling pays is known once a context names its renderer: the window starts
    // without, and only a hardware renderer gets it back (a second window, still hidden). So a
    // software rasteriser, where multisampling costs most, opens a single window.
    const bool askFirst = options.samples > 0 && !options.multisampleInSoftware;
    const int firstSamples = askFirst ? 0 : options.samples;
    // Both APIs are tried with multisampling before either is tried without. With 4 samples and ES
    // not preferred the order is GL at 4, ES at 4, GL at 0, ES at 0.
    for (int samples : {firstSamples, 0}) {
        if (TryCreate(options, esFirst, samples) || TryCreate(options, !esFirst, samples)) break;
        // When the first round already ran with 0 samples, a second would repeat the same
        // attempts.
        if (samples == 0) break;
    }
#endif
    if (!_window)
        throw WindowError(fmt::format("cannot open a window with OpenGL 3.3 or OpenGL ES 3.0: {}", SDL_GetError()));
    GlApi& gl = Gl();
    // Creating the context made it current, which loading needs; an empty string means every
    // function was found.
    std::string missing = gl.Load(_es);
    if (!missing.empty()) throw WindowError("the OpenGL driver lacks:" + missing);
#ifndef __EMSCRIPTEN__
    if (askFirst && !IsSoftwareRenderer(reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)))) {
        const bool es = _es;
        Close();
        // The API that worked the first time is kept. If multisampling fails there, a plain window
        // takes its place.
        if (!TryCreate(options, es, options.samples) && !TryCreate(options, es, 0))
            throw WindowError(fmt::format("cannot open a window with OpenGL 3.3 or OpenGL ES 3.0: {}", SDL_GetError()));
        // The functions were loaded for the context just deleted and may differ in the new one, so
        // they are loaded again before the next GL call.
        missing = gl.Load(_es);
        if (!missing.empty()) throw WindowError("the OpenGL driver lacks:" + missing);
    }
#endif
    // Shown once the final window is settled, so a replaced one does not flash up.
    if (options.shown) Show();
    _description = fmt::format("{} ({}, {}x MSAA)", reinterpret_cast<const char*>(gl.GetString(GL_VERSION)),
                               reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)), _samples);
}

// A failed attempt leaves the members as they were, because they are written after both the window
// and the context exist.
bool Window::TryCreate(const Options& options, bool es, int samples) {
    // Clears what an earlier attempt asked for. SDL reads the attributes when it creates the
    // window and context, so they must all be set before that.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) return false;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        return false;
    }
    _window = window;
    _context = context;
    _es = es;
    _samples = samples;
    return true;
}

Window::~Window() { Close(); }

// The context goes before the window it was made for. Clearing both pointers lets TryCreate fill
// them again and makes a second call do nothing.
void Window::Close() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
}

// Looks for a part of the name, since drivers add details such as versions around it. A null or
// unknown name counts as hardware, so the constructor then tries multisampling.
bool Window::IsSoftwareRenderer(const char* renderer) {
    if (!renderer) return false;
    const std::string name = renderer;
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

// A window 720 units wide with 1440 pixels gives 2; a width of 0 gives 1 instead of a division by
// zero.
float Window::PixelScale() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    return w > 0 ? float(dw) / float(w) : 1.0f;
}

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool on) {
    // The size must be read before the switch, as afterwards SDL reports the full-screen size. A
    // repeated request must not overwrite the size kept.
    if (on && !IsFullscreen()) SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
    SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::WindowedSize(int& width, int& height) const {
    width = _windowedWidth;
    height = _windowedHeight;
    if (!IsFullscreen()) SDL_GetWindowSize(_window, &width, &height);
}

void Window::SetSwapInterval(int vSyncCount) {
#ifdef __EMSCRIPTEN__
    (void)vSyncCount; // the browser's animation frames pace the game
    return;
#endif
    int wanted = vSyncCount > 0 ? vSyncCount : 0;
    // The field starts at -1, which no wanted value equals, so the first call reaches SDL even for
    // 0.
    if (wanted == _swapInterval) return;
    _swapInterval = wanted;
    // If an interval such as 2 is refused, 1 is tried. The field keeps the 2, so asking for it
    // again does not repeat the attempt.
    if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted > 1) SDL_GL_SetSwapInterval(1);
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

void Window::Show() { SDL_ShowWindow(_window); }

Engine::Screen::Insets Window::SafeAreaInsets() const {
#ifdef __EMSCRIPTEN__
    int sides[4] = {};
    PageSafeAreaInsets(sides);
    return {sides[0], sides[1], sides[2], sides[3]};
#else
    return {};
#endif
}

bool Window::SetIcon(const unsigned char* png, std::size_t size) {
#ifdef __EMSCRIPTEN__
    (void)png, (void)size; // the page's own icons stand for the game in a browser
    return false;
#else
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the PNG holds, which is why a row is w * 4 bytes below.
    stbi_uc* pixels = stbi_load_from_memory(png, int(size), &w, &h, &channels, 4);
    if (!pixels) return false;
    // The surface borrows the pixels without copying them, so they must outlive it and are freed
    // last.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
    stbi_image_free(pixels);
    return surface != nullptr;
#endif
}

} // namespace Platform
