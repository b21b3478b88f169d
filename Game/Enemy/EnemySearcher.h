#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/Enemy/EnemyAimSettings.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include <glm/vec3.hpp>

namespace Game {

// The opponent's difficulty and its eyes: the three aim records, the process-wide difficulty
// index that moves with each match won or lost, and the radius landing rockets reveal.
// One per scene: every instance moves the shared index.
class EnemySearcher : public Engine::Behaviour {
    SKY_COMPONENT(EnemySearcher, Engine::Behaviour)
public:
    static constexpr int hardestIndex = 2;
    // The random fallback over the player's island, in world coordinates.
    static constexpr float fallbackHalfWidth = 2.57f;
    static constexpr float fallbackNearZ = -9.92f, fallbackFarZ = -4.97f;

    float searchRadius = 1;
    Engine::Ref<Engine::SceneObject> target; // unused by the rules
    EnemyAimSettings easySettings, middleSettings, hardSettings;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("searchRadius", searchRadius);
        v("target", target);
        v("easySettings", easySettings);
        v("middleSettings", middleSettings);
        v("hardSettings", hardSettings);
    }

    float SearchRadius() const { return searchRadius; }
    const EnemyAimSettings& AimSettings() const { return *_aimSettings; }
    // The record of the current index; the index never leaves 0..2.
    const EnemyAimSettings& GetAimSettings() const;
    // The difficulty index of this game process: 0 at launch, kept across scene loads.
    static int Index();
    // A continued match starts against the difficulty it began with.
    static void SetIndex(int index);

    struct TargetChoice {
        glm::vec3 point;
        const char* what; // for the log
    };
    // Where the next opponent rocket goes: a seen player building, else the record's choice,
    // else a random point over the player's island.
    TargetChoice ChooseTarget() const;
    glm::vec3 ChooseTargetPoint() const { return ChooseTarget().point; }

    void Awake() override;
    void OnDestroy() override;
    void OnGameProcessStateChanged(GameProcessStateEnum state);

private:
    struct Difficulty {
        int index = 0;
    };
    static int& _index();

    const EnemyAimSettings* _aimSettings = &easySettings; // one of the three above, never copied
    Engine::Connection _stateChanged;
};

} // namespace Game
