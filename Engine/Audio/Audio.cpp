#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

AudioMixer* Audio::Mixer() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->Service<AudioMixer>() : nullptr;
}

void Audio::Install(std::shared_ptr<AudioMixer> mixer) { Runtime::Current().SetService<AudioMixer>(std::move(mixer)); }

AudioMixer::VoiceId Audio::Play(const std::shared_ptr<SoundClip>& clip, float gain, float pitch, bool loop, float pan) {
    AudioMixer* mixer = Mixer();
    return mixer ? mixer->Play(clip, gain, pitch, loop, pan) : 0;
}

void Audio::Stop(AudioMixer::VoiceId voice) {
    if (AudioMixer* mixer = Mixer()) mixer->Stop(voice);
}

void Audio::SetMuted(bool muted) {
    if (AudioMixer* mixer = Mixer()) mixer->SetMuted(muted);
}

} // namespace Engine
