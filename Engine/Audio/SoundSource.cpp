/*
 * Ties a mixer voice to the component's live state: OnEnable leads through Play to PlayClip, and
 * the id it returns is kept so that Stop can end that voice.
 */
#include "Engine/Audio/SoundSource.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/RandomGenerator.h"
#include <algorithm>

namespace Engine {

SKY_REGISTER_COMPONENT(SoundSource);

namespace {
struct SoundRandom {
    RandomGenerator generator{0x5eed50u};
};
} // namespace

AudioMixer::VoiceId SoundSource::PlayClip(const std::shared_ptr<SoundClip>& clip, float volume, float pitchJitter,
                                          bool loop, float pan, SoundBus bus) {
    if (!clip || !Audio::Mixer()) return 0;
    float pitch = 1;
    // Without jitter nothing is drawn and the generator stays where it is; 0.1 gives a pitch from
    // 0.9 to 1.1.
    if (pitchJitter > 0)
        pitch = Runtime::Current().Global<SoundRandom>().generator.Range(1 - pitchJitter, 1 + pitchJitter);
    return Audio::Play(clip, volume, pitch, loop, pan, bus);
}

void SoundSource::Play() {
    // The old loop must end before _voice is overwritten, or its id would be lost and it would
    // play on.
    if (loop) Stop();
    // With panRange 10, x = 5 gives 0.5 and x = -20 is held at -1.
    _pan = panRange > 0 ? std::clamp(GetTransform().Position().x / panRange, -1.0f, 1.0f) : 0.0f;
    _voice = PlayClip(clip, volume, pitchJitter, loop, _pan, bus);
}

void SoundSource::Stop() {
    Audio::Stop(_voice);
    _voice = 0;
}

void SoundSource::OnEnable() {
    if (playOnEnable) Play();
}

void SoundSource::OnDisable() {
    // A one-shot is left to play out.
    if (loop) Stop();
}

} // namespace Engine
