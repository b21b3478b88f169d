#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include <glm/glm.hpp>

namespace Game {

// A settings button that flips an on/off setting and shows its state in colour. Reads the setting
// at its own creation, so the setting must have been created first. The kinds of switch say
// which setting (IsOn, Flip).
class SwitchButtonUi : public Engine::Behaviour {
    SKY_COMPONENT(SwitchButtonUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Image> bg;
    Engine::Ref<Engine::Image> image;
    glm::vec4 activeBgColor{1};
    glm::vec4 activeImageColor{1};
    glm::vec4 disableBgColor{1};
    glm::vec4 disableImageColor{1};

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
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
    void ApplyButtonState(bool isOn);

protected:
    // With no setting to flip, a tap does nothing.
    virtual bool HasSetting() const { return false; }
    virtual bool IsOn() const { return false; }
    virtual void Flip() {}

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Connection _click;
};

} // namespace Game
