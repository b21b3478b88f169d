#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace Engine {
class AudioMixer;
}

namespace Platform {

// The sound card, fed by an engine mixer from SDL's audio thread. Opened once by the app, on a
// thread of its own: opening a device can take a tenth of a second, and no frame waits for it
// (sounds asked for meanwhile wait in the mixer's queue). A machine without a usable device gets
// none, and the game plays on silent.
class AudioOutput {
public:
    // Starts opening the device.
    static std::unique_ptr<AudioOutput> Open(std::shared_ptr<Engine::AudioMixer> mixer);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Never waits: false while the device is still opening; then true, with `error` saying why
    // when no device opened.
    bool Settled(std::string& error) const;
    // Waits for the opening to end; the same answer as Settled then.
    void Wait(std::string& error);
    std::string Description() const;

private:
    enum State : int { Opening, Playing, Failed };
    explicit AudioOutput(std::shared_ptr<Engine::AudioMixer> mixer);
    void OpenDevice();
    static void Callback(void* self, uint8_t* stream, int bytes);

    std::shared_ptr<Engine::AudioMixer> _mixer;
    uint32_t _device = 0;
    bool _subsystem = false;
    int _rate = 0, _frames = 0;
    std::string _error;
    std::atomic<int> _state{Opening}; // the fields above are the opener's until this leaves Opening
    std::thread _opener;
};

} // namespace Platform
