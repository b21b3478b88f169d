#include "Platform/Haptics.h"
#include <SDL.h>
#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The bodies are JavaScript, which clang-format would tear apart ("===" into "== =").
// clang-format off
EM_JS(int, BrowserCanVibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
// False where the browser refused, as it does before the player first touched the page.
EM_JS(int, BrowserVibrate, (int milliseconds), { return navigator.vibrate(milliseconds) ? 1 : 0; });
// clang-format on
#endif

namespace Platform {

Haptics::Haptics() {
#ifdef __EMSCRIPTEN__
    _browser = BrowserCanVibrate() != 0;
    return;
#endif
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !_device; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
            _device = device;
        else if (device) SDL_HapticClose(device);
    }
}

Haptics::~Haptics() {
    if (_device) SDL_HapticClose(_device);
}

bool Haptics::Play(int64_t milliseconds) {
#ifdef __EMSCRIPTEN__
    if (_browser) return BrowserVibrate(int(std::clamp<int64_t>(milliseconds, 1, 10000))) != 0;
#endif
    return _device && SDL_HapticRumblePlay(_device, 0.75f, Uint32(std::max<int64_t>(1, milliseconds))) == 0;
}

} // namespace Platform
