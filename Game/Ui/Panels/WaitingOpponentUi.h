#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include <string>
#include <string_view>

namespace Game {

// The label's own text ("Loading", in the chosen language) with dots that appear one by one. Dots not yet due are drawn fully transparent, so
// the label keeps its width. Beside it the opponent's flag is being drawn: every flag in turn, in a
// random order, a new one each `shuffle` seconds, so the search is seen to move.
class WaitingOpponentUi : public Engine::Behaviour {
    SKY_COMPONENT(WaitingOpponentUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Text> text;
    float delay = 0.4f; // seconds per step of the dots
    Engine::Ref<Engine::Image> flag;
    float shuffle = 0.15f; // seconds each drawn flag shows

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("text", text);
        v("delay", delay);
        v("flag", flag);
        v("shuffle", shuffle);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void Update() override;
    // The label for a point of the cycle.
    static std::string LabelAt(std::string_view word, float timer, float delay);

    void Awake() override;

private:
    void DrawFlag();

    float _timer = 0;
    float _flagTimer = 0;
    size_t _flagIndex = 0;
    std::string _key; // of the label's word, taken from the label before the dots replace it
};

} // namespace Game
