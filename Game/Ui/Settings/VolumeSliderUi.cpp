/*
 * Turns pointer positions into a volume, and a volume into anchors for the fill and the knob. The
 * pointer handlers all go through Follow, which converts the position, hands the value to the
 * sound setting and then draws what the setting reports back. OnEnable draws the setting's volume,
 * or a full slider when no setting is wired.
 */
#include "Game/Ui/Settings/VolumeSliderUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/RightToLeftMirror.h"
#include <algorithm>

namespace Game {

SKY_REGISTER_COMPONENT(VolumeSliderUi);

void VolumeSliderUi::OnEnable() { Show(soundSetting ? soundSetting->Volume(bus) : 1.0f); }

bool VolumeSliderUi::Mirrored() const {
    // The search starts at this object and goes up; the nearest mirror decides, even when it says
    // no.
    for (const Engine::Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* mirror = t->GetSceneObject().GetComponent<Engine::RightToLeftMirror>()) return mirror->IsMirrored();
    return false;
}

float VolumeSliderUi::ValueAt(glm::vec2 screenPoint) const {
    const Engine::PixelRect span = track->ScreenRect();
    // A track without width would mean dividing by zero, so the last value stands.
    if (span.size.x <= 0) return _value;
    // On a track starting at x 100 and 200 wide, a press at 150 gives 0.25, or 0.75 when mirrored.
    const float t = std::clamp((screenPoint.x - span.min.x) / span.size.x, 0.0f, 1.0f);
    return Mirrored() ? 1 - t : t;
}

void VolumeSliderUi::Show(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    // The inverse of ValueAt: mirrored, a value of 0.25 puts the knob at 0.75 and the fill spans
    // 0.75 to 1.
    const float at = Mirrored() ? 1 - _value : _value;
    if (fill)
        fill->SetAnchors(Mirrored() ? glm::vec2{at, 0} : glm::vec2{0, 0},
                         Mirrored() ? glm::vec2{1, 1} : glm::vec2{at, 1});
    if (knob) knob->SetAnchors({at, 0.5f}, {at, 0.5f});
}

void VolumeSliderUi::Follow(glm::vec2 screenPoint, bool save) {
    // A continued match played again keeps the settings as the player has them now.
    if (!soundSetting || !track || Engine::Runtime::Current().Replaying()) return;
    Show(ValueAt(screenPoint));
    soundSetting->SetVolume(bus, _value, save);
    Show(soundSetting->Volume(bus)); // in the setting's steps
}

void VolumeSliderUi::OnPointerDown(const Engine::PointerEventData& data) { Follow(data.position, false); }
void VolumeSliderUi::OnPointerDrag(const Engine::PointerEventData& data) { Follow(data.position, false); }
void VolumeSliderUi::OnPointerUp(const Engine::PointerEventData& data) { Follow(data.position, true); }

} // namespace Game
