#pragma once
#include "Engine/Core/FieldVisitor.h"

namespace Engine {
class Transform;
}

namespace Game {

// One difficulty level of the opponent's aim: how often it aims at a building at all, and how
// often that building is a headquarters. Both are percentages against draws over 0..100.
struct EnemyAimSettings {
    static constexpr int drawMax = 100; // draws are inclusive of both ends: 101 values

    int HeadquartersPercent = 0;
    int BuildingPercent = 0; // carried with the record; the other-building chance is the complement
    int Chance = 0;

    template <class V>
    void Fields(V& v) {
        v("HeadquartersPercent", HeadquartersPercent);
        v("BuildingPercent", BuildingPercent);
        v("Chance", Chance);
    }

    // A player building to aim at, or null when the record decides to miss or finds none.
    Engine::Transform* GetTarget() const;
};

} // namespace Game
