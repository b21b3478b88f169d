/*
 * Forwards each sound call to the mixer registered with the current runtime, looked up anew every
 * time; without one, Play returns voice 0 and the rest do nothing. Install registers that mixer
 * and ties its pause state to the runtime's background changes.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

AudioMixer* Audio::Mixer() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->Service<AudioMixer>() : nullptr;
}

namespace {
// The sound goes quiet while the app is in the background.
struct BackgroundLink {
    Connection connection;
};
} // namespace

void Audio::Install(std::shared_ptr<AudioMixer> mixer) {
    Runtime& runtime = Runtime::Current();
    std::weak_ptr<AudioMixer> weak = mixer;
    // The handler holds the mixer weakly, so the subscription does not keep it alive.
    runtime.Global<BackgroundLink>().connection = runtime.backgroundChanged.Add([weak](bool away) {
        if (auto m = weak.lock()) m->SetPaused(away);
    });
    // Covers a mixer installed while the app is already away; it must precede the move below,
    // which empties `mixer`.
    if (mixer) mixer->SetPaused(runtime.InBackground());
    runtime.SetService<AudioMixer>(std::move(mixer));
}

AudioMixer::VoiceId Audio::Play(const std::shared_ptr<SoundClip>& clip, float gain, float pitch, bool loop, float pan,
                                SoundBus bus) {
    AudioMixer* mixer = Mixer();
    return mixer ? mixer->Play(clip, gain, pitch, loop, pan, bus) : 0;
}

void Audio::Stop(AudioMixer::VoiceId voice) {
    if (AudioMixer* mixer = Mixer()) mixer->Stop(voice);
}

void Audio::SetMuted(bool muted) {
    if (AudioMixer* mixer = Mixer()) mixer->SetMuted(muted);
}

void Audio::SetBusVolume(SoundBus bus, float volume) {
    if (AudioMixer* mixer = Mixer()) mixer->SetBusVolume(bus, volume);
}

} // namespace Engine
