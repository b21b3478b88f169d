#pragma once
#include "Engine/Core/Screen.h"
#include <cstddef>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace Platform {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's window with its OpenGL context: desktop GL 3.3 core, or OpenGL ES 3.0 where that is
// what the machine offers (or what is asked for), multisampled when the driver allows it.
class Window {
public:
    struct Options {
        std::string title = "Skysalvo";
        int width = 720; // window size in screen units; the drawable may have more pixels
        int height = 1280;
        bool fullscreen = false;
        bool preferEs = false; // try OpenGL ES before desktop GL
        int samples = 4;       // multisampling; 0 for none
        // A software rasteriser pays for every sample in CPU time and memory (on Mesa's it costs
        // more than all the rest of a frame), so there the window goes without unless asked.
        bool multisampleInSoftware = false;
        bool shown = true; // false: it stays hidden until Show
    };

    // The usable area of the primary display, in screen units; false when the video system
    // cannot tell.
    static bool UsableArea(int& width, int& height);

    explicit Window(const Options& options); // throws WindowError
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return _window; }
    int Samples() const { return _samples; }
    const std::string& Description() const { return _description; }

    // The drawable size in pixels (high-DPI screens have more pixels than window units).
    void DrawableSize(int& width, int& height) const;
    // Window units to drawable pixels.
    float PixelScale() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool on);
    // The size in screen units the window has, or had before it went full screen.
    void WindowedSize(int& width, int& height) const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // The edges of the drawable that a phone's notch, corners and bars cover, in drawable pixels
    // (a browser's safe-area insets; none on a desktop).
    Engine::Screen::Insets SafeAreaInsets() const;
    // The window's icon from a PNG in memory; false (and no icon) when it does not decode.
    bool SetIcon(const unsigned char* png, std::size_t size);
    // 0: off; n: wait for every n-th vertical blank (every one where n is not supported).
    void SetSwapInterval(int vSyncCount);
    void Swap();
    void Show();

private:
    bool TryCreate(const Options& options, bool es, int samples);
    void Close();
    static bool IsSoftwareRenderer(const char* renderer);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _es = false;
    int _samples = 0;
    int _swapInterval = -1;
    int _windowedWidth = 0, _windowedHeight = 0; // kept while full screen
    std::string _description;
};

} // namespace Platform
