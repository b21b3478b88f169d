#pragma once
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Core/Component.h"
#include <memory>

namespace Engine {

// Plays one clip on its own object. With `playAutomatically` the clip starts from the beginning
// every time the component becomes live. Clips advance with game time after every Update, in the
// late pass of the frame; a clip that does not loop stops on its last pose.
class Animation : public Behaviour {
    SKY_COMPONENT(Animation, Behaviour)
public:
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    float speed = 1;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("clip", clip);
        v("playAutomatically", playAutomatically);
        v("speed", speed);
    }

    // Starts the default clip from its beginning and poses the object at once.
    void Play();
    // Stops where it is; the pose stays as last sampled.
    void Stop();
    bool IsPlaying() const { return _playing; }

    // Moves the clip on by `dt` seconds (the late pass does this with the frame's game time).
    void Step(float dt);

    void OnEnable() override;
    void LateUpdate() override;

private:
    bool _playing = false;
    float _elapsed = 0;
};

} // namespace Engine
