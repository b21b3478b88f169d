/*
 * Declares the versus screen's scene fields and its one-way path: Awake fills the labels, Start
 * launches GoNext, and that ends in the phase request.
 */
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"

namespace Game {

// The versus screen: both names and flags, for `waiting` seconds, then the opening placement.
class VsPanel : public Engine::Behaviour {
    SKY_COMPONENT(VsPanel, Engine::Behaviour)
public:
    float waiting = 2; // seconds
    // Any of these four may be left unset: Awake checks each before writing to it.
    Engine::Ref<Engine::Text> playerNickname;
    Engine::Ref<Engine::Image> playerFlag;
    Engine::Ref<Engine::Text> enemyNickname;
    Engine::Ref<Engine::Image> enemyFlag;

    // CheckFields reports a bad time under the same "waiting" key, so the two have to stay equal.
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("waiting", waiting);
        v("playerNickname", playerNickname);
        v("playerFlag", playerFlag);
        v("enemyNickname", enemyNickname);
        v("enemyFlag", enemyFlag);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void Awake() override;
    void Start() override;

private:
    Engine::Routine GoNext();
};

} // namespace Game
