#pragma once
#include "Game/Settings/VibrationSetting.h"
#include "Game/Ui/Settings/SwitchButtonUi.h"

namespace Game {

// Switches vibration on and off and shows the state in colour.
class VibrationButtonUi : public SwitchButtonUi {
    SKY_COMPONENT(VibrationButtonUi, SwitchButtonUi)
public:
    Engine::Ref<VibrationSetting> vibrationSetting;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("vibrationSetting", vibrationSetting);
    }

protected:
    bool HasSetting() const override { return bool(vibrationSetting); }
    bool IsOn() const override { return vibrationSetting->IsVibration(); }
    void Flip() override { vibrationSetting->SetVibrationState(); }
};

} // namespace Game
