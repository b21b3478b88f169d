/*
 * Advances a clip by scaled frame time and poses the component's own object until the clip reports
 * that it is over.
 */
#include "Engine/Animation/Animation.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

SKY_REGISTER_COMPONENT(Animation);

void Animation::Play() {
    if (!clip) return;
    _playing = true;
    _elapsed = 0;
    clip->Sample(GetSceneObject(), 0);
}

void Animation::Stop() { _playing = false; }

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::LateUpdate() { Step(Runtime::Current().time.deltaTime); }

void Animation::Step(float dt) {
    if (!_playing || !clip) return;
    _elapsed += dt * speed;
    // Sampling comes before the end check, so the step that finishes the clip still applies its
    // pose.
    clip->Sample(GetSceneObject(), clip->ClipTime(_elapsed));
    if (clip->IsOver(_elapsed)) _playing = false;
}

} // namespace Engine
