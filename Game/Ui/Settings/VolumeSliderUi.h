#pragma once
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Ui/PointerDownHandler.h"
#include "Engine/Ui/PointerDragHandler.h"
#include "Engine/Ui/PointerUpHandler.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Settings/SoundSetting.h"

namespace Game {

// A volume slider of the sound setting: press anywhere on it and drag, with a finger or the mouse.
// The volume follows the pointer at once (heard while dragging) and is stored on release. Mirrored
// for right-to-left languages, it fills from the right.
class VolumeSliderUi : public Engine::Behaviour,
                       public Engine::PointerDownHandler,
                       public Engine::PointerDragHandler,
                       public Engine::PointerUpHandler {
    SKY_COMPONENT(VolumeSliderUi, Engine::Behaviour)
public:
    Engine::Ref<SoundSetting> soundSetting;
    Engine::SoundBus bus = Engine::SoundBus::Effects;
    Engine::Ref<Engine::UiRect> track; // the span the knob travels
    Engine::Ref<Engine::UiRect> fill;  // stretched from the track's start to the value
    Engine::Ref<Engine::UiRect> knob;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("soundSetting", soundSetting);
        v("bus", bus);
        v("track", track, Engine::Required);
        v("fill", fill);
        v("knob", knob);
    }

    float Value() const { return _value; }
    void Show(float value);

    // Each opening shows the volume as it is now: the other panel may have moved it.
    void OnEnable() override;
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerDrag(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

private:
    bool Mirrored() const;
    float ValueAt(glm::vec2 screenPoint) const;
    void Follow(glm::vec2 screenPoint, bool save);

    float _value = 1;
};

} // namespace Game
