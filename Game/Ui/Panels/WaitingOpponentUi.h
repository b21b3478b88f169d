#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Text.h"
#include <string>
#include <string_view>

namespace Game {

// The label's own text ("Loading", in the chosen language) with dots that appear one by one. Dots not yet due are drawn fully transparent, so
// the label keeps its width.
class WaitingOpponentUi : public Engine::Behaviour {
    SKY_COMPONENT(WaitingOpponentUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Text> text;
    float delay = 0.4f; // seconds per step of the dots

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("text", text);
        v("delay", delay);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void Update() override;
    // The label for a point of the cycle.
    static std::string LabelAt(std::string_view word, float timer, float delay);

    void Awake() override;

private:
    float _timer = 0;
    std::string _key; // of the label's word, taken from the label before the dots replace it
};

} // namespace Game
