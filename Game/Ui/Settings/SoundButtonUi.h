#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Game/Settings/SoundSetting.h"
#include <glm/glm.hpp>

namespace Game {

// Switches sound on and off and shows the state in colour. Reads the setting at its own
// creation, so the setting must have been created first.
class SoundButtonUi : public Engine::Behaviour {
    SKY_COMPONENT(SoundButtonUi, Engine::Behaviour)
public:
    Engine::Ref<SoundSetting> soundSetting;
    Engine::Ref<Engine::Image> bg;
    Engine::Ref<Engine::Image> image;
    glm::vec4 activeBgColor{1};
    glm::vec4 activeImageColor{1};
    glm::vec4 disableBgColor{1};
    glm::vec4 disableImageColor{1};

    template <class V> void Fields(V& v) {
        Super::Fields(v);
        v("soundSetting", soundSetting);
        v("bg", bg);
        v("image", image);
        v("activeBgColor", activeBgColor);
        v("activeImageColor", activeImageColor);
        v("disableBgColor", disableBgColor);
        v("disableImageColor", disableImageColor);
    }

    void Awake() override;
    void OnDestroy() override;
    void SwitchSetting();
    void ApplyButtonState(bool isSound);

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Connection _click;
};

} // namespace Game
