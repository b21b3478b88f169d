#pragma once
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/FieldTraits.h"

namespace Engine {

template <>
struct EnumNames<SoundBus> {
    static inline const std::vector<const char*> names{"effects", "ambience"};
};

// Plays its clip each time it becomes live; a looping one plays until it stops being live, so a
// sound on an effect or a rocket lasts exactly as long as they do.
class SoundSource : public Behaviour {
    SKY_COMPONENT(SoundSource, Behaviour)
public:
    std::shared_ptr<SoundClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnEnable = true;
    float pitchJitter = 0; // each play picks a pitch in [1 - jitter, 1 + jitter]
    float panRange = 0;    // world x at which the sound is heard fully to one side; 0: in the middle
    SoundBus bus = SoundBus::Effects;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("clip", clip);
        v("volume", volume);
        v("loop", loop);
        v("playOnEnable", playOnEnable);
        v("pitchJitter", pitchJitter);
        v("panRange", panRange);
        v("bus", bus);
    }

    void Play();
    void Stop();
    AudioMixer::VoiceId Voice() const { return _voice; }
    float Pan() const { return _pan; } // of the last play: -1 left to 1 right

    void OnEnable() override;
    void OnDisable() override;

    // A clip at a jittered pitch, drawn from a generator of the sound's own: sound never draws
    // from the rules' random source, so a match goes the same with or without a device.
    static AudioMixer::VoiceId PlayClip(const std::shared_ptr<SoundClip>& clip, float volume, float pitchJitter,
                                        bool loop = false, float pan = 0, SoundBus bus = SoundBus::Effects);

private:
    AudioMixer::VoiceId _voice = 0;
    float _pan = 0;
};

} // namespace Engine
