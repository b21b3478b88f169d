#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class AudioMixer;
}

namespace Platform {

// The sound card, fed by an engine mixer from SDL's audio thread. Opened once by the app; a
// machine without a usable device gets none, and the game plays on silent.
class AudioOutput {
public:
    // Null, with `error` saying why, when no device opens.
    static std::unique_ptr<AudioOutput> Open(std::shared_ptr<Engine::AudioMixer> mixer, std::string& error);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    std::string Description() const;

private:
    AudioOutput(std::shared_ptr<Engine::AudioMixer> mixer, uint32_t device, int rate, int frames);
    static void Callback(void* self, uint8_t* stream, int bytes);

    std::shared_ptr<Engine::AudioMixer> _mixer;
    uint32_t _device;
    int _rate, _frames;
};

} // namespace Platform
