#include "Platform/AudioOutput.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/SoundClip.h"
#include <SDL.h>
#include <fmt/format.h>

namespace Platform {

std::unique_ptr<AudioOutput> AudioOutput::Open(std::shared_ptr<Engine::AudioMixer> mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = mixer->OutputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024; // about 23 ms: short enough for taps, long enough for a busy machine
    want.callback = &AudioOutput::Callback;
    std::unique_ptr<AudioOutput> output(new AudioOutput(mixer, 0, want.freq, want.samples));
    want.userdata = output.get();
    // SDL converts whatever the device wants from the float stereo we mix.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->_device = device;
    output->_frames = have.samples;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

AudioOutput::AudioOutput(std::shared_ptr<Engine::AudioMixer> mixer, uint32_t device, int rate, int frames)
    : _mixer(std::move(mixer)), _device(device), _rate(rate), _frames(frames) {}

AudioOutput::~AudioOutput() {
    if (_device) SDL_CloseAudioDevice(_device); // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    output->_mixer->Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

std::string AudioOutput::Description() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return fmt::format("{} driver, {} Hz, {} frames a buffer", driver ? driver : "unknown", _rate, _frames);
}

} // namespace Platform
