#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Picture.h"
#include <memory>
#include <vector>

namespace Game {

// Fills the chooser's grid with one button per flag, in display order.
class FlagFiller : public Engine::Behaviour {
    SKY_COMPONENT(FlagFiller, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> flagButtonPrefab; // carries an Image and ChooseFlag
    std::vector<std::shared_ptr<Engine::Picture>> flags;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("flagButtonPrefab", flagButtonPrefab);
        v("flags", flags);
    }

    void Awake() override;
};

} // namespace Game
