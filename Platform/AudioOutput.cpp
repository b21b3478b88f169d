#include "Platform/AudioOutput.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/SoundClip.h"
#include <SDL.h>
#include <fmt/format.h>

namespace Platform {

std::unique_ptr<AudioOutput> AudioOutput::Open(std::shared_ptr<Engine::AudioMixer> mixer) {
    std::unique_ptr<AudioOutput> output(new AudioOutput(std::move(mixer)));
#ifdef __EMSCRIPTEN__
    // The browser build has no threads, and its audio device opens at once anyway.
    output->OpenDevice();
#else
    output->_opener = std::thread([self = output.get()] {
        self->OpenDevice();
        // SDL keeps an error buffer per thread; this one ends here, so its buffer goes with it.
        SDL_TLSCleanup();
    });
#endif
    return output;
}

AudioOutput::AudioOutput(std::shared_ptr<Engine::AudioMixer> mixer) : _mixer(std::move(mixer)) {}

void AudioOutput::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _error = SDL_GetError();
        _state.store(Failed, std::memory_order_release);
        return;
    }
    _subsystem = true;
    SDL_AudioSpec want{}, have{};
    want.freq = _mixer->OutputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024; // about 23 ms: short enough for taps, long enough for a busy machine
    want.callback = &AudioOutput::Callback;
    want.userdata = this;
    // SDL converts whatever the device wants from the float stereo we mix.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        _error = SDL_GetError();
        _state.store(Failed, std::memory_order_release);
        return;
    }
    _rate = want.freq;
    _frames = have.samples;
    SDL_PauseAudioDevice(_device, 0);
    _state.store(Playing, std::memory_order_release);
}

AudioOutput::~AudioOutput() {
    if (_opener.joinable()) _opener.join();
    if (_device) SDL_CloseAudioDevice(_device); // waits for the callback to return
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::Settled(std::string& error) const {
    const int state = _state.load(std::memory_order_acquire);
    if (state == Opening) return false;
    error = state == Failed ? _error : std::string();
    return true;
}

void AudioOutput::Wait(std::string& error) {
    if (_opener.joinable()) _opener.join();
    Settled(error);
}

void AudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    output->_mixer->Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

std::string AudioOutput::Description() const {
    if (_state.load(std::memory_order_acquire) != Playing) return "no device";
    const char* driver = SDL_GetCurrentAudioDriver();
    return fmt::format("{} driver, {} Hz, {} frames a buffer", driver ? driver : "unknown", _rate, _frames);
}

} // namespace Platform
