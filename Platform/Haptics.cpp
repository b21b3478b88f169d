#include "Platform/Haptics.h"
#include <SDL.h>

namespace Platform {

Haptics::Haptics() {
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !_device; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) _device = device;
        else if (device) SDL_HapticClose(device);
    }
}

Haptics::~Haptics() {
    if (_device) SDL_HapticClose(_device);
}

bool Haptics::Play(int64_t milliseconds) {
    return _device && SDL_HapticRumblePlay(_device, 0.75f, Uint32(std::max<int64_t>(1, milliseconds))) == 0;
}

} // namespace Platform
