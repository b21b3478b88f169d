#pragma once
#include "Engine/Core/FieldVisitor.h"

namespace Game {

// Relative weights of the opponent's purchases; 0 means never by a weighted draw.
struct EnemyBuildSettings {
    int Rocket = 0;
    int Factory = 0;
    int Abm = 0;

    template <class V>
    void Fields(V& v) {
        v("Rocket", Rocket);
        v("Factory", Factory);
        v("Abm", Abm);
    }
};

} // namespace Game
