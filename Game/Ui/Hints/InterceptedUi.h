#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Canvas.h"

namespace Game {

// A short word where a rocket was shot down, rising and gone after `showTime`: the burst alone
// reads as a hit.
class InterceptedUi : public Engine::Behaviour {
    SKY_COMPONENT(InterceptedUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::SceneObject> view; // the label and its backing, shown while it lasts
    float showTime = 1.2f;                 // seconds
    float rise = 70;                       // layout units over showTime
    float lift = 0;                        // layout units above the burst it starts, leaving it in view

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("canvas", canvas, Engine::Required);
        v("view", view, Engine::Required);
        v("showTime", showTime);
        v("rise", rise);
        v("lift", lift);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    bool Showing() const { return _left > 0; }

private:
    float _left = 0;
    glm::vec2 _at{0}; // screen pixels from the bottom-left
    Engine::Connection _finished;
};

} // namespace Game
