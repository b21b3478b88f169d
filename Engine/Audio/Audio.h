#pragma once
#include "Engine/Audio/AudioMixer.h"
#include <memory>

namespace Engine {

class SoundClip;

// The current runtime's sound, for the rules: a mixer when an audio device plays it, none in
// headless runs, in tests and when the device is missing, muted or failed. Without a mixer every
// call does nothing, so the game is the same game with or without sound.
class Audio {
public:
    Audio() = delete;
    static AudioMixer* Mixer();
    static void Install(std::shared_ptr<AudioMixer> mixer);

    static AudioMixer::VoiceId Play(const std::shared_ptr<SoundClip>& clip, float gain = 1, float pitch = 1,
                                    bool loop = false, float pan = 0, SoundBus bus = SoundBus::Effects);
    static void Stop(AudioMixer::VoiceId voice);
    static void SetMuted(bool muted);
    static void SetBusVolume(SoundBus bus, float volume);
};

} // namespace Engine
