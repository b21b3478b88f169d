#pragma once
#include "Game/Settings/SoundSetting.h"
#include "Game/Ui/Settings/SwitchButtonUi.h"

namespace Game {

// Switches sound on and off and shows the state in colour.
class SoundButtonUi : public SwitchButtonUi {
    SKY_COMPONENT(SoundButtonUi, SwitchButtonUi)
public:
    Engine::Ref<SoundSetting> soundSetting;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("soundSetting", soundSetting);
    }

protected:
    bool HasSetting() const override { return bool(soundSetting); }
    bool IsOn() const override { return soundSetting->IsSound(); }
    void Flip() override { soundSetting->SetSoundState(); }
};

} // namespace Game
