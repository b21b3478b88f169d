/*
 * Destroys the cloud on its first contact with a landing area, then reveals the remembered
 * building and tells the area, with none if no building came first.
 */
#include "Game/Fogs/FogCollision.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/Fogs/VisibleArea.h"

namespace Game {

SKY_REGISTER_COMPONENT(FogCollision);

void FogCollision::OnTriggerEnter(Engine::Component& other) {
    Engine::SceneObject& object = other.GetSceneObject();
    if (auto* area = object.GetComponent<VisibleArea>()) {
        if (_cleared) return;
        _cleared = true;
        Engine::Destroy(&GetSceneObject());
        if (_go) _go->SetVisibleState();
        area->NoteCleared(_go.Get());
        return;
    }
    // A later building replaces an earlier one, so a cloud reveals one at most.
    if (auto* building = object.GetComponent<EnemyBuildingVisibleState>()) _go = building;
}

} // namespace Game
