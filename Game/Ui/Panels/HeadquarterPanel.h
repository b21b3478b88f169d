#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Render/Picture.h"
#include "Engine/Ui/Image.h"
#include <memory>

namespace Game {

class BaseBuilding;

// Three icons for one side's headquarters (the opponent's unless `playerSide`); each one
// destroyed greys out the next icon.
class HeadquarterPanel : public Engine::Behaviour {
    SKY_COMPONENT(HeadquarterPanel, Engine::Behaviour)
public:
    static constexpr float grayLevel = 0.6603774f;

    std::shared_ptr<Engine::Picture> graySprite;
    Engine::Ref<Engine::Image> headquarter1, headquarter2, headquarter3; // in greying order
    bool playerSide = false;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("graySprite", graySprite);
        v("headquarter1", headquarter1);
        v("headquarter2", headquarter2);
        v("headquarter3", headquarter3);
        v("playerSide", playerSide);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnBuildingDestroyed(BaseBuilding* baseBuilding, bool isPlayer);
    Engine::Image* NextImage() const { return _nextImage.Get(); }

private:
    Engine::Ref<Engine::Image> _nextImage;
    Engine::Connection _buildingDestroyed;
};

} // namespace Game
